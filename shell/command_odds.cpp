/*
 * Answers questions about coming matches from seasons already counted: the chances in one match,
 * in a file of fixtures, in a season's next round, or a backtest of the forecasts on past rounds.
 * RunOddsCommand checks the options and picks one of four Run functions, which load a season
 * archive, turn it into OddsSeason values and date the matches from the match archives. For all
 * but the backtest, FitLeague fits a league once and Answer turns that fit into an OddsAnswer,
 * falling back to the league's shares when the goal model cannot serve. Results go through an
 * OutputWriter, as fields for JSON and as text for reading. An OddsAnswer points into the seasons
 * vector it was made from, so that vector has to outlive it unchanged. Season files with faults
 * still let the output be written, but turn the status to 1.
 */
#include "shell/command_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "import/match_archive.h"
#include "import/read_fixtures.h"
#include "import/source_match.h"
#include "screens/league_overview.h"
#include "season/season_file.h"
#include "season/season_validation.h"
#include "season/year.h"
#include "shell/club_files.h"
#include "shell/command_history.h"
#include "shell/command_matches.h"
#include "shell/odds_market.h"
#include "shell/output_writer.h"
#include "shell/season_command.h"
#include "stats/odds_backtest.h"
#include "stats/score_markets.h"
#include "stats/season_history.h"
#include "system/terminal_text.h"
#include "text/cp437.h"

