/*
 * Picks bookmakers' prices out of match archive rows and writes what the market made of the
 * matches, as JSON and as text. Triple and Pair read the prices of one source, and MarketPricesOf,
 * BetPricesOf and TwoWayOf decide which source counts. QuotesOf applies them to the forecasts of a
 * backtest; its quotes and days run parallel to report.forecasts, and MarketJson relies on that
 * index to describe a bet. FixtureMarketOf does the like for a single match and takes the margin
 * out. Leagues and teams count from 0 in forecasts but from 1 in archive rows and season matches,
 * hence the + 1 in the lookups.
 */
#include "shell/odds_market.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "shell/match_archive_files.h"
#include "system/terminal_text.h"

namespace {

using Json = nlohmann::ordered_json;

// One place prices can come from. Two prefixes may share a name, as Avg and BbAv do; their matches
// are then counted together, because Count goes by the name.
struct Source {
  const char* name;
  const char* prefix;  // the codes are prefix + H, D, A
};

// The market as a forecast: the sharpest closing prices first, then averages over many
// bookmakers; where a row has none of these, the mean of the bookmakers it has.
constexpr Source kMarket[] = {{"Pinnacle closing", "PSC"},
                              {"closing average of many bookmakers", "AvgC"},
                              {"Bet365 closing", "B365C"},
                              {"average of many bookmakers", "Avg"},
                              {"average of many bookmakers", "BbAv"}};
// Prices one bookmaker offered, closing first: what a bettor could have taken. Never an
// average or a best price over many, which nobody could bet at.
constexpr Source kBookmakers[] = {{"Pinnacle closing", "PSC"}, {"Bet365 closing", "B365C"},
                                  {"Pinnacle", "PS"},          {"Pinnacle", "P"},
                                  {"Bet365", "B365"},          {"William Hill", "WH"},
                                  {"Ladbrokes", "LB"},         {"Interwetten", "IW"},
                                  {"Bet&Win", "BW"},           {"VC Bet", "VC"},
                                  {"Gamebookers", "GB"},       {"Sportingbet", "SB"},
                                  {"Stan James", "SJ"},        {"Sporting Odds", "SO"},
                                  {"Sportingbet", "SY"},       {"Blue Square", "BS"}};

std::optional<MarketPrices> Triple(const MatchArchive& archive, std::size_t row,
                                   const std::string& prefix) {
  // The prefix PSC, for example, asks for the columns PSCH, PSCD and PSCA.
  const std::optional<std::size_t> h = archive.Column(prefix + "H"),
                                   d = archive.Column(prefix + "D"),
                                   a = archive.Column(prefix + "A");
  // A source counts only with all three prices, since the margin cannot be worked out from fewer.
  if (!h || !d || !a) return std::nullopt;
  const double* odds = archive.OddsOf(row);
  const MarketPrices prices{odds[*h], odds[*d], odds[*a]};
  for (const double price : {prices.home, prices.draw, prices.away}) {
    // A gap in the archive is NaN and fails the first test. A decimal price includes the stake, so
    // 1 or less could win nothing; what passes can also be divided by without a check.
    if (!std::isfinite(price) || !(price > 1)) return std::nullopt;
  }
  return prices;
}

std::optional<PricesOf> FirstOf(const MatchArchive& archive, std::size_t row, const Source* begin,
                                const Source* end) {
  // The order of the table is the order of preference: the first source with a full set wins, and
  // later ones are not looked at.
  for (const Source* s = begin; s != end; ++s) {
    if (const auto prices = Triple(archive, row, s->prefix)) return PricesOf{s->name, *prices};
  }
  return std::nullopt;
}

void Count(std::vector<std::pair<std::string, long>>& counts, const std::string& name) {
  // A plain search keeps the sources in the order they were first met, which is the order the
  // output shows; there are few enough names for that.
  for (auto& [known, count] : counts) {
    if (known == name) {
      ++count;
      return;
    }
  }
  counts.emplace_back(name, 1);
}

std::string Padded(const std::string& text, std::size_t width) {
  // The comparison guards the unsigned subtraction, which would wrap to a huge count for a text
  // wider than its column. "45.2%" in 9 places gets 4 spaces; a longer text is left whole and
  // pushes the line out.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

Json BinaryVersusJson(const BinaryVersusMarket& b) {
  return {{"model", BinaryScoresJson(b.model)},
          {"market", BinaryScoresJson(b.market)},
          {"league_share", BinaryScoresJson(b.shares)}};
}

// `key` of a season's object, where the market priced some of its matches.
void AddBinaryJson(Json& season, const char* key, const BinaryVersusMarket& b) {
  // Without a priced match the key is left out, so a reader of the JSON does not take scores of
  // zero for real ones.
  if (b.market.forecasts > 0) season[key] = BinaryVersusJson(b);
}

Json CountsJson(const std::vector<std::pair<std::string, long>>& counts) {
  // Made an object from the start, so that no counts give {} and not null.
  Json object = Json::object();
  for (const auto& [name, count] : counts) object[name] = count;
  return object;
}

std::string CountsText(const std::vector<std::pair<std::string, long>>& counts) {
  std::string text;
  for (const auto& [name, count] : counts) {
    // Gives a list such as "Pinnacle closing 300, Bet365 closing 12".
    text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
  }
  return text;
}

// Indexed by a bet's outcome; home, draw, away is also the order of the model's three chances and
// of the probabilities.
const char* kOutcomes[] = {"home_win", "draw", "away_win"};

// Puts the rule into words for both outputs. A chance of 0.5 at a price of 2.2 has an expected
// return of 0.5 x 2.2 - 1 = 0.10. The bookmakers named here follow the head of kBookmakers, which
// BetPricesOf searches in order, so the text and the table must change together. A `kelly` of 0
// stands for flat stakes.
std::string RuleText(const ValueRule& rule) {
  return "a bet on the outcome of the largest expected return, model chance x price - 1, when it "
         "is at least " +
         FixedDecimals(rule.edge, 2) +
         ", at the price of one bookmaker (Pinnacle closing, else Bet365 " +
         "closing, else the first bookmaker the match has); " +
         (rule.kelly > 0
              ? FixedDecimals(rule.kelly, 2) + " of the Kelly stake of a bank of 100 units"
              : std::string("flat stakes of 1 unit"));
}

}  // namespace

Json ScoresJson(const ForecastScores& s) {
  return {{"forecasts", s.forecasts}, {"rps", s.rps}, {"log_loss", s.log_loss}, {"brier", s.brier}};
}

Json BandJson(const CalibrationBand& band) {
  // An empty band has no mean and no share; null keeps the division by zero out of the document.
  // With 40 forecasts that sum to 10.4 and 13 draws, the two values are 0.26 and 0.325.
  const bool any = band.forecasts > 0;
  return {
      {"forecasts", band.forecasts},
      {"mean_draw_forecast", any ? Json(band.forecast_sum / band.forecasts) : Json(nullptr)},
      {"draw_share", any ? Json(static_cast<double>(band.draws) / band.forecasts) : Json(nullptr)}};
}

std::optional<PricesOf> MarketPricesOf(const MatchArchive& archive, std::size_t row) {
  // The averages further down are worked out only when no source of kMarket has a full set for
  // this row.
  if (auto first = FirstOf(archive, row, std::begin(kMarket), std::end(kMarket))) return first;
  // The mean price over the bookmakers the row has, as the averages above are made.
  MarketPrices sum;
  // Counts the sets that went into the sums, and is both the divisor and part of the name. Rows
  // averaged over 3 and over 4 sets therefore appear as separate sources in the counts.
  int books = 0;
  for (const Source& s : kBookmakers) {
    const std::string prefix = s.prefix;
    if (prefix.ends_with('C')) continue;  // closing prices were taken above when there
    if (const auto prices = Triple(archive, row, prefix)) {
      sum.home += prices->home;
      sum.draw += prices->draw;
      sum.away += prices->away;
      ++books;
    }
  }
  if (books == 0) return std::nullopt;
  // Home, draw and away are averaged separately: home prices of 2.0, 2.1 and 2.2 give 2.1. The
  // terms all passed Triple, so the means are above 1 as well.
  return PricesOf{"average of " + std::to_string(books) + " bookmakers",
                  {sum.home / books, sum.draw / books, sum.away / books}};
}

std::optional<PricesOf> BetPricesOf(const MatchArchive& archive, std::size_t row) {
  // Returns one source's own prices and falls back on no average; a match without such a source
  // gets no bet price.
  return FirstOf(archive, row, std::begin(kBookmakers), std::end(kBookmakers));
}

namespace {

// A yes and a no price of one source; Pinnacle's totals are "PC>2.5", not "PSC>2.5".
std::optional<TwoWayPrices> Pair(const MatchArchive& archive, std::size_t row,
                                 const std::string& prefix, std::string_view yes,
                                 std::string_view no) {
  // The prefix and the ending make the code: AvgC with >2.5 asks for "AvgC>2.5", and Avg with
  // BTTSY for "AvgBTTSY".
  const std::optional<std::size_t> y = archive.Column(prefix + std::string(yes)),
                                   n = archive.Column(prefix + std::string(no));
  if (!y || !n) return std::nullopt;
  const double* odds = archive.OddsOf(row);
  const TwoWayPrices prices{odds[*y], odds[*n]};
  for (const double price : {prices.yes, prices.no}) {
    // The same bar as in Triple: both prices must be finite and above 1, or the source is passed
    // over.
    if (!std::isfinite(price) || !(price > 1)) return std::nullopt;
  }
  return prices;
}

std::optional<TwoWayPricesOf> TwoWayOf(const MatchArchive& archive, std::size_t row,
                                       std::string_view yes, std::string_view no) {
  // The same preference as kMarket, but kept as its own table because the first prefix differs.
  static constexpr Source kTwoWayMarket[] = {{"Pinnacle closing", "PC"},
                                             {"closing average of many bookmakers", "AvgC"},
                                             {"Bet365 closing", "B365C"},
                                             {"average of many bookmakers", "Avg"},
                                             {"average of many bookmakers", "BbAv"}};
  for (const Source& s : kTwoWayMarket) {
    if (const auto prices = Pair(archive, row, s.prefix, yes, no)) {
      return TwoWayPricesOf{s.name, *prices};
    }
  }
  TwoWayPrices sum;
  int books = 0;
  // Set along with `books`, so it is not null wherever the count is 1.
  const char* only = nullptr;  // the one bookmaker, when there is one
  for (const Source& s : kBookmakers) {
    const std::string prefix = s.prefix;
    if (prefix.ends_with('C')) continue;
    if (const auto prices = Pair(archive, row, prefix, yes, no)) {
      sum.yes += prices->yes;
      sum.no += prices->no;
      ++books;
      only = s.name;
    }
  }
  if (books == 0) return std::nullopt;
  // A single bookmaker is named outright, and dividing by 1 leaves its prices as they were. The
  // other branch makes a std::string, to which the plain name is converted.
  return TwoWayPricesOf{books == 1 ? only : "average of " + std::to_string(books) + " bookmakers",
                        {sum.yes / books, sum.no / books}};
}

}  // namespace

std::optional<TwoWayPricesOf> OverUnderPricesOf(const MatchArchive& archive, std::size_t row) {
  // "Yes" means more than 2.5 goals, so three or more; the order of the two endings decides which
  // price lands in `yes`.
  return TwoWayOf(archive, row, ">2.5", "<2.5");
}

std::optional<TwoWayPricesOf> BothScorePricesOf(const MatchArchive& archive, std::size_t row) {
  return TwoWayOf(archive, row, "BTTSY", "BTTSN");
}

namespace {

// Builds the keys of a whole season for ArchiveBeside. A match has no number of its own here: its
// place in its league's list is its order, so the list must be in the order of the season file.
std::vector<CountedKey> KeysOf(const ArchivedSeason& season) {
  std::vector<CountedKey> keys;
  for (std::size_t l = 0; l < season.leagues.size(); ++l) {
    const std::vector<SeasonMatch>& matches = season.leagues[l].matches;
    for (std::size_t i = 0; i < matches.size(); ++i) {
      const SeasonMatch& m = matches[i];
      // Places count from 0 and keys from 1: the sixth match of the second league gets league 2,
      // order 6. The team numbers already count from 1 and are passed on as they are.
      keys.push_back({static_cast<int>(l) + 1, static_cast<int>(i) + 1, m.home, m.away,
                      m.home_goals, m.away_goals});
    }
  }
  return keys;
}

}  // namespace

SeasonArchives ReadSeasonArchives(const std::string& directory, const SeasonArchive& archive,
                                  std::vector<std::string>& notes, int from_year) {
  SeasonArchives archives;
  for (const ArchivedSeason& season : archive.seasons) {
    if (season.year < from_year) {
      // An empty archive holds the place of a season that is too early, so that archives.of keeps
      // the same index as archive.seasons; QuotesOf uses one index for both.
      archives.of.emplace_back();
      continue;
    }
    archives.of.push_back(ArchiveBeside(directory, season.year, KeysOf(season), notes));
    // True once a single season has odds columns, even if no row of them turns out to have a
    // usable price.
    archives.any_odds |= !archives.of.back().odds_columns.empty();
  }
  return archives;
}

const ArchiveRow* FixtureRow(const SeasonArchive& archive, const MatchArchive& matches,
                             std::size_t season, std::size_t league, int home, int away,
                             std::size_t nth) {
  // The league is looked up only after the season has proved to exist, so the order of the two
  // tests matters.
  if (season >= archive.seasons.size() || league >= archive.seasons[season].leagues.size()) {
    return nullptr;
  }
  const std::vector<SeasonMatch>& list = archive.seasons[season].leagues[league].matches;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // `nth` is counted down only when both teams fit, because && stops at the first test that
    // fails. With nth = 1, the first meeting lowers it to 0 and the second is returned.
    if (list[i].home == home + 1 && list[i].away == away + 1 && nth-- == 0) {
      // The match's place in the list, counted from 1, is its key in the archive. The result is
      // still null when the archive has no row for the match.
      return matches.Find(static_cast<int>(league) + 1, static_cast<int>(i) + 1);
    }
  }
  return nullptr;
}

