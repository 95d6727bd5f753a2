#include "shell/command_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "screens/league_overview.h"
#include "shell/club_files.h"
#include "shell/command_history.h"
#include "stats/odds_backtest.h"
#include "stats/season_history.h"
#include "system/terminal_text.h"

namespace {

const std::vector<std::string> kFormats = {"text", "json"};

constexpr const char* kOddsDetails =
    "HOME at home to AWAY: the chances of a home win, a draw and an away win, their\n"
    "fair decimal odds, the expected goals and the likeliest scores, from a goal\n"
    "model fitted to the league's counted matches of the season (and, with less\n"
    "weight, of its clubs in earlier seasons). With --backtest: every round of every\n"
    "season forecast from what came before it, and the forecasts scored against what\n"
    "followed, next to the league's and all leagues' shares. Probabilities, not\n"
    "advice: see leaguestats(1).";

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Percent(double p) {
  return Fixed(100 * p, 1) + "%";
}

// 1/p, the odds at which a bet on the outcome neither wins nor loses on average.
std::string FairOdds(double p) {
  return p * 10000 < 1 ? ">10000" : Fixed(1 / p, 2);
}

nlohmann::ordered_json FairOddsJson(double p) {
  if (!(p > 0)) return nullptr;
  return 1 / p;
}

std::string Dump(const nlohmann::ordered_json& document) {
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int Finish(std::ostream& out, std::ostream& err, bool faults) {
  out.flush();
  if (!out) {
    err << "leaguestats odds: cannot write the output\n";
    return 1;
  }
  return faults ? 1 : 0;
}

// Where both teams play in one league: the season and league indices, or false.
bool FindLeague(const std::vector<OddsSeason>& seasons, std::size_t s, const std::string& home,
                const std::string& away, std::size_t& league, int& home_team, int& away_team) {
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
  return leagues.empty() ? "no league" : leagues;
}

// The grid's shades, from the likeliest scores down: readable without colour.
const char* Shade(double p) {
  return p >= 0.10   ? "\u2588\u2588"
         : p >= 0.06 ? "\u2593\u2593"
         : p >= 0.03 ? "\u2592\u2592"
         : p >= 0.01 ? "\u2591\u2591"
                     : "\u00B7\u00B7";
}

struct Score {
  int home, away;
  double p;
};

std::vector<Score> Likeliest(const ScoreForecast& f, std::size_t count) {
  std::vector<Score> scores;
  for (int h = 0; h < f.size; ++h) {
    for (int a = 0; a < f.size; ++a) scores.push_back({h, a, f.At(h, a)});
  }
  // Ties in the order of the grid, so the list is the same on every run.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const Score& x, const Score& y) { return x.p > y.p; });
  scores.resize(std::min(scores.size(), count));
  return scores;
}

constexpr int kGridShown = 6;  // scores 0 to 5 a side

struct OddsAnswer {
  const OddsSeason* season = nullptr;
  const OddsLeague* league = nullptr;
  int home = 0, away = 0;
  std::size_t played = 0, earlier = 0;
  int needed = 0;
  GoalFit fit;
  ScoreForecast forecast;
  Probabilities p{};
  bool modelled = false;
  std::string fallback;  // why the league's shares stand in
};

void WriteOdds(const OddsAnswer& a, std::string_view format, std::ostream& out) {
  const std::string& home = a.league->names[static_cast<std::size_t>(a.home)];
  const std::string& away = a.league->names[static_cast<std::size_t>(a.away)];
  const std::string label = SeasonLabel(std::to_string(a.season->year));
  const std::vector<Score> likeliest = a.modelled ? Likeliest(a.forecast, 3) : std::vector<Score>{};
  if (format == "json") {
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
      document["model"] = {{"home_advantage", std::exp(a.fit.home)},
                           {"rho", a.fit.rho},
                           {"iterations", a.fit.iterations}};
    }
    out << Dump(document) << "\n";
    return;
  }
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
  out << "Chance     " << cell(Percent(a.p[0]), 9) << cell(Percent(a.p[1]), 9)
      << cell(Percent(a.p[2]), 9) << "\n";
  out << "Fair odds  " << cell(FairOdds(a.p[0]), 9) << cell(FairOdds(a.p[1]), 9)
      << cell(FairOdds(a.p[2]), 9) << "\n";
  if (!a.modelled) return;
  out << "\nExpected goals   " << Fixed(a.forecast.home_goals, 2) << " - "
      << Fixed(a.forecast.away_goals, 2) << "\n";
  out << "Likeliest scores";
  for (const Score& s : likeliest) {
    out << "  " << s.home << "-" << s.away << " (" << Percent(s.p) << ")";
  }
  out << "\n\nScore grid: home goals down, away goals across, each score's chance in %\n     ";
  for (int g = 0; g < kGridShown; ++g) out << cell(std::to_string(g), 8);
  out << "\n";
  for (int h = 0; h < kGridShown; ++h) {
    out << cell(std::to_string(h), 3) << "  ";
    for (int g = 0; g < kGridShown; ++g) {
      const double p = a.forecast.At(h, g);
      // Shaded by the figure shown, so a cell never reads 1.0 under the shade of less.
      out << "  " << Shade(std::round(1000 * p) / 1000) << cell(Fixed(100 * p, 1), 4);
    }
    out << "\n";
  }
  out << "Shades: \u2588\u2588 10% or more, \u2593\u2593 6-10%, \u2592\u2592 3-6%, "
         "\u2591\u2591 1-3%, \u00B7\u00B7 under 1%\n";
}

nlohmann::ordered_json ScoresJson(const ForecastScores& s) {
  return {{"forecasts", s.forecasts}, {"rps", s.rps}, {"log_loss", s.log_loss}, {"brier", s.brier}};
}

// Bands with fewer forecasts than this say little about calibration; the text marks them.
constexpr long kEnoughForBand = 100;

// `market` (may be null): the market beside the model, written after the model's figures.
void WriteBacktest(const std::vector<OddsSeason>& seasons, const BacktestReport& r,
                   std::string_view format, std::ostream& out,
                   const std::function<void(nlohmann::ordered_json*, std::ostream*)>& market) {
  std::map<int, const OddsSeason*> by_year;
  for (const OddsSeason& s : seasons) by_year[s.year] = &s;
  if (format == "json") {
    nlohmann::ordered_json bands = nlohmann::ordered_json::array();
    for (const CalibrationBand& b : r.calibration) {
      bands.push_back(
          {{"low", b.low},
           {"high", b.high},
           {"forecasts", b.forecasts},
           {"mean_draw_forecast",
            b.forecasts > 0 ? nlohmann::ordered_json(b.forecast_sum / b.forecasts) : nullptr},
           {"draw_share", b.forecasts > 0
                              ? nlohmann::ordered_json(static_cast<double>(b.draws) / b.forecasts)
                              : nullptr}});
    }
    nlohmann::ordered_json forecasts = nlohmann::ordered_json::array();
    for (const BacktestForecast& f : r.forecasts) {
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
           {"all_shares", {f.all_shares[0], f.all_shares[1], f.all_shares[2]}}});
    }
    const nlohmann::ordered_json document = {{"format", "leaguestats-odds-backtest"},
                                             {"version", 1},
                                             {"fitted", r.fitted},
                                             {"too_few_matches", r.too_few},
                                             {"not_converged", r.not_converged},
                                             {"scores",
                                              {{"model", ScoresJson(r.model)},
                                               {"league_shares", ScoresJson(r.league_shares)},
                                               {"all_shares", ScoresJson(r.all_shares)}}},
                                             {"draw_calibration", std::move(bands)},
                                             {"forecasts", std::move(forecasts)}};
    nlohmann::ordered_json full = document;
    if (market) market(&full, nullptr);
    out << Dump(full) << "\n";
    return;
  }
  const auto cell = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  if (r.forecasts.empty()) {
    out << "No match to forecast.\n";
    return;
  }
  out << "Backtest " << r.forecasts.front().year << "-" << r.forecasts.back().year << ": "
      << r.model.forecasts << " matches forecast, " << r.fitted << " by the goal model";
  if (r.too_few + r.not_converged > 0) {
    out << ", " << r.too_few + r.not_converged << " by the league's shares (" << r.too_few
        << " with too few matches to fit, " << r.not_converged
        << " where the fit did not converge)";
  }
  out << "\n\n";
  out << "                         RPS  Log loss     Brier\n";
  const std::pair<const char*, const ForecastScores*> rows[] = {
      {"Goal model         ", &r.model},
      {"League's shares    ", &r.league_shares},
      {"All leagues' shares", &r.all_shares}};
  for (const auto& [name, s] : rows) {
    out << name << cell(Fixed(s->rps, 4), 9) << cell(Fixed(s->log_loss, 4), 10)
        << cell(Fixed(s->brier, 4), 10) << "\n";
  }
  out << "(lower is better in every column)\n\n";
  out << "Draw calibration of the goal model\n";
  out << "Draw chance  Forecasts  Mean forecast  Drawn\n";
  for (const CalibrationBand& b : r.calibration) {
    const std::string band = Fixed(100 * b.low, 0) + "-" + Fixed(100 * b.high, 0) + "%";
    out << band << std::string(band.size() < 11 ? 11 - band.size() : 0, ' ')
        << cell(std::to_string(b.forecasts), 11);
    if (b.forecasts > 0) {
      out << cell(Percent(b.forecast_sum / b.forecasts), 15)
          << cell(Percent(static_cast<double>(b.draws) / b.forecasts), 7);
      if (b.forecasts < kEnoughForBand) out << "  (few)";
    }
    out << "\n";
  }
  if (market) market(nullptr, &out);
}