namespace {

constexpr const char* kOddsDetails =
    "HOME at home to AWAY: the chances of a home win, a draw and an away win, their\n"
    "fair decimal odds, the expected goals and the likeliest scores, from a goal\n"
    "model fitted to the league's counted matches of the season (and, with less\n"
    "weight, of its clubs in earlier seasons); then over/under, both teams to score,\n"
    "double chance, draw no bet, Asian handicaps and the ten likeliest scores, all\n"
    "from the one score grid. With --backtest: every round of every season forecast\n"
    "from what came before it, and the forecasts scored against what followed, next\n"
    "to the league's and all leagues' shares. Probabilities, not advice: see\n"
    "leaguestats(1).";

// 1/p, the odds at which a bet on the outcome neither wins nor loses on average.
std::string FairOdds(double p) {
  // The test comes before the division, so a chance of 0 also reads ">10000" and nothing is
  // divided by zero. A chance of 0.4 gives 2.50, one of 0.00005 gives ">10000".
  return p * 10000 < 1 ? ">10000" : FixedDecimals(1 / p, 2);
}

// The same odds for JSON: unrounded and without the 10000 ceiling of the text. The negated test
// turns NaN to null as well as 0, so no infinity reaches the document; 0.25 gives 4.
nlohmann::ordered_json FairOddsJson(double p) {
  if (!(p > 0)) return nullptr;
  return 1 / p;
}

// A failed write gives 1 whatever else happened. With the output written in full, `faults` still
// gives 1, so a script learns that a season file was left out.
int Finish(OutputWriter& out, std::ostream& err, bool faults) {
  if (!out.Finish(err, "leaguestats odds")) return 1;
  return faults ? 1 : 0;
}

// Where both teams play in one league: the season and league indices, or false.
bool FindLeague(const std::vector<OddsSeason>& seasons, std::size_t s, const std::string& home,
                const std::string& away, std::size_t& league, int& home_team, int& away_team) {
  // The first league in file order that holds both keys wins. The two team numbers are positions
  // in `keys`, from 0, and the callers use them for `names` too, so the two lists have to stay in
  // the same order. On false the three results keep what they held.
  for (std::size_t l = 0; l < seasons[s].leagues.size(); ++l) {
    const std::vector<std::string>& keys = seasons[s].leagues[l].keys;
    const auto h = std::find(keys.begin(), keys.end(), home);
    const auto a = std::find(keys.begin(), keys.end(), away);
    if (h != keys.end() && a != keys.end()) {
      league = l;
      home_team = static_cast<int>(h - keys.begin());
      away_team = static_cast<int>(a - keys.begin());
      return true;
    }
  }
  return false;
}

// The leagues a team plays in that season, for the message that the two do not meet.
std::string LeaguesOf(const OddsSeason& season, const std::string& key) {
  std::string leagues;
  for (const OddsLeague& league : season.leagues) {
    if (std::find(league.keys.begin(), league.keys.end(), key) == league.keys.end()) continue;
    leagues += (leagues.empty() ? "" : ", ") + PrintableName(league.name);
  }
  // FindAnswer compares against this exact text to tell that a team is absent from the season, so
  // a new wording here has to be made there as well.
  return leagues.empty() ? "no league" : leagues;
}

// The grid's shades, from the likeliest scores down: readable without colour.
const char* Shade(double p) {
  // The bounds are inclusive and are repeated in words in the legend WriteOdds prints under the
  // grid; change both together. WriteOdds passes a chance already rounded to three decimals.
  return p >= 0.10   ? "\u2588\u2588"
         : p >= 0.06 ? "\u2593\u2593"
         : p >= 0.03 ? "\u2592\u2592"
         : p >= 0.01 ? "\u2591\u2591"
                     : "\u00B7\u00B7";
}

// One cell of the score grid: the goals of both sides and the chance of exactly that score.
struct Score {
  int home, away;
  double p;
};

// Lists the whole grid, sorts it by chance and cuts the list to `count`.
std::vector<Score> Likeliest(const ScoreForecast& f, std::size_t count) {
  std::vector<Score> scores;
  for (int h = 0; h < f.size; ++h) {
    for (int a = 0; a < f.size; ++a) scores.push_back({h, a, f.At(h, a)});
  }
  // Ties in the order of the grid, so the list is the same on every run.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const Score& x, const Score& y) { return x.p > y.p; });
  // The smaller of the two sizes is taken because resize would otherwise pad a short list with
  // made-up 0-0 scores of chance 0.
  scores.resize(std::min(scores.size(), count));
  return scores;
}

// Bounds both the JSON score_grid and the printed grid. The markets are worked out from the whole
// forecast, so the chances shown in the grid need not add up to 1.
constexpr int kGridShown = 6;  // scores 0 to 5 a side

// All that WriteOdds needs for one match. `season`, `league`, `home` and `away` say which match;
// Answer fills in the figures. `fit` and `forecast` are to be read as results only when `modelled`
// is true, while `p` holds usable chances either way.
struct OddsAnswer {
  // Both pointers lead into the caller's vector of seasons. Assigning that vector again leaves
  // them dangling, which is why RunOdds starts a fresh answer before each new search.
  const OddsSeason* season = nullptr;
  const OddsLeague* league = nullptr;
  int home = 0, away = 0;
  // The matches behind the fit: those of the season itself, and those of earlier seasons.
  std::size_t played = 0, earlier = 0;
  int needed = 0;
  GoalFit fit;
  ScoreForecast forecast;
  // In the order home win, draw, away win.
  Probabilities p{};
  // After Answer has run, this is true exactly when `fallback` is empty.
  bool modelled = false;
  std::string fallback;  // why the league's shares stand in
  OddsOptions options;
  bool rated = false;                   // the club ratings' chances blended in
  std::optional<FixtureMarket> market;  // the archive's prices of this fixture, if any
};

// A bet that either wins or loses: its chance beside the odds that follow from it, null for a
// chance of 0.
nlohmann::ordered_json BetJson(double p) {
  return {{"probability", p}, {"fair_odds", FairOddsJson(p)}};
}

// A bet whose stake may come back, so winning and losing need not add up to 1 and the fair odds
// come from BetChances itself. Odds that are not above 0 are written as null.
nlohmann::ordered_json BetJson(const BetChances& c) {
  const double odds = c.FairOdds();
  return {{"win", c.win},
          {"push", c.push},
          {"lose", c.lose},
          {"fair_odds", odds > 0 ? nlohmann::ordered_json(odds) : nullptr}};
}

nlohmann::ordered_json MarketsJson(const ScoreForecast& f) {
  const ScoreMarkets m = MarketsOf(f);
  // The lists start as arrays, not as default values, so that an empty one is written as [] and
  // not as null.
  nlohmann::ordered_json over_under = nlohmann::ordered_json::array();
  for (const OverUnder& ou : m.over_under) {
    // The JSON library reads a braced list as an object when all its elements are pairs starting
    // with a string, else as an array. Here {"line", 2.5} and its neighbours therefore become the
    // keys of one object; a single element of another shape would turn the whole entry into an
    // array.
    over_under.push_back(
        {{"line", ou.line}, {"over", BetJson(ou.over)}, {"under", BetJson(ou.under)}});
  }
  nlohmann::ordered_json handicaps = nlohmann::ordered_json::array();
  for (const AsianHandicap& h : m.handicaps) {
    handicaps.push_back({{"line", h.line}, {"home", BetJson(h.home)}, {"away", BetJson(h.away)}});
  }
  nlohmann::ordered_json scores = nlohmann::ordered_json::array();
  for (const ScoreChance& s : m.likeliest) {
    scores.push_back({{"home", s.home},
                      {"away", s.away},
                      {"probability", s.p},
                      {"fair_odds", FairOddsJson(s.p)}});
  }
  // `grid_size` is the side of the whole grid the markets were summed over, not of the six by six
  // cut written as score_grid.
  return {{"grid_size", f.size},
          {"over_under", std::move(over_under)},
          {"both_teams_score", {{"yes", BetJson(m.both_score)}, {"no", BetJson(m.not_both_score)}}},
          {"double_chance",
           {{"home_or_draw", BetJson(m.home_or_draw)},
            {"home_or_away", BetJson(m.home_or_away)},
            {"draw_or_away", BetJson(m.draw_or_away)}}},
          {"draw_no_bet",
           {{"home", BetJson(m.draw_no_bet_home)}, {"away", BetJson(m.draw_no_bet_away)}}},
          {"asian_handicap", std::move(handicaps)},
          {"likeliest_scores", std::move(scores)},
          {"after_regulation_tie",
           {{"played_on_share", f.overtime_share},
            {"home_wins_later", f.overtime_home},
            {"final",
             {{"home_win", m.final_home}, {"tie", m.final_tie}, {"away_win", m.final_away}}}}}};
}

// The text counterpart of MarketsJson, from the same MarketsOf figures. WriteOdds calls it just
// for modelled answers, since it needs a forecast.
void WriteMarkets(const ScoreForecast& f, std::ostream& out) {
  const ScoreMarkets m = MarketsOf(f);
  // Pads on the left: "2.50" in a width of 7 gets three spaces. The comparison comes first because
  // the sizes are unsigned, and a text wider than its column would otherwise ask for a huge number
  // of spaces. Width is counted in bytes, so columns line up for ASCII text alone.
  const auto cell = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  const auto bet = [&](double p) { return PercentText(p) + " (" + FairOdds(p) + ")"; };
  // Printed just for leagues in which some ties were played on after regulation; elsewhere a draw
  // is a final result and this part would say nothing new.
  if (f.overtime_share > 0) {
    out << "\nAfter a tie at regulation, overtime or the shootout won by the home side "
        << PercentText(f.overtime_home) << ",\nthe away side " << PercentText(1 - f.overtime_home)
        << " (" << PercentText(f.overtime_share) << " of the league's ties were played on)\n";
    out << "Final result  home win " << bet(m.final_home) << ", away win " << bet(m.final_away);
    // A tie that still stands at the end is named only above a chance of 0.05%.
    if (m.final_tie > 5e-4) out << ", tie " << bet(m.final_tie);
    out << "\n";
  }
  out << "\nGoals      Over   Fair   Under   Fair\n";
  for (const OverUnder& ou : m.over_under) {
    out << FixedDecimals(ou.line, 1) << "   " << cell(PercentText(ou.over), 7)
        << cell(FairOdds(ou.over), 7) << cell(PercentText(ou.under), 8)
        << cell(FairOdds(ou.under), 7) << "\n";
  }
  out << "\nBoth teams score  yes " << bet(m.both_score) << ", no " << bet(m.not_both_score)
      << "\n";
  out << "Double chance     home or draw " << bet(m.home_or_draw) << ", draw or away "
      << bet(m.draw_or_away) << ",\n                  home or away " << bet(m.home_or_away) << "\n";
  // For bets with a push. Odds that are not above 0, where no price is fair, and odds beyond the
  // ceiling both read ">10000", in step with FairOdds; the JSON gives null for the first kind and
  // the plain number for the second.
  const auto odds = [](const BetChances& c) {
    const double o = c.FairOdds();
    return o > 0 && o <= 10000 ? FixedDecimals(o, 2) : std::string(">10000");
  };
  out << "Draw no bet       home " << odds(m.draw_no_bet_home) << ", away "
      << odds(m.draw_no_bet_away) << " (fair odds; a draw returns the stake)\n";
  // The five lines around the one nearest even money.
  std::size_t even = 0;
  for (std::size_t k = 0; k < m.handicaps.size(); ++k) {
    // How far a line is from even money for the home side: winning 0.48 and losing 0.50 gives a
    // gap of 0.02. The push is left out, as it returns the stake.
    const auto gap = [&](std::size_t i) {
      return std::abs(m.handicaps[i].home.win - m.handicaps[i].home.lose);
    };
    // The strict comparison keeps the first of equally even lines.
    if (gap(k) < gap(even)) even = k;
  }
  // Two lines go before the most even one, unless the list's edge is nearer. With 13 lines and
  // `even` at 6 the window is 4 to 8; at 12 it is 8 to 12, because 13 - 5 caps the start. With
  // fewer than five lines the unsigned difference wraps to a huge number, min takes even - 2
  // instead, and the loop's second bound stops at the end of the list.
  const std::size_t first = even < 2 ? 0 : std::min(even - 2, m.handicaps.size() - 5);
  out << "\nAsian handicap (on the home side's goals)\n";
  out << "Line      Home win   Push  Lose   Fair    Away fair\n";
  for (std::size_t k = first; k < first + 5 && k < m.handicaps.size(); ++k) {
    const AsianHandicap& h = m.handicaps[k];
    // Only a line above 0 needs its sign added: FixedDecimals writes the minus itself. The line
    // then reads "+0.25", "-0.50" or "0.00" and is padded on the right to eight places.
    const std::string line = (h.line > 0 ? "+" : "") + FixedDecimals(h.line, 2);
    out << line << std::string(line.size() < 8 ? 8 - line.size() : 0, ' ')
        << cell(PercentText(h.home.win), 10) << cell(PercentText(h.home.push), 7)
        << cell(PercentText(h.home.lose), 6) << cell(odds(h.home), 7) << cell(odds(h.away), 13)
        << "\n";
  }
  out << "\nTen likeliest scores\n";
  for (std::size_t k = 0; k < m.likeliest.size(); ++k) {
    const ScoreChance& s = m.likeliest[k];
    // Breaks the row after every fourth score. Ten scores make rows of four, four and two, and the
    // line break after the loop closes a row that is not full.
    out << "  " << s.home << "-" << s.away << " " << bet(s.p) << (k % 4 == 3 ? "\n" : "");
  }
  if (m.likeliest.size() % 4 != 0) out << "\n";
}

// Writes one answer in either form: Fields builds the JSON document and Text the page for reading.
// Both take the method and the reason for a fallback from `a`, so the two forms agree on what
// stands behind the chances.
void WriteOdds(const OddsAnswer& a, OutputWriter& writer) {
  const std::string& home = a.league->names[static_cast<std::size_t>(a.home)];
  const std::string& away = a.league->names[static_cast<std::size_t>(a.away)];
  const std::string label = Year::Counted(a.season->year).Label();
  // Without the model the forecast is not filled in usefully, so no scores are drawn from it.
  const std::vector<Score> likeliest = a.modelled ? Likeliest(a.forecast, 3) : std::vector<Score>{};
  writer.Fields([&] {
    nlohmann::ordered_json document = {
        {"format", "leaguestats-odds"},
        {"version", 1},
        {"year", a.season->year},
        {"season", label},
        {"league", a.league->name},
        {"home", home},
        {"away", away},
        {"method", a.modelled ? "goal model" : "league shares"},
        {"fallback_reason",
         a.modelled ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(a.fallback)},
        {"matches", {{"season", a.played}, {"earlier", a.earlier}, {"needed", a.needed}}},
        {"probabilities", {{"home_win", a.p[0]}, {"draw", a.p[1]}, {"away_win", a.p[2]}}},
        {"fair_odds",
         {{"home_win", FairOddsJson(a.p[0])},
          {"draw", FairOddsJson(a.p[1])},
          {"away_win", FairOddsJson(a.p[2])}}}};
    // The key is absent, not null, when the archive has no prices for this fixture.
    if (a.market) document["market"] = FixtureMarketJson(*a.market);
    // These keys exist only when `method` is "goal model"; a reader of the JSON has to test for
    // that before using them.
    if (a.modelled) {
      document["expected_goals"] = {{"home", a.forecast.home_goals},
                                    {"away", a.forecast.away_goals}};
      nlohmann::ordered_json scores = nlohmann::ordered_json::array();
      for (const Score& s : likeliest) {
        scores.push_back({{"home", s.home}, {"away", s.away}, {"probability", s.p}});
      }
      document["likeliest_scores"] = std::move(scores);
      nlohmann::ordered_json grid = nlohmann::ordered_json::array();
      for (int h = 0; h < kGridShown; ++h) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int g = 0; g < kGridShown; ++g) row.push_back(a.forecast.At(h, g));
        grid.push_back(std::move(row));
      }
      document["score_grid"] = std::move(grid);
      // The model's home terms are logarithms, so they are added first and then raised: a sum of 0
      // is a factor of 1 (no advantage), a sum of 0.25 a factor of about 1.28 on the goals.
      document["model"] = {{"home_advantage", std::exp(a.fit.home + a.fit.home_now)},
                           {"rho", a.fit.rho},
                           {"iterations", a.fit.iterations},
                           {"tie_inflation", a.fit.draw},
                           {"half_life_days", a.options.half_life_days},
                           {"shrink", a.options.fit.shrink}};
      document["markets"] = MarketsJson(a.forecast);
    }
    return document;
  });
  writer.Text([&](std::ostream& out) {
    out << PrintableName(home) << " - " << PrintableName(away) << "\n";
    out << PrintableName(a.league->name) << " " << label << ", " << a.played
        << (a.played == 1 ? " match" : " matches") << " of the season";
    if (a.earlier > 0) out << " and " << a.earlier << " of earlier seasons (less weight)";
    out << "\n";
    if (!a.modelled) out << "League's shares, not the goal model: " << a.fallback << "\n";
    out << "\n";
    const auto cell = [](const std::string& text, std::size_t width) {
      return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    out << "           " << cell("Home win", 9) << cell("Draw", 9) << cell("Away win", 9) << "\n";
    out << "Chance     " << cell(PercentText(a.p[0]), 9) << cell(PercentText(a.p[1]), 9)
        << cell(PercentText(a.p[2]), 9) << "\n";
    out << "Fair odds  " << cell(FairOdds(a.p[0]), 9) << cell(FairOdds(a.p[1]), 9)
        << cell(FairOdds(a.p[2]), 9) << "\n";
    if (a.market) WriteFixtureMarketText(*a.market, out);
    // All that follows reads the forecast, so an answer by the league's shares ends here, after
    // its chances, odds and any market prices.
    if (!a.modelled) return;
    out << "\nExpected goals   " << FixedDecimals(a.forecast.home_goals, 2) << " - "
        << FixedDecimals(a.forecast.away_goals, 2) << "\n";
    out << "Likeliest scores";
    for (const Score& s : likeliest) {
      out << "  " << s.home << "-" << s.away << " (" << PercentText(s.p) << ")";
    }
    out << "\n\nScore grid: home goals down, away goals across, each score's chance in %\n     ";
    // Each heading is eight wide to match a cell below: two spaces, two shade characters and four
    // places for the figure. The shade is written outside `cell`, whose padding counts bytes and
    // would misjudge these multi-byte characters.
    for (int g = 0; g < kGridShown; ++g) out << cell(std::to_string(g), 8);
    out << "\n";
    for (int h = 0; h < kGridShown; ++h) {
      out << cell(std::to_string(h), 3) << "  ";
      for (int g = 0; g < kGridShown; ++g) {
        // For p = 0.0996 the figure printed is 10.0 and the shade is chosen from 0.1, the darkest.
        // Chosen from p itself it would be the next lighter one, against the legend.
        const double p = a.forecast.At(h, g);
        // Shaded by the figure shown, so a cell never reads 1.0 under the shade of less.
        out << "  " << Shade(std::round(1000 * p) / 1000) << cell(FixedDecimals(100 * p, 1), 4);
      }
      out << "\n";
    }
    // These words repeat the bounds in Shade and have to change with them.
    out << "Shades: \u2588\u2588 10% or more, \u2593\u2593 6-10%, \u2592\u2592 3-6%, "
           "\u2591\u2591 1-3%, \u00B7\u00B7 under 1%\n";
    WriteMarkets(a.forecast, out);
  });
}