BacktestQuotes QuotesOf(const SeasonArchive& archive, const SeasonArchives& archives,
                        const BacktestReport& report) {
  BacktestQuotes out;
  std::map<int, std::size_t> season_of;
  // Forecasts carry a year, while the archives go by the season's index; this map leads from one
  // to the other.
  for (std::size_t s = 0; s < archive.seasons.size(); ++s) season_of[archive.seasons[s].year] = s;
  // The k-th forecast of a pair in a league is the pair's k-th match there: forecasts follow
  // each league's matches in file order.
  std::map<std::tuple<int, std::size_t, int, int>, std::size_t> seen;
  for (const BacktestForecast& f : report.forecasts) {
    // The quote and the day are added before anything can skip the forecast, so both lists stay as
    // long as report.forecasts. A forecast without a row keeps an empty quote and day -1.
    MarketQuote& quote = out.quotes.emplace_back();
    int& day = out.days.emplace_back(-1);
    const auto s = season_of.find(f.year);
    // A year that is not among the seasons, or one beyond the archives read, is left without
    // prices.
    if (s == season_of.end() || s->second >= archives.of.size()) continue;
    // Counted before the row is looked for, so a match missing from the archive still uses up its
    // number. A pair's second forecast in a league gets nth = 1 whether or not the first had a
    // row.
    const std::size_t nth = seen[{f.year, f.league, f.home, f.away}]++;
    const MatchArchive& matches = archives.of[s->second];
    const ArchiveRow* row = FixtureRow(archive, matches, s->second, f.league, f.home, f.away, nth);
    if (row == nullptr) continue;
    day = row->day;
    // `row` points into matches.rows, so the difference is its index, by which the prices are
    // found.
    const auto index = static_cast<std::size_t>(row - matches.rows.data());
    // Each kind of price the row has goes into the quote, and its source is counted.
    const auto take = [](const auto& found, auto& into, auto& sources) {
      // A kind of price the row lacks leaves its part of the quote empty and adds to no count, so
      // the sources of the four kinds can have different totals.
      if (!found) return;
      into = found->prices;
      Count(sources, found->name);
    };
    take(MarketPricesOf(matches, index), quote.market, out.market_sources);
    // Chosen apart from the market's prices: the same match can be judged by an average over many
    // bookmakers and bet on at the price of one.
    take(BetPricesOf(matches, index), quote.bet, out.bet_sources);
    take(OverUnderPricesOf(matches, index), quote.over_under, out.over_sources);
    take(BothScorePricesOf(matches, index), quote.both_score, out.both_sources);
  }
  return out;
}