struct OddsCommandOptions {
  std::string home, away, format = "text", clubs_file;
  int year = 0, from = 0;
  bool backtest = false;
  std::string margin = "proportional";
  MarketOptions market;
};

}  // namespace

int RunOdds(const std::string& directory, std::string_view home, std::string_view away, int year,
            std::string_view format, std::ostream& out, std::ostream& err,
            const ClubRegister* clubs) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  std::string keys[2];
  if (!ResolveTeam(archive, "odds", home, keys[0], err) ||
      !ResolveTeam(archive, "odds", away, keys[1], err)) {
    return 1;
  }
  if (keys[0] == keys[1]) {
    err << "leaguestats odds: '" << Printable(home) << "' and '" << Printable(away)
        << "' name the same team\n";
    return 1;
  }
  const std::vector<OddsSeason> seasons = OddsSeasonsOf(archive);
  std::size_t s = seasons.size(), l = 0;
  OddsAnswer a;
  if (year != 0) {
    for (std::size_t k = 0; k < seasons.size(); ++k) {
      if (seasons[k].year == year) s = k;
    }
    if (s == seasons.size()) {
      err << "leaguestats odds: no season of " << year << " (Year" << year << ".txt)\n";
      return 1;
    }
    if (!FindLeague(seasons, s, keys[0], keys[1], l, a.home, a.away)) {
      err << "leaguestats odds: the two teams play in no league together in " << year << ": "
          << PrintableName(TeamOfKey(archive, keys[0])->name) << " in "
          << LeaguesOf(seasons[s], keys[0]) << ", "
          << PrintableName(TeamOfKey(archive, keys[1])->name) << " in "
          << LeaguesOf(seasons[s], keys[1]) << "\n";
      return 1;
    }
  } else {
    for (std::size_t k = seasons.size(); k-- > 0 && s == seasons.size();) {
      if (FindLeague(seasons, k, keys[0], keys[1], l, a.home, a.away)) s = k;
    }
    if (s == seasons.size()) {
      err << "leaguestats odds: " << PrintableName(TeamOfKey(archive, keys[0])->name) << " and "
          << PrintableName(TeamOfKey(archive, keys[1])->name)
          << " play in no league of one season together\n";
      return 1;
    }
  }
  a.season = &seasons[s];
  a.league = &seasons[s].leagues[l];
  a.played = a.league->matches.size();
  const std::vector<ModelMatch> input = FitInput(seasons, s, l, a.played);
  a.earlier = input.size() - a.played;
  const int teams = static_cast<int>(a.league->keys.size());
  a.needed = MatchesNeeded(teams);
  if (static_cast<int>(input.size()) < a.needed) {
    a.fallback = "too few matches to fit (" + std::to_string(input.size()) + ", " +
                 std::to_string(a.needed) + " needed: as many as the league has teams)";
  } else {
    a.fit = FitGoalModel(teams, input);
    if (a.fit.converged) a.forecast = ForecastMatch(a.fit, a.home, a.away);
    if (!a.fit.converged || !a.forecast.valid) {
      a.fallback = "the fit did not converge (" + std::to_string(a.fit.iterations) + " steps)";
    } else {
      a.modelled = true;
      a.p = {a.forecast.home_win, a.forecast.draw, a.forecast.away_win};
    }
  }
  if (!a.modelled) {
    a.p = LeagueCounts(seasons, s, l, a.played).Shares();
    err << "leaguestats odds: " << a.fallback << "; the league's shares stand in\n";
  }
  WriteOdds(a, format, out);
  return Finish(out, err, !archive.faults.empty());
}