// The seasons scored and what chose the parameters they were forecast with.
nlohmann::ordered_json ParametersJson(const BacktestReport& r, const OddsOptions& options) {
  nlohmann::ordered_json seasons = nlohmann::ordered_json::array();
  for (const SeasonTuning& t : r.tuning) {
    // A `tuned_from` of 0 marks a season with no earlier ones to tune on. Its half-life and shrink
    // are still given, since it was forecast with them, but the range and the score of the tuning
    // are null.
    seasons.push_back(
        {{"year", t.year},
         {"half_life_days", t.half_life_days},
         {"shrink", t.shrink},
         {"tuned_from", t.tuned_from > 0 ? nlohmann::ordered_json(t.tuned_from) : nullptr},
         {"tuned_to", t.tuned_from > 0 ? nlohmann::ordered_json(t.tuned_to) : nullptr},
         {"tuning_rps", t.tuned_from > 0 ? nlohmann::ordered_json(t.rps) : nullptr}});
  }
  // An empty tuning list is what marks a run with fixed parameters. The half-life and shrink at
  // this level are the command's own options; in a tuned run the values of a given season stand in
  // `tuning`.
  return {{"chosen", r.tuning.empty() ? "fixed in advance" : "walk-forward on earlier seasons"},
          {"half_life_days", options.half_life_days},
          {"seasons_back", options.seasons_back},
          {"shrink", options.fit.shrink},
          {"promoted_prior", options.promoted_prior},
          {"tuning", std::move(seasons)}};
}

// Bands with fewer forecasts than this say little about calibration; the text marks them.
constexpr long kEnoughForBand = 100;

// Which seasons were scored, which only learnt from, and what chose the parameters.
void WriteParameters(const BacktestReport& r, const OddsOptions& options, std::ostream& out) {
  // front() and back() need at least one forecast; WriteBacktest returns before calling this when
  // there is none. The forecasts are taken to be in order of year.
  const int first = r.forecasts.front().year, last = r.forecasts.back().year;
  out << "Scored: " << first << "-" << last
      << " (each season forecast round by round from what came before)\n";
  if (r.tuning.empty()) {
    out << "Parameters fixed in advance: half-life " << FixedDecimals(options.half_life_days, 0)
        << " days, " << options.seasons_back << " seasons back, strengths drawn in by "
        << FixedDecimals(options.fit.shrink, 0) << " matches; no season tuned them\n\n";
    return;
  }
  out << "Parameters chosen per season by the best RPS on the seasons before it:\n";
  out << "Season  Tuned on   Half-life  Shrink  RPS there\n";
  const auto cell = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  for (const SeasonTuning& t : r.tuning) {
    // Both texts of the second column are nine characters long ("2010-2015" and "defaults "), so
    // the columns after it stay in line.
    const bool tuned = t.tuned_from > 0;
    out << t.year << "    "
        << (tuned ? std::to_string(t.tuned_from) + "-" + std::to_string(t.tuned_to)
                  : std::string("defaults "))
        << cell(FixedDecimals(t.half_life_days, 0), 11) << cell(FixedDecimals(t.shrink, 0), 8)
        << cell(tuned ? FixedDecimals(t.rps, 4) : std::string("-"), 11) << "\n";
  }
  out << "\n";
}