std::optional<FixtureMarket> FixtureMarketOf(const std::string& directory,
                                             const SeasonArchive& archive, std::size_t season,
                                             std::size_t league, int home, int away,
                                             MarginMethod method, std::vector<std::string>& notes) {
  if (season >= archive.seasons.size()) return std::nullopt;
  const MatchArchive matches = ArchiveBeside(directory, archive.seasons[season].year,
                                             KeysOf(archive.seasons[season]), notes);
  // The match not yet played, where the season is in progress, is the one forecast: its
  // prices, taken from a one-row copy, come first; else the season's match of the two.
  MatchArchive upcoming;
  // Stops at the first fixture that fits, as the copy then has its row.
  for (std::size_t f = 0; f < matches.fixtures.size() && upcoming.rows.empty(); ++f) {
    const ArchiveRow& fixture = matches.fixtures[f];
    // Fixtures number leagues and teams from 1, the arguments from 0.
    if (fixture.league != static_cast<int>(league) + 1 || fixture.home != home + 1 ||
        fixture.away != away + 1) {
      continue;
    }
    // Columns, row and odds are copied together: the prices are found through the column's place,
    // so the odds must be as many as the columns and in their order. The fixture can then be read
    // as row 0 of an ordinary archive.
    upcoming.odds_columns = matches.odds_columns;
    upcoming.rows = {fixture};
    upcoming.odds.assign(matches.FixtureOddsOf(f),
                         matches.FixtureOddsOf(f) + matches.odds_columns.size());
  }
  std::optional<PricesOf> prices;
  const ArchiveRow* row = nullptr;
  if (!upcoming.rows.empty()) {
    prices = MarketPricesOf(upcoming, 0);
    // Points into the local copy, which is good until the function returns; only the day is taken
    // from it, by value.
    row = &upcoming.rows[0];
  }
  // Reached when there is no such fixture, and also when it has no full set of prices. `row` is
  // then replaced too, so that the day belongs to the match whose prices are used.
  if (!prices) {
    row = FixtureRow(archive, matches, season, league, home, away);
    if (row == nullptr) return std::nullopt;
    prices = MarketPricesOf(matches, static_cast<std::size_t>(row - matches.rows.data()));
  }
  if (!prices) return std::nullopt;
  // The margin may not be removable by the chosen method; the caller then gets no market at all,
  // not raw prices.
  const std::optional<Probabilities> p = RemoveMargin(prices->prices, method);
  if (!p) return std::nullopt;
  return FixtureMarket{prices->name, prices->prices, *p, method, row->day};
}