int RunOddsBacktestCommand(const std::string& directory, int from_year, std::string_view format,
                           std::ostream& out, std::ostream& err, const ClubRegister* clubs,
                           const MarketOptions& market) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  if (archive.seasons.empty()) {
    err << "leaguestats odds: no valid season file (Year<yyyy>.txt) to read\n";
    return 1;
  }
  const std::vector<OddsSeason> seasons = OddsSeasonsOf(archive);
  const BacktestReport report = RunOddsBacktest(seasons, from_year);
  if (report.not_converged > 0) {
    err << "leaguestats odds: the fit did not converge for " << report.not_converged
        << " forecasts; the league's shares stand in for them\n";
  }
  std::vector<std::string> notes;
  const SeasonArchives archives = ReadSeasonArchives(directory, archive, notes);
  for (const std::string& note : notes) err << note << "\n";
  std::function<void(nlohmann::ordered_json*, std::ostream*)> with_market;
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
  WriteBacktest(seasons, report, format, out, with_market);
  return Finish(out, err, !archive.faults.empty());
}

void AddOddsCommand(CLI::App& app, CommandRunner& run) {
  auto o = std::make_shared<OddsCommandOptions>();
  CLI::App* sub = app.add_subcommand("odds", "Home, draw and away chances, or their backtest");
  sub->footer(kOddsDetails);
  sub->add_option("HOME", o->home, "The home team (named as for history)");
  sub->add_option("AWAY", o->away, "The away team");
  CLI::Option* year =
      sub->add_option("--year", o->year, "The season (default: the latest with both)")
          ->option_text("YEAR");
  CLI::Option* backtest =
      sub->add_flag("--backtest", o->backtest, "Forecast and score every round");
  sub->add_option("--from", o->from, "With --backtest: score the seasons from YEAR on")
      ->option_text("YEAR")
      ->needs(backtest);
  year->excludes(backtest);
  sub->add_option("--format", o->format, "Output format (default: text)")
      ->option_text("text|json")
      ->check(CLI::IsMember(kFormats));
  sub->add_option("--margin", o->margin,
                  "How the market's margin is taken out (default: proportional)")
      ->option_text("proportional|shin|power")
      ->check(CLI::IsMember({"proportional", "shin", "power"}));
  sub->add_option("--edge", o->market.rule.edge,
                  "With --backtest: the value test bets from this expected return on (0.05)")
      ->option_text("X")
      ->check(CLI::Range(0.0, 10.0))
      ->needs(backtest);
  sub->add_option("--kelly", o->market.rule.kelly,
                  "With --backtest: stakes of this fraction of Kelly's, not flat")
      ->option_text("F")
      ->check(CLI::Range(0.0, 1.0))
      ->needs(backtest);
  AddClubsOption(*sub, o->clubs_file);
  sub->callback([o, &run] {
    run = [o] {
      if (o->backtest != o->home.empty()) {
        std::cerr << "leaguestats odds: "
                  << (o->backtest ? "--backtest takes no team"
                                  : "name the home and the away team, or give --backtest")
                  << "\nRun with --help for more information.\n";
        return 2;
      }
      if (!o->backtest && o->away.empty()) {
        std::cerr << "leaguestats odds: name the away team too\n"
                     "Run with --help for more information.\n";
        return 2;
      }
      ClubRegister clubs;
      if (!LoadClubs("odds", o->clubs_file, clubs)) return 1;
      o->market.margin = ParseMarginMethod(o->margin).value_or(MarginMethod::kProportional);
      if (o->backtest) {
        return RunOddsBacktestCommand(".", o->from, o->format, std::cout, std::cerr, &clubs,
                                      o->market);
      }
      return RunOdds(".", o->home, o->away, o->year, o->format, std::cout, std::cerr, &clubs);
    };
  });
}