// `market` (may be empty): the market beside the model, written after the model's figures.
void WriteBacktest(const std::vector<OddsSeason>& seasons, const BacktestReport& r,
                   const OddsOptions& options, OutputWriter& writer,
                   const std::function<void(nlohmann::ordered_json*, std::ostream*)>& market) {
  // A forecast holds a year, not a season's position, so the names of its league and teams are
  // looked up through this map. Its pointers are good for as long as `seasons` is left alone.
  std::map<int, const OddsSeason*> by_year;
  for (const OddsSeason& s : seasons) by_year[s.year] = &s;
  writer.Fields([&] {
    nlohmann::ordered_json bands = nlohmann::ordered_json::array();
    for (const CalibrationBand& b : r.calibration) {
      nlohmann::ordered_json band = {{"low", b.low}, {"high", b.high}};
      // Adds the band's figures as keys beside `low` and `high`, in place of a nested object.
      band.update(BandJson(b));
      bands.push_back(std::move(band));
    }
    nlohmann::ordered_json forecasts = nlohmann::ordered_json::array();
    for (const BacktestForecast& f : r.forecasts) {
      // The report has to come from these same seasons. For an unknown year the map would add a
      // null pointer, which is dereferenced at once, and the league and team numbers are used as
      // positions without a check.
      const OddsLeague& league = by_year[f.year]->leagues[f.league];
      forecasts.push_back(
          {{"year", f.year},
           {"league", league.name},
           {"round", f.round >= 0 ? nlohmann::ordered_json(f.round) : nullptr},
           {"home", league.names[static_cast<std::size_t>(f.home)]},
           {"away", league.names[static_cast<std::size_t>(f.away)]},
           {"home_win", f.model[0]},
           {"draw", f.model[1]},
           {"away_win", f.model[2]},
           {"method", f.fitted ? "goal model" : "league shares"},
           {"home_goals", f.home_goals},
           {"away_goals", f.away_goals},
           {"league_shares", {f.league_shares[0], f.league_shares[1], f.league_shares[2]}},
           {"all_shares", {f.all_shares[0], f.all_shares[1], f.all_shares[2]}},
           {"over_2_5", f.over},
           {"both_teams_score", f.both_score}});
    }
    const nlohmann::ordered_json document = {
        {"format", "leaguestats-odds-backtest"},
        {"version", 1},
        {"fitted", r.fitted},
        {"too_few_matches", r.too_few},
        {"not_converged", r.not_converged},
        {"scores",
         {{"model", ScoresJson(r.model)},
          {"league_shares", ScoresJson(r.league_shares)},
          {"all_shares", ScoresJson(r.all_shares)}}},
        {"markets",
         {{"over_2_5",
           {{"model", BinaryScoresJson(r.over_model)},
            {"league_share", BinaryScoresJson(r.over_shares)}}},
          {"both_teams_score",
           {{"model", BinaryScoresJson(r.both_score_model)},
            {"league_share", BinaryScoresJson(r.both_score_shares)}}}}},
        {"parameters", ParametersJson(r, options)},
        {"draw_calibration", std::move(bands)},
        {"forecasts", std::move(forecasts)}};
    nlohmann::ordered_json full = document;
    // An empty function would throw when called, hence the test. The callback gets the document
    // here and the stream in the text form, with the other pointer null, and adds to whichever it
    // is given.
    if (market) market(&full, nullptr);
    return full;
  });
  writer.Text([&](std::ostream& out) {
    const auto cell = [](const std::string& text, std::size_t width) {
      return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    // Has to come before the lines below, which read the first and last forecast. It also ends the
    // text without parameters, bands or market figures.
    if (r.forecasts.empty()) {
      out << "No match to forecast.\n";
      return;
    }
    out << "Backtest " << r.forecasts.front().year << "-" << r.forecasts.back().year << ": "
        << r.model.forecasts << " matches forecast, " << r.fitted << " by the goal model";
    // Forecasts that fell back on the league's shares are still among those scored, so the reader
    // is told how many and why.
    if (r.too_few + r.not_converged > 0) {
      out << ", " << r.too_few + r.not_converged << " by the league's shares (" << r.too_few
          << " with too few matches to fit, " << r.not_converged
          << " where the fit did not converge)";
    }
    out << "\n\n";
    out << "                         RPS  Log loss     Brier\n";
    // The names are padded to 19 characters; with 9 for the first figure and 10 for the others the
    // columns end under their headings. A longer name needs the heading moved too.
    const std::pair<const char*, const ForecastScores*> rows[] = {
        {"Goal model         ", &r.model},
        {"League's shares    ", &r.league_shares},
        {"All leagues' shares", &r.all_shares}};
    for (const auto& [name, s] : rows) {
      out << name << cell(FixedDecimals(s->rps, 4), 9) << cell(FixedDecimals(s->log_loss, 4), 10)
          << cell(FixedDecimals(s->brier, 4), 10) << "\n";
    }
    out << "(lower is better in every column)\n\n";
    out << "                         Brier  Log loss\n";
    const std::pair<const char*, const BinaryScores*> binary[] = {
        {"Over 2.5: goal model   ", &r.over_model},
        {"Over 2.5: league's     ", &r.over_shares},
        {"Both score: goal model ", &r.both_score_model},
        {"Both score: league's   ", &r.both_score_shares}};
    for (const auto& [name, s] : binary) {
      out << name << cell(FixedDecimals(s->brier, 4), 7) << cell(FixedDecimals(s->log_loss, 4), 10)
          << "\n";
    }
    out << "\n";
    WriteParameters(r, options, out);
    out << "Draw calibration of the goal model\n";
    out << "Draw chance  Forecasts  Mean forecast  Drawn\n";
    for (const CalibrationBand& b : r.calibration) {
      const std::string band =
          FixedDecimals(100 * b.low, 0) + "-" + FixedDecimals(100 * b.high, 0) + "%";
      out << band << std::string(band.size() < 11 ? 11 - band.size() : 0, ' ')
          << cell(std::to_string(b.forecasts), 11);
      // A band nobody's forecast fell into shows its count of 0 and no shares, which would need a
      // division by 0.
      if (b.forecasts > 0) {
        out << cell(PercentText(b.forecast_sum / b.forecasts), 15)
            << cell(PercentText(static_cast<double>(b.draws) / b.forecasts), 7);
        if (b.forecasts < kEnoughForBand) out << "  (few)";
      }
      out << "\n";
    }
    if (market) market(nullptr, &out);
  });
}

// The year an option gave (checked by the parser), 0 when none was.
int YearValue(const std::string& text) {
  // An empty text parses to no year. The 0 that results is passed on as "not given": the latest
  // season for a match or a round, all seasons for the backtest.
  const std::optional<Year> year = Year::Parse(text);
  return year ? year->value() : 0;
}

// What the parser writes into and RunOddsCommand reads. The options that exclude or need one
// another are tied together in AddOddsCommand, while the presence of team names is checked in
// RunOddsCommand.
struct OddsCommandOptions {
  std::string home, away, format = "text", clubs_file;
  std::string year, from;  // empty: the latest season with both; every season
  std::string fixtures, league;
  bool backtest = false, tune = false, round = false;
  // The default is taken from OddsOptions, so the command and the model cannot drift apart.
  double half_life = OddsOptions{}.half_life_days;
  // Kept as text until RunOddsCommand parses it into `market.margin`.
  std::string margin = "proportional";
  MarketOptions market;
};

// The days of the matches, where the seasons' match archives date them: a match's age at a
// forecast is then counted in real days, not in rounds spread over a season.
void DateMatches(const SeasonArchive& archive, const SeasonArchives& archives,
                 std::vector<OddsSeason>& seasons) {
  // The seasons, the archive's seasons and the match archives run in parallel: index s means the
  // same season in all three. The bounds stop at the shorter list.
  for (std::size_t s = 0; s < seasons.size() && s < archives.of.size(); ++s) {
    const MatchArchive& rows = archives.of[s];
    if (rows.rows.empty() || s >= archive.seasons.size()) continue;
    for (std::size_t l = 0; l < seasons[s].leagues.size(); ++l) {
      std::vector<OddsMatch>& matches = seasons[s].leagues[l].matches;
      // Only where every counted match kept its place: the archive's order is the season's.
      if (l >= archive.seasons[s].leagues.size() ||
          archive.seasons[s].leagues[l].matches.size() != matches.size()) {
        continue;
      }
      for (std::size_t i = 0; i < matches.size(); ++i) {
        // Leagues and matches are counted from 1 in a match archive and from 0 here, so the first
        // match of the first league is looked up as (1, 1).
        const ArchiveRow* row = rows.Find(static_cast<int>(l) + 1, static_cast<int>(i) + 1);
        // A match without a known day keeps the one it already had, so a partly dated season still
        // works.
        if (row != nullptr && row->day > 0) matches[i].day = row->day;
      }
    }
  }
}

// DateMatches for the seasons a forecast in `year` (0: the latest) reads, and no others, so
// that a forecast costs the same however long the archive. What does not fit in an archive is
// said where its prices are read.
void DateRecentMatches(const std::string& directory, const SeasonArchive& archive, int year,
                       const OddsOptions& options, std::vector<OddsSeason>& seasons) {
  if (archive.seasons.empty()) return;
  // The last season stands in for no year. With `seasons_back` at 3 and a latest season of 2024,
  // the archives are asked for from 2021 on.
  const int last = year != 0 ? year : archive.seasons.back().year;
  std::vector<std::string> unsaid;
  DateMatches(archive, ReadSeasonArchives(directory, archive, unsaid, last - options.seasons_back),
              seasons);
}

// What the forecast of a league's match needs beyond the two teams: the fit of the league's
// season and the ratings, made once per league however many of its matches are asked.
struct LeagueFit {
  std::size_t earlier = 0, played = 0;
  int needed = 0;
  // Empty when `fit` and `ratings` can be used; otherwise the reason they cannot, worded for the
  // user.
  std::string fallback;
  GoalFit fit;
  ClubRatings ratings;
  // Filled in on every path, since it is what an answer falls back on.
  Probabilities shares{};
};

// Fits a league on all the counted matches of its season and on the earlier ones FitInput adds.
// Too few matches or a fit that does not settle is no error: it leaves a reason in `fallback`, and
// the shares serve instead.
LeagueFit FitLeague(const std::vector<OddsSeason>& seasons, std::size_t s, std::size_t l,
                    const OddsOptions& options) {
  LeagueFit f;
  const OddsLeague& league = seasons[s].leagues[l];
  // Passed on below as the point up to which matches are known, so the model, the ratings and the
  // shares all rest on the same matches.
  f.played = league.matches.size();
  const std::vector<ModelMatch> input = FitInput(seasons, s, l, f.played, options);
  // The input holds the season's own matches as well as the earlier ones: 700 in all with 200
  // played leaves 500 earlier.
  f.earlier = input.size() - f.played;
  const int teams = static_cast<int>(league.keys.size());
  f.needed = MatchesNeeded(teams);
  // Tested before fitting. A league of 18 with 9 matches, for instance, says how many it has and
  // how many it needs, and FitGoalModel is not called.
  if (static_cast<int>(input.size()) < f.needed) {
    f.fallback = "too few matches to fit (" + std::to_string(input.size()) + ", " +
                 std::to_string(f.needed) + " needed: as many as the league has teams)";
  } else {
    f.fit = FitGoalModel(teams, input, nullptr, FitOptionsFor(seasons, s, l, options));
    if (!f.fit.converged) {
      f.fallback = "the fit did not converge (" + std::to_string(f.fit.iterations) + " steps)";
    } else {
      f.ratings = RatingsBefore(seasons, s, l, f.played, options);
    }
  }
  // Worked out even after a good fit, because Answer may still find that the fit gives no forecast
  // for two particular teams.
  f.shares = LeagueCounts(seasons, s, l, f.played).Shares();
  return f;
}

// The answer for a.home at home to a.away in league l of season s; `cache` (may be null)
// keeps each league's fit for the next question.
void Answer(const std::vector<OddsSeason>& seasons, std::size_t s, std::size_t l,
            const OddsOptions& options,
            std::map<std::pair<std::size_t, std::size_t>, LeagueFit>* cache, OddsAnswer& a) {
  a.season = &seasons[s];
  a.league = &seasons[s].leagues[l];
  a.options = options;
  // Declared out here because `fit` points at it after the branch below has ended.
  LeagueFit own;
  const LeagueFit* fit = nullptr;
  if (cache != nullptr) {
    // The key is the season and league alone. One cache is therefore good for one vector of
    // seasons and one set of options; sharing it more widely would hand back a fit made from
    // something else. Pointers into a std::map stay valid as more leagues are added.
    auto it = cache->find({s, l});
    if (it == cache->end())
      it = cache->emplace(std::pair{s, l}, FitLeague(seasons, s, l, options)).first;
    fit = &it->second;
  } else {
    own = FitLeague(seasons, s, l, options);
    fit = &own;
  }
  a.played = fit->played;
  a.earlier = fit->earlier;
  a.needed = fit->needed;
  a.fit = fit->fit;
  a.fallback = fit->fallback;
  if (a.fallback.empty()) {
    a.forecast = ForecastMatch(a.fit, a.home, a.away);
    // Blending comes before the chances are copied into `a.p`, so that the ratings count in what
    // is written.
    a.rated = BlendRatings(a.forecast, fit->ratings, *a.league, a.home, a.away, options);
    if (!a.forecast.valid) {
      a.fallback = "the fit gave no forecast for these two teams";
    } else {
      a.modelled = true;
      a.p = {a.forecast.home_win, a.forecast.draw, a.forecast.away_win};
    }
  }
  // Reached with a reason from FitLeague or with the one just set for an invalid forecast.
  if (!a.modelled) a.p = fit->shares;
}

// The match of `home` at `away` that odds answers on the seasons of `archive`: the --year
// season's (0: the latest the two play in one league together), as `s`, `l` and `a`'s two
// teams. False, said
// on `err`, when there is none. `seasons` is filled and `a` points into it. `first_used`
// (0: none) is the first season a forecast without --year reads: a team found only before
// it is not in the seasons the forecast uses.
bool FindAnswer(const std::string& directory, const SeasonArchive& archive, std::string_view home,
                std::string_view away, int year, int first_used, const OddsOptions& options,
                std::vector<OddsSeason>& seasons, std::size_t& s, std::size_t& l, OddsAnswer& a,
                std::ostream& err) {
  // The faults go to `err` too. RunOdds passes a buffer there on its first attempts, so that they
  // are not said again when it tries with more seasons.
  ReportFaults(archive, err);
  std::string keys[2];
  if (!ResolveTwoTeams(archive, "odds", home, away, keys, err, false)) return false;
  if (year == 0 && first_used != 0) {
    bool outside = false;
    for (const std::string& key : keys) {
      const ArchiveTeam* team = TeamOfKey(archive, key);
      // The test looks at a team's last year: one last seen in 2015 is outside a forecast that
      // starts at 2021.
      if (team->years.back() >= first_used) continue;
      err << "leaguestats odds: " << PrintableName(team->name) << " plays in "
          << YearsText(team->years) << ", not in the seasons the forecast uses (" << first_used
          << "-" << archive.seasons.back().year << "); --year can name one of its seasons\n";
      // Noted rather than returned at once, so that when both teams are outside, both are named.
      outside = true;
    }
    if (outside) return false;
  }
  // Replaces the caller's vector, so whatever an earlier answer pointed at is gone from here on.
  seasons = OddsSeasonsOf(archive);
  DateRecentMatches(directory, archive, year, options, seasons);
  // One past the last season stands for "not found" in both searches below.
  s = seasons.size();
  l = 0;
  if (year != 0) {
    for (std::size_t k = 0; k < seasons.size(); ++k) {
      if (seasons[k].year == year) s = k;
    }
    if (s == seasons.size()) {
      err << "leaguestats odds: no season of " << year << " (Year" << year << ".txt)\n";
      return false;
    }
    if (!FindLeague(seasons, s, keys[0], keys[1], l, a.home, a.away)) {
      err << "leaguestats odds: the two teams play in no league together in " << year << ": "
          << PrintableName(TeamOfKey(archive, keys[0])->name) << " in "
          << LeaguesOf(seasons[s], keys[0]) << ", "
          << PrintableName(TeamOfKey(archive, keys[1])->name) << " in "
          << LeaguesOf(seasons[s], keys[1]);
      // Where a team plays in other seasons, they are said, with the year to try.
      for (const std::string& key : keys) {
        const ArchiveTeam* team = TeamOfKey(archive, key);
        // A team that does play that season, though in another league, has been placed by the
        // message above; the years are added just for one that is absent from it.
        if (LeaguesOf(seasons[s], key) != "no league") continue;
        err << "; " << PrintableName(team->name) << " plays in " << YearsText(team->years);
      }
      err << "\n";
      return false;
    }
  } else {
    // Goes from the newest season back and stops at the first in which the two share a league. The
    // index is tested before it is lowered, so with three seasons it takes 2, 1, 0 and the loop
    // ends without using a wrapped value.
    for (std::size_t k = seasons.size(); k-- > 0 && s == seasons.size();) {
      if (FindLeague(seasons, k, keys[0], keys[1], l, a.home, a.away)) s = k;
    }
    if (s == seasons.size()) {
      err << "leaguestats odds: " << PrintableName(TeamOfKey(archive, keys[0])->name) << " and "
          << PrintableName(TeamOfKey(archive, keys[1])->name)
          << " play in no league of one season together\n";
      return false;
    }
  }
  return true;
}

}  // namespace