nlohmann::ordered_json FixtureMarketJson(const FixtureMarket& m) {
  return {
      {"prices_of", m.source},
      {"date", m.day >= 0 ? Json(IsoDateText(m.day)) : Json(nullptr)},
      {"margin_removed", MarginMethodName(m.method)},
      {"odds", {{"home_win", m.prices.home}, {"draw", m.prices.draw}, {"away_win", m.prices.away}}},
      {"probabilities", {{"home_win", m.p[0]}, {"draw", m.p[1]}, {"away_win", m.p[2]}}}};
}

void WriteFixtureMarketText(const FixtureMarket& m, std::ostream& out) {
  // Both labels are 11 characters wide and the cells 9, so each price stands under the chance it
  // led to.
  out << "Market     " << Padded(PercentText(m.p[0]), 9) << Padded(PercentText(m.p[1]), 9)
      << Padded(PercentText(m.p[2]), 9) << "\n";
  out << "Its odds   " << Padded(FixedDecimals(m.prices.home, 2), 9)
      << Padded(FixedDecimals(m.prices.draw, 2), 9) << Padded(FixedDecimals(m.prices.away, 2), 9)
      << "\n";
  // The inverse prices add up to more than 1 by the bookmaker's margin. Prices of 2.0, 3.5 and 4.0
  // give 0.500 + 0.286 + 0.250 - 1 = 0.036, written as 3.6%.
  const double margin = 1 / m.prices.home + 1 / m.prices.draw + 1 / m.prices.away - 1;
  out << "(the market: " << m.source << ", for the match"
      << (m.day >= 0 ? " on " + IsoDateText(m.day) : std::string()) << ";\n its margin of "
      << PercentText(margin) << " taken out " << MarginMethodWords(m.method) << ")\n";
}

