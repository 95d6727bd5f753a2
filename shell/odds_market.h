// The market in `odds`: prices read from the seasons' match archives, matched to the backtest's
// forecasts and to one fixture, and written beside the model's figures (text and JSON).
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "import/match_archive.h"
#include "stats/market_odds.h"
#include "stats/odds_matches.h"
#include "stats/season_history.h"

struct MarketOptions {
  MarginMethod margin = MarginMethod::kProportional;
  ValueRule rule;
};

// Which prices of an archive row stand for the market, and which a bet is struck at: the first
// set of three the row has, in the order of the lists (said in leaguestats(1)).
struct PricesOf {
  std::string name;  // "Pinnacle closing", "average of 5 bookmakers", ...
  MarketPrices prices;
};
std::optional<PricesOf> MarketPricesOf(const MatchArchive& archive, std::size_t row);
std::optional<PricesOf> BetPricesOf(const MatchArchive& archive, std::size_t row);
// The market's over/under 2.5 goals (codes ending >2.5 and <2.5) and both teams to score (BTTSY
// and BTTSN): Pinnacle closing, the closing average, Bet365 closing, the average, else the mean
// of the bookmakers the row has.
struct TwoWayPricesOf {
  std::string name;
  TwoWayPrices prices;
};
std::optional<TwoWayPricesOf> OverUnderPricesOf(const MatchArchive& archive, std::size_t row);
std::optional<TwoWayPricesOf> BothScorePricesOf(const MatchArchive& archive, std::size_t row);

// The archives of the directory's seasons, each checked against its season (notes for stderr).
struct SeasonArchives {
  std::vector<MatchArchive> of;  // per season of the SeasonArchive
  bool any_odds = false;
};
// Seasons before `from_year` get an empty archive: a forecast reads only the recent ones.
SeasonArchives ReadSeasonArchives(const std::string& directory, const SeasonArchive& archive,
                                  std::vector<std::string>& notes,
                                  int from_year = std::numeric_limits<int>::min());

// The archive row of the `nth` (from 0) match of `home` at `away` in a league of a season.
const ArchiveRow* FixtureRow(const SeasonArchive& archive, const MatchArchive& matches,
                             std::size_t season, std::size_t league, int home, int away,
                             std::size_t nth = 0);

// One quote per forecast of the report, and how often each source of prices stood in.
struct BacktestQuotes {
  std::vector<MarketQuote> quotes;
  std::vector<int> days;  // per forecast, the day of its match; -1 when not known
  std::vector<std::pair<std::string, long>> market_sources, bet_sources;
  std::vector<std::pair<std::string, long>> over_sources, both_sources;
};
BacktestQuotes QuotesOf(const SeasonArchive& archive, const SeasonArchives& archives,
                        const BacktestReport& report);

// The market's figures for one fixture: the season's match of the two at that ground, when
// its archive holds prices for it.
struct FixtureMarket {
  std::string source;  // which prices
  MarketPrices prices;
  Probabilities p{};
  MarginMethod method = MarginMethod::kProportional;
  int day = -1;
};
std::optional<FixtureMarket> FixtureMarketOf(const std::string& directory,
                                             const SeasonArchive& archive, std::size_t season,
                                             std::size_t league, int home, int away,
                                             MarginMethod method, std::vector<std::string>& notes);
nlohmann::ordered_json FixtureMarketJson(const FixtureMarket& market);
// Two rows under the model's chances and fair odds, and the note of where they come from.
void WriteFixtureMarketText(const FixtureMarket& market, std::ostream& out);

nlohmann::ordered_json MarketJson(const MarketComparison& c, const BacktestQuotes& quotes,
                                  const std::vector<OddsSeason>& seasons,
                                  const BacktestReport& report);
void WriteMarketText(const MarketComparison& c, const BacktestQuotes& quotes, std::ostream& out);

// A forecast's scores as both reports' JSON gives them.
nlohmann::ordered_json ScoresJson(const ForecastScores& s);
// A calibration band's forecasts, their mean draw forecast and the share of them drawn (both
// null for a band of none).
nlohmann::ordered_json BandJson(const CalibrationBand& band);
// A yes-or-no forecast's scores: forecasts, brier, log_loss.
nlohmann::ordered_json BinaryScoresJson(const BinaryScores& s);

// A figure with this many decimals ("2.21"), and a chance as a percentage with one ("45.3%"),
// as every odds output writes them.
std::string FixedDecimals(double value, int decimals);
std::string PercentText(double p);