// Forecasts one match, reading as few season files as it can. It first tries the seasons the model
// would look at, and reads the whole directory if that yields no modelled answer. Messages of the
// first attempt are held back until it is known to stand. Returns 1 when no answer was found, the
// output failed or a file read had faults.
int RunOdds(const std::string& directory, std::string_view home, std::string_view away, int year,
            std::string_view format, std::ostream& out, std::ostream& err,
            const ClubRegister* clubs, const OddsOptions& options, const MarketOptions& market) {
  // A forecast reads its season and the seasons its model looks back on, newest first; the
  // older files of the directory are not read (nor their faults said).
  RecentSeasons recent(directory, clubs);
  // 0 means that no season could be read; the first attempt is then skipped and the full read
  // below says what is wrong.
  const int last = year != 0 ? year : recent.ReadNewest();
  const int first = last != 0 ? FirstYearForecastReads(last, options) : 0;
  std::vector<OddsSeason> seasons;
  std::size_t s = 0, l = 0;
  OddsAnswer a;
  bool answered = false;
  if (last != 0) {
    std::ostringstream said;
    // Without --year the season may be older than the newest; its own window is then read.
    for (int from = first;;) {
      recent.ReadBetween(from, last);
      // Emptied on each turn, so that the faults of files read twice are said once.
      said.str("");
      a = OddsAnswer{};
      answered = FindAnswer(directory, recent.archive(), home, away, year, 0, options, seasons, s,
                            l, a, said);
      // Done when the window read already covers what the season found looks back on. If the
      // newest file is 2024 and the window starts in 2021, but the two last met in 2022, whose
      // forecast starts in 2019, the loop reads again from 2019. The start moves only backwards,
      // and with --year the first turn is enough.
      if (!answered || FirstYearForecastReads(seasons[s].year, options) >= from) break;
      from = FirstYearForecastReads(seasons[s].year, options);
    }
    if (answered) Answer(seasons, s, l, options, nullptr, a);
    // An answer by the league's shares does not count yet: more seasons may hold enough to do
    // better, so the full read gets its turn.
    answered = answered && a.modelled;
    if (answered) err << said.str();
  }
  if (!answered) {
    // Whatever stops the model there (a name not found in those seasons, the two apart in
    // them, too few matches to fit, where the league's shares over all its seasons stand in)
    // is answered over the whole directory.
    recent.ReadFrom(std::numeric_limits<int>::min());
    // Dropped before FindAnswer refills `seasons`, as the old answer points into it.
    a = OddsAnswer{};
    // The first year of the window is passed only without --year. FindAnswer then tells of a team
    // that is known but stopped playing before the seasons a forecast uses.
    if (!FindAnswer(directory, recent.archive(), home, away, year, year == 0 ? first : 0, options,
                    seasons, s, l, a, err)) {
      return 1;
    }
    Answer(seasons, s, l, options, nullptr, a);
    // This time the shares are accepted as the answer, with the reason said on `err` as well as in
    // the output.
    if (!a.modelled) {
      err << "leaguestats odds: " << a.fallback << "; the league's shares stand in\n";
    }
  }
  const SeasonArchive& archive = recent.archive();
  std::vector<std::string> notes;
  // The prices come last, once the season, league and teams are settled; they are shown beside the
  // forecast and do not change it.
  a.market = FixtureMarketOf(directory, archive, s, l, a.home, a.away, market.margin, notes);
  for (const std::string& note : notes) err << note << "\n";
  OutputWriter writer(out, ParseOutputFormat(format));
  WriteOdds(a, writer);
  return Finish(writer, err, !archive.faults.empty());
}