nlohmann::ordered_json MarketJson(const MarketComparison& c, const BacktestQuotes& quotes,
                                  const std::vector<OddsSeason>& seasons,
                                  const BacktestReport& report) {
  std::map<int, const OddsSeason*> by_year;
  // Keeps addresses only, so `seasons` must stay unchanged while the document is built.
  for (const OddsSeason& s : seasons) by_year[s.year] = &s;
  Json bands = Json::array();
  for (std::size_t b = 0; b < c.model_calibration.size(); ++b) {
    // The limits are taken from the model's band alone; the market's bands must be the same ones
    // in the same order.
    const CalibrationBand& m = c.model_calibration[b];
    bands.push_back({{"low", m.low},
                     {"high", m.high},
                     {"model", BandJson(m)},
                     {"market", BandJson(c.market_calibration[b])}});
  }
  Json per_season = Json::array();
  for (const SeasonVersusMarket& s : c.seasons) {
    Json season = {
        {"year", s.year}, {"model", ScoresJson(s.model)}, {"market", ScoresJson(s.market)}};
    AddBinaryJson(season, "over_2_5", s.over);
    AddBinaryJson(season, "both_teams_score", s.both_score);
    per_season.push_back(std::move(season));
  }
  Json bets = Json::array();
  for (const ValueBet& bet : c.bets) {
    // A bet knows its match only as an index into the forecasts, so `report` has to be the very
    // one the comparison was made from.
    const BacktestForecast& f = report.forecasts[bet.forecast];
    // `seasons` must hold the year of each bet, with leagues and teams in the order the forecasts
    // number them: the pointer and both indexes are used as they come.
    const OddsLeague& league = by_year[f.year]->leagues[f.league];
    // Quotes without days for this forecast give -1, which is written as null.
    const int day = bet.forecast < quotes.days.size() ? quotes.days[bet.forecast] : -1;
    bets.push_back({{"year", f.year},
                    {"date", day >= 0 ? Json(IsoDateText(day)) : Json(nullptr)},
                    {"league", league.name},
                    {"home", league.names[static_cast<std::size_t>(f.home)]},
                    {"away", league.names[static_cast<std::size_t>(f.away)]},
                    {"model", {f.model[0], f.model[1], f.model[2]}},
                    {"outcome", kOutcomes[bet.outcome]},
                    {"probability", bet.probability},
                    {"price", bet.price},
                    {"prices", {bet.offered.home, bet.offered.draw, bet.offered.away}},
                    {"stake", bet.stake},
                    {"home_goals", f.home_goals},
                    {"away_goals", f.away_goals},
                    {"profit", bet.profit}});
  }
  // Built ahead of the document so the counts of their sources can be added; they go in at the
  // end, if at all.
  Json over = BinaryVersusJson(c.over), both = BinaryVersusJson(c.both_score);
  over["prices"] = CountsJson(quotes.over_sources);
  both["prices"] = CountsJson(quotes.both_sources);
  Json document = {
      {"margin_removed", MarginMethodName(c.method)},
      {"prices", CountsJson(quotes.market_sources)},
      {"scores", {{"model", ScoresJson(c.model)}, {"market", ScoresJson(c.market)}}},
      {"draw_calibration", std::move(bands)},
      {"seasons", std::move(per_season)},
      {"value_test",
       {{"rule", RuleText(c.rule)},
        {"edge", c.rule.edge},
        {"kelly_fraction", c.rule.kelly > 0 ? Json(c.rule.kelly) : Json(nullptr)},
        {"bet_prices", CountsJson(quotes.bet_sources)},
        {"bets", c.bets.size()},
        {"turnover", c.turnover},
        {"profit", c.profit},
        {"roi", c.turnover > 0 ? Json(c.roi) : Json(nullptr)},
        {"roi_95", c.turnover > 0 ? Json::array({c.roi_low, c.roi_high}) : Json(nullptr)},
        {"list", std::move(bets)}}}};
  // The yes-or-no markets only where the archives priced some of the matches.
  if (c.over.market.forecasts > 0) document["over_2_5"] = std::move(over);
  if (c.both_score.market.forecasts > 0) document["both_teams_score"] = std::move(both);
  return document;
}