namespace {

// The columns are in the order of the cells WriteFixtureForecasts adds, so the two lists have to
// be changed together. The text columns carry rounded figures and the data columns the plain
// numbers; the second argument tells the fair odds and expected goals from other columns of the
// same name.
const Table kFixtureTable = {"fixtures",
                             {DataColumn("line"),
                              AllColumn("league", "League"),
                              AllColumn("date", "Date"),
                              AllColumn("home", "Home"),
                              AllColumn("away", "Away"),
                              TextColumn("1", true),
                              TextColumn("X", true),
                              TextColumn("2", true),
                              TextColumn("Odds 1", true),
                              TextColumn("X", true),
                              TextColumn("2", true),
                              TextColumn("Goals", true),
                              TextColumn("O2.5", true),
                              TextColumn("BTTS", true),
                              DataColumn("year"),
                              DataColumn("method"),
                              DataColumn("home_win"),
                              DataColumn("draw"),
                              DataColumn("away_win"),
                              DataColumn("home_win", "fair_odds"),
                              DataColumn("draw", "fair_odds"),
                              DataColumn("away_win", "fair_odds"),
                              DataColumn("home", "expected_goals"),
                              DataColumn("away", "expected_goals"),
                              DataColumn("over_2_5"),
                              DataColumn("both_teams_score")},
                             {}};

// FairOddsJson for a table: a chance that is not above 0 leaves the cell null.
Cell OddsCell(double p) {
  if (!(p > 0)) return nullptr;
  return 1 / p;
}

// A fixture's teams as the archive knows them; what is wrong goes to `err` after the
// fixture's place in its file.
bool FixtureTeams(const SeasonArchive& archive, const std::string& file, const Fixture& f,
                  std::string keys[2], std::ostream& err) {
  const std::string where =
      "leaguestats odds: " + PrintableName(file) + ":" + std::to_string(f.line) + ": ";
  for (int side = 0; side < 2; ++side) {
    // The message is caught so that the file and line can go into it: the usual opening is cut off
    // and `where`, which starts with the same words, is put in its place. Should that opening be
    // worded differently, the text is kept whole.
    std::ostringstream said;
    if (!ResolveTeam(archive, "odds", side == 0 ? f.home : f.away, keys[side], said)) {
      std::string text = said.str();
      const std::string prefix = "leaguestats odds: ";
      if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
      err << where << text;
      return false;
    }
  }
  // Compared by key after both names are resolved, because two different spellings may lead to the
  // same team.
  if (keys[0] == keys[1]) {
    err << where << "'" << Printable(f.home) << "' and '" << Printable(f.away)
        << "' name the same team\n";
    return false;
  }
  return true;
}

// A fixture to forecast: where it stands in its file, its date, its league and two teams.
struct FixtureToForecast {
  int line = 0;
  // Empty when the date is not known.
  std::string date;
  // Positions in the vector of seasons, in its leagues and, below, in the league's teams, all from
  // 0. They are used without a check, so a fixture goes on the list just with all four set.
  std::size_t s = 0, l = 0;
  int home = 0, away = 0;
};

// The fixtures' table, one fit per league however many of its fixtures there are.
void WriteFixtureForecasts(const std::vector<OddsSeason>& seasons,
                           const std::vector<FixtureToForecast>& list, const OddsOptions& options,
                           OutputWriter& writer) {
  // Lives for one call, with one vector of seasons and one set of options, which is what Answer's
  // cache requires.
  std::map<std::pair<std::size_t, std::size_t>, LeagueFit> cache;
  writer.Begin(kFixtureTable);
  long shares = 0;
  for (const FixtureToForecast& f : list) {
    OddsAnswer a;
    a.home = f.home;
    a.away = f.away;
    Answer(seasons, f.s, f.l, options, &cache, a);
    shares += !a.modelled;
    // The zeros are never shown: without the model these cells are left empty or null below.
    double over = 0, both = 0;
    if (a.modelled) OverAndBothScore(a.forecast, over, both);
    const std::string& home = a.league->names[static_cast<std::size_t>(a.home)];
    const std::string& away = a.league->names[static_cast<std::size_t>(a.away)];
    writer.Add({f.line,
                a.league->name,
                f.date,
                home,
                away,
                PercentText(a.p[0]),
                PercentText(a.p[1]),
                PercentText(a.p[2]),
                FairOdds(a.p[0]),
                FairOdds(a.p[1]),
                FairOdds(a.p[2]),
                a.modelled ? FixedDecimals(a.forecast.home_goals, 2) + "-" +
                                 FixedDecimals(a.forecast.away_goals, 2)
                           : std::string(),
                a.modelled ? PercentText(over) : std::string(),
                a.modelled ? PercentText(both) : std::string(),
                a.season->year,
                a.modelled ? "goal model" : "league shares",
                a.p[0],
                a.p[1],
                a.p[2],
                OddsCell(a.p[0]),
                OddsCell(a.p[1]),
                OddsCell(a.p[2]),
                a.modelled ? Cell(a.forecast.home_goals) : Cell(nullptr),
                a.modelled ? Cell(a.forecast.away_goals) : Cell(nullptr),
                a.modelled ? Cell(over) : Cell(nullptr),
                a.modelled ? Cell(both) : Cell(nullptr)});
  }
  writer.End();
  if (shares > 0) {
    writer.Line();
    writer.Line(std::to_string(shares) + (shares == 1 ? " fixture" : " fixtures") +
                " by the league's shares: too few matches to fit, or no fit");
  }
}

}  // namespace

// Forecasts the fixtures of a file, each in the newest season in which its two teams share a
// league. A file that cannot be read or understood ends the command before any output. A single
// bad row is named and skipped; the others are still written, and the status is 1.
int RunOddsFixtures(const std::string& directory, const std::string& file, std::string_view format,
                    std::ostream& out, std::ostream& err, const ClubRegister* clubs,
                    const OddsOptions& options) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    err << "leaguestats odds: " << PrintableName(file)
        << ": cannot read: " << ReadFailureReason(file) << "\n";
    return 1;
  }
  std::vector<Fixture> fixtures;
  int left_out = 0;
  try {
    fixtures = ReadFixtures(file, bytes, left_out);
  } catch (const ImportError& e) {
    err << "leaguestats odds: " << Printable(e.what()) << "\n";
    return 1;
  }
  if (left_out > 0) {
    err << "leaguestats odds: " << PrintableName(file) << ": " << left_out
        << (left_out == 1 ? " row" : " rows") << " without both teams left out\n";
  }
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  std::vector<OddsSeason> seasons = OddsSeasonsOf(archive);
  DateRecentMatches(directory, archive, 0, options, seasons);
  std::vector<FixtureToForecast> list;
  bool faults = !archive.faults.empty() || left_out > 0;
  for (const Fixture& f : fixtures) {
    std::string keys[2];
    if (!FixtureTeams(archive, file, f, keys, err)) {
      faults = true;
      continue;
    }
    // Added first and filled in place. If no common league turns up, the entry is taken off again
    // below, as its season would lie past the end.
    FixtureToForecast& to = list.emplace_back();
    to.line = f.line;
    // A date that could not be read as a day is shown as the file has it.
    to.date = f.day >= 0 ? IsoDateText(f.day) : f.date;
    to.s = seasons.size();
    // The same search from the newest season back as in FindAnswer, with the size again standing
    // for "not found".
    for (std::size_t k = seasons.size(); k-- > 0 && to.s == seasons.size();) {
      if (FindLeague(seasons, k, keys[0], keys[1], to.l, to.home, to.away)) to.s = k;
    }
    if (to.s == seasons.size()) {
      err << "leaguestats odds: " << PrintableName(file) << ":" << f.line << ": "
          << PrintableName(TeamOfKey(archive, keys[0])->name) << " and "
          << PrintableName(TeamOfKey(archive, keys[1])->name)
          << " play in no league of one season together\n";
      faults = true;
      list.pop_back();
    }
  }
  OutputWriter writer(out, ParseOutputFormat(format));
  writer.Field("format", "leaguestats-odds-fixtures");
  writer.Field("version", 1);
  WriteFixtureForecasts(seasons, list, options, writer);
  if (!writer.Finish(err, "leaguestats odds")) return 1;
  return faults ? 1 : 0;
}

// Forecasts the next unplayed fixtures of one season, for the leagues chosen. A league without any
// is reported and noted in the output without changing the status, as long as another has some; if
// none does, the command ends with 1 and writes no table.
int RunOddsRound(const std::string& directory, int year, const std::string& league,
                 std::string_view format, std::ostream& out, std::ostream& err,
                 const ClubRegister* clubs, const OddsOptions& options) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  if (archive.seasons.empty()) {
    err << "leaguestats odds: " << NoSeasonToRead(!archive.faults.empty()) << "\n";
    return 1;
  }
  std::size_t s = archive.seasons.size() - 1;
  if (year != 0) {
    s = archive.seasons.size();
    for (std::size_t k = 0; k < archive.seasons.size(); ++k) {
      if (archive.seasons[k].year == year) s = k;
    }
    if (s == archive.seasons.size()) {
      err << "leaguestats odds: no season of " << year << " (Year" << year << ".txt)\n";
      return 1;
    }
  }
  const ArchivedSeason& season = archive.seasons[s];
  bool chosen = false;
  for (std::size_t l = 0; l < season.leagues.size(); ++l) {
    // LeagueChosen counts leagues from 1. An empty name picks them all, so this fails only for a
    // name that fits none.
    chosen |= LeagueChosen(league, static_cast<int>(l) + 1, season.leagues[l].name);
  }
  if (!chosen) {
    err << "leaguestats odds: no league of " << season.year << " is named '" << Printable(league)
        << "'\n";
    return 1;
  }
  // The fixtures come from the season's own archive, and only its misfits are said.
  SeasonArchive only_this;
  // An archive of one season, so that the match archive read for it is the first and only one,
  // found at index 0 below.
  only_this.seasons = {season};
  std::vector<std::string> notes;
  const SeasonArchives archives = ReadSeasonArchives(directory, only_this, notes);
  for (const std::string& note : notes) err << note << "\n";
  const MatchArchive& matches = archives.of[0];
  // Made from the whole archive, not from the single season, because the model also learns from
  // earlier seasons. Index s therefore means the same season in both lists.
  std::vector<OddsSeason> seasons = OddsSeasonsOf(archive);
  DateRecentMatches(directory, archive, season.year, options, seasons);
  const std::string archive_name = ArchiveFileName(season.year);

  std::vector<FixtureToForecast> list;
  Json rounds = Json::array();
  std::vector<std::string> said;
  for (std::size_t l = 0; l < season.leagues.size(); ++l) {
    const std::string name = GlyphsAsUtf8(season.leagues[l].name);
    if (!LeagueChosen(league, static_cast<int>(l) + 1, season.leagues[l].name)) continue;
    const std::vector<std::size_t> round = NextRound(matches, static_cast<int>(l) + 1);
    Json& item = rounds.emplace_back();
    item["league"] = name;
    item["fixtures"] = round.size();
    if (round.empty()) {
      err << "leaguestats odds: " << PrintableName(name) << ": no fixture not yet played in "
          << archive_name << "\n";
      item["matchday"] = nullptr;
      item["from"] = nullptr;
      item["to"] = nullptr;
      continue;
    }
    // Start values that any real day replaces. If `last` is still -1 after the loop, no fixture of
    // the round had a date, and `first` must not be read.
    int first = std::numeric_limits<int>::max(), last = -1;
    for (const std::size_t f : round) {
      const ArchiveRow& row = matches.fixtures[f];
      if (row.day >= 0) {
        first = std::min(first, row.day);
        last = std::max(last, row.day);
      }
      FixtureToForecast& to = list.emplace_back();
      to.line = row.line;
      to.date = row.day >= 0 ? IsoDateText(row.day) : std::string();
      to.s = s;
      to.l = l;
      // The archive numbers a league's teams from 1, the seasons here from 0: team 1 becomes 0.
      to.home = row.home - 1;
      to.away = row.away - 1;
    }
    // The round's first fixture speaks for all of it. A matchday that is not above 0 is unknown,
    // and the round is then described as the next fixtures by date.
    const int matchday = matches.fixtures[round[0]].matchday;
    item["matchday"] = matchday > 0 ? Json(matchday) : Json(nullptr);
    item["from"] = last >= 0 ? Json(IsoDateText(first)) : Json(nullptr);
    item["to"] = last >= 0 ? Json(IsoDateText(last)) : Json(nullptr);
    const std::string days = last < 0        ? "dates not known"
                             : first == last ? IsoDateText(first)
                                             : IsoDateText(first) + " to " + IsoDateText(last);
    // Collected rather than written, since the writer is opened only once it is certain that there
    // is something to forecast.
    said.push_back(PrintableName(name) + ": " +
                   (matchday > 0 ? "matchday " + std::to_string(matchday)
                                 : std::string("the next fixtures by date")) +
                   ", " + days + ", " + CountOf(round.size(), "fixture", "fixtures"));
  }
  if (list.empty()) {
    err << "leaguestats odds: no league of " << season.year << " has a fixture not yet played ("
        << archive_name << " keeps those of a season in progress when its download lists them)\n";
    return 1;
  }
  OutputWriter writer(out, ParseOutputFormat(format));
  writer.Field("format", "leaguestats-odds-round");
  writer.Field("version", 1);
  writer.Field("year", season.year);
  writer.Field("rounds", rounds);
  for (const std::string& line : said) writer.Line(line);
  writer.Line();
  WriteFixtureForecasts(seasons, list, options, writer);
  if (!writer.Finish(err, "leaguestats odds")) return 1;
  return archive.faults.empty() ? 0 : 1;
}