namespace {

// A yes-or-no market's lines: its prices, then the three forecasts' scores overall and by season.
void WriteBinaryText(const char* what, const BinaryVersusMarket& all,
                     BinaryVersusMarket SeasonVersusMarket::*of, const MarketComparison& c,
                     const std::vector<std::pair<std::string, long>>& sources, std::ostream& out) {
  // No heading either: a market that priced none of the matches leaves no trace in the text, as in
  // the JSON.
  if (all.market.forecasts == 0) return;
  out << "\n"
      << what << ": " << all.market.forecasts << " of these matches have prices ("
      << CountsText(sources) << "), the margin taken out " << MarginMethodWords(c.method) << "\n";
  out << "On the same matches      Brier  Log loss\n";
  // The three labels are padded to 21 characters, so the numbers after them line up under the
  // heading; a new label needs the same width.
  for (const auto& [name, s] : {std::pair{"Goal model           ", &all.model},
                                std::pair{"Market               ", &all.market},
                                std::pair{"League's share so far", &all.shares}}) {
    out << name << Padded(FixedDecimals(s->brier, 4), 9)
        << Padded(FixedDecimals(s->log_loss, 4), 10) << "\n";
  }
  out << "Season  Matches  Model Brier  Market Brier  Share Brier\n";
  for (const SeasonVersusMarket& season : c.seasons) {
    // `of` names the member to read, over or both_score, so one function serves both markets and
    // the season's figures come from the same market as `all`.
    const BinaryVersusMarket& s = season.*of;
    if (s.market.forecasts == 0) continue;
    // The widths 6, 9, 13, 14 and 13 are those of the headings above with their two leading
    // spaces, and must change with them.
    out << Padded(std::to_string(season.year), 6) << Padded(std::to_string(s.market.forecasts), 9)
        << Padded(FixedDecimals(s.model.brier, 4), 13)
        << Padded(FixedDecimals(s.market.brier, 4), 14)
        << Padded(FixedDecimals(s.shares.brier, 4), 13) << "\n";
  }
}

}  // namespace