// Runs the backtest over the seasons from `from_year` on (0: all), with the parameters fixed or,
// with `tune`, chosen season by season. Prices are compared only when a match archive holds odds.
int RunOddsBacktestCommand(const std::string& directory, int from_year, std::string_view format,
                           std::ostream& out, std::ostream& err, const ClubRegister* clubs,
                           bool tune, const OddsOptions& options, const MarketOptions& market) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  if (archive.seasons.empty()) {
    err << "leaguestats odds: " << NoSeasonToRead(!archive.faults.empty()) << "\n";
    return 1;
  }
  std::vector<std::string> notes;
  // All match archives are read, unlike for a forecast, and their notes are said, since the prices
  // are taken from them too.
  const SeasonArchives archives = ReadSeasonArchives(directory, archive, notes);
  for (const std::string& note : notes) err << note << "\n";
  std::vector<OddsSeason> seasons = OddsSeasonsOf(archive);
  // Has to come before the backtest, which weighs matches by their age.
  DateMatches(archive, archives, seasons);
  const BacktestReport report = tune ? RunTunedOddsBacktest(seasons, from_year, options)
                                     : RunOddsBacktest(seasons, from_year, options);
  if (report.not_converged > 0) {
    err << "leaguestats odds: the fit did not converge for " << report.not_converged
        << " forecasts; the league's shares stand in for them\n";
  }
  // Stays empty when no archive has odds, and WriteBacktest then writes no market part.
  std::function<void(nlohmann::ordered_json*, std::ostream*)> with_market;
  // Declared outside the branch because the function below holds references to them and is called
  // later, from WriteBacktest.
  BacktestQuotes quotes;
  MarketComparison comparison;
  if (archives.any_odds) {
    quotes = QuotesOf(archive, archives, report);
    comparison = CompareWithMarket(report, quotes.quotes, market.margin, market.rule);
    with_market = [&](nlohmann::ordered_json* json, std::ostream* text) {
      if (json != nullptr) (*json)["market"] = MarketJson(comparison, quotes, seasons, report);
      if (text != nullptr) WriteMarketText(comparison, quotes, *text);
    };
  }
  OutputWriter writer(out, ParseOutputFormat(format));
  WriteBacktest(seasons, report, options, writer, with_market);
  return Finish(writer, err, !archive.faults.empty());
}

namespace {

// The command as its options were given: a round, fixtures, the backtest or one match.
int RunOddsCommand(OddsCommandOptions& o) {
  // Lists of fixtures are handled first, as they take no team. A CSV format joins them here so
  // that it can be refused for a single match or a backtest, which have no table to write.
  if (o.round || !o.fixtures.empty() || ParseOutputFormat(o.format) == OutputFormat::kCsv) {
    const bool lists = o.round || !o.fixtures.empty();
    if (!lists || !o.home.empty()) {
      std::cerr << "leaguestats odds: "
                << (!lists    ? "--format csv is for --fixtures and --round"
                    : o.round ? "--round takes no team"
                              : "--fixtures takes no team")
                << "\nRun with --help for more information.\n";
      return 2;
    }
    OddsOptions options;
    options.half_life_days = o.half_life;
    return WithClubs("odds", o.clubs_file, [&](const ClubRegister& clubs) {
      if (o.round) {
        return RunOddsRound(".", YearValue(o.year), o.league, o.format, std::cout, std::cerr,
                            &clubs, options);
      }
      return RunOddsFixtures(".", o.fixtures, o.format, std::cout, std::cerr, &clubs, options);
    });
  }
  // True when the two disagree with what is allowed: a backtest with a team named, or neither a
  // backtest nor a team. A backtest without a team, or a team without a backtest, goes on.
  if (o.backtest != o.home.empty()) {
    std::cerr << "leaguestats odds: "
              << (o.backtest ? "--backtest takes no team"
                             : "name the home and the away team, or give --backtest")
              << "\nRun with --help for more information.\n";
    return 2;
  }
  if (!o.backtest && o.away.empty()) {
    std::cerr << "leaguestats odds: name the away team too\n"
                 "Run with --help for more information.\n";
    return 2;
  }
  OddsOptions options;
  options.half_life_days = o.half_life;
  // A method that does not parse falls back on the proportional one.
  o.market.margin = ParseMarginMethod(o.margin).value_or(MarginMethod::kProportional);
  // The club register is loaded around the work, so that teams of several seasons and names can be
  // matched to one club; the status of the work is passed on.
  return WithClubs("odds", o.clubs_file, [&](const ClubRegister& clubs) {
    if (o.backtest) {
      return RunOddsBacktestCommand(".", YearValue(o.from), o.format, std::cout, std::cerr, &clubs,
                                    o.tune, options, o.market);
    }
    return RunOdds(".", o.home, o.away, YearValue(o.year), o.format, std::cout, std::cerr, &clubs,
                   options, o.market);
  });
}

}  // namespace

// Registers the command and binds its options. Parsing fills the shared options, and the runner
// reads them afterwards, so nothing here may look at their values yet.
void AddOddsCommand(CLI::App& app, CommandRunner& run) {
  // The runner keeps a copy of this pointer, so the options are still there after this function
  // has returned, when the parser writes into them.
  auto o = std::make_shared<OddsCommandOptions>();
  CLI::App* sub = AddCommand(
      app, run, "odds", [o] { return RunOddsCommand(*o); }, kOddsDetails);
  BindOption(*sub, "HOME", o->home);
  BindOption(*sub, "AWAY", o->away);
  CLI::Option* year = BindOption(*sub, "--year", o->year);
  // Bound before the options that need or exclude it, since those take the option itself and not
  // its name.
  CLI::Option* backtest = BindOption(*sub, "--backtest", o->backtest);
  BindOption(*sub, "--from", o->from)->needs(backtest);
  year->excludes(backtest);
  BindOption(*sub, "--tune", o->tune)->needs(backtest);
  // The lower bound keeps the half-life positive.
  BindOption(*sub, "--half-life", o->half_life)->check(CLI::Range(1.0, 100000.0));
  CLI::Option* fixtures = BindOption(*sub, "--fixtures", o->fixtures);
  fixtures->excludes(backtest);
  // Fixtures find their own season, so a year would have no use; --round does accept one.
  fixtures->excludes(year);
  CLI::Option* round = BindOption(*sub, "--round", o->round);
  round->excludes(backtest);
  round->excludes(fixtures);
  BindOption(*sub, "--league", o->league)->needs(round);
  BindOption(*sub, "--format", o->format);
  BindOption(*sub, "--margin", o->margin);
  // The betting rule matters only for the comparison with the market in a backtest. --margin is
  // left free because a single match uses it too, for the prices of its fixture.
  BindOption(*sub, "--edge", o->market.rule.edge)->check(CLI::Range(0.0, 10.0))->needs(backtest);
  BindOption(*sub, "--kelly", o->market.rule.kelly)->check(CLI::Range(0.0, 1.0))->needs(backtest);
  AddClubsOption(*sub, o->clubs_file);
}