void WriteMarketText(const MarketComparison& c, const BacktestQuotes& quotes, std::ostream& out) {
  out << "\nThe market: " << c.market.forecasts << " of these matches have prices ("
      << CountsText(quotes.market_sources) << "), the bookmaker's margin taken out "
      << MarginMethodWords(c.method) << "\n";
  // The line above is written even for no matches, to say that there were no prices. Everything
  // after it needs some, and the value test is left out with the rest.
  if (c.market.forecasts == 0) return;
  out << "On the same matches          RPS  Log loss     Brier\n";
  for (const auto& [name, s] :
       {std::pair{"Goal model         ", &c.model}, std::pair{"Market             ", &c.market}}) {
    out << name << "     " << Padded(FixedDecimals(s->rps, 4), 9)
        << Padded(FixedDecimals(s->log_loss, 4), 10) << Padded(FixedDecimals(s->brier, 4), 10)
        << "\n";
  }
  out << "\nDraw calibration  Model: forecasts  mean  drawn   Market: forecasts  mean  drawn\n";
  for (std::size_t b = 0; b < c.model_calibration.size(); ++b) {
    // Limits are shares of 1: a band from 0.2 to 0.25 is labelled "20-25%".
    const std::string band = FixedDecimals(100 * c.model_calibration[b].low, 0) + "-" +
                             FixedDecimals(100 * c.model_calibration[b].high, 0) + "%";
    // Fills the label up to 18 characters, the width of "Draw calibration" and two spaces.
    out << band << std::string(band.size() < 18 ? 18 - band.size() : 0, ' ');
    for (const CalibrationBand* k : {&c.model_calibration[b], &c.market_calibration[b]}) {
      out << Padded(std::to_string(k->forecasts), 16);
      if (k->forecasts > 0) {
        out << Padded(PercentText(k->forecast_sum / k->forecasts), 6)
            << Padded(PercentText(static_cast<double>(k->draws) / k->forecasts), 7);
      } else {
        // Takes the place of the two cells of 6 and 7 characters, so an empty band of the model
        // does not shift the market's figures to the left.
        out << std::string(13, ' ');
      }
    }
    out << "\n";
  }
  out << "\nSeason  Matches  Model RPS  Market RPS\n";
  for (const SeasonVersusMarket& s : c.seasons) {
    out << Padded(std::to_string(s.year), 6) << Padded(std::to_string(s.model.forecasts), 9)
        << Padded(FixedDecimals(s.model.rps, 4), 11) << Padded(FixedDecimals(s.market.rps, 4), 12)
        << "\n";
  }
  // The total and the member pointer have to name the same market, and so do the sources; nothing
  // checks that they agree.
  WriteBinaryText("Over 2.5 goals", c.over, &SeasonVersusMarket::over, c, quotes.over_sources, out);
  WriteBinaryText("Both teams to score", c.both_score, &SeasonVersusMarket::both_score, c,
                  quotes.both_sources, out);
  out << "\nValue test: " << RuleText(c.rule) << "\n";
  out << c.bets.size() << (c.bets.size() == 1 ? " bet" : " bets") << " (prices "
      << (quotes.bet_sources.empty() ? "none" : CountsText(quotes.bet_sources))
      << " matches), turnover " << FixedDecimals(c.turnover, 2) << ", profit "
      << FixedDecimals(c.profit, 2);
  // Without a stake there is no return to speak of; the JSON has null in this case.
  if (c.turnover > 0) {
    out << ", ROI " << PercentText(c.roi) << " (95% interval " << PercentText(c.roi_low) << " to "
        << PercentText(c.roi_high) << ")";
  }
  out << "\n";
}

std::string FixedDecimals(double value, int decimals) {
  char text[64];
  // snprintf writes at most 63 characters and the closing zero, so a very large value is cut short
  // and does not overrun the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string PercentText(double p) {
  // Takes a share, not a percentage: 0.4567 becomes "45.7%", and a loss of -0.031 becomes "-3.1%".
  return FixedDecimals(100 * p, 1) + "%";
}

nlohmann::ordered_json BinaryScoresJson(const BinaryScores& s) {
  return {{"forecasts", s.forecasts}, {"brier", s.brier}, {"log_loss", s.log_loss}};
}
