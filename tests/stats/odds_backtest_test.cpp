#include "stats/odds_backtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "stats/score_markets.h"

namespace {

// A league of `teams` clubs named by `keys`, a double round of rounds 1, 2, ... with goals
// from a fixed sequence.
OddsLeague MadeLeague(const std::string& name, const std::vector<std::string>& keys,
                      std::uint32_t seed) {
  OddsLeague league{name, keys, keys, {}};
  const int n = static_cast<int>(keys.size());
  std::uint32_t state = seed;
  const auto next = [&](int range) {
    state = static_cast<std::uint32_t>(std::uint64_t{state} * 48271 % 2147483647);
    return static_cast<int>(state % static_cast<std::uint32_t>(range));
  };
  for (int r = 0; r < 2 * (n - 1); ++r) {
    for (int i = 0; i < n / 2; ++i) {
      const auto seat = [&](int s) { return s == 0 ? 0 : 1 + (s - 1 + r) % (n - 1); };
      int home = seat(i), away = seat(n - 1 - i);
      if (r >= n - 1) std::swap(home, away);
      // The first team scores more: the model has something to find.
      league.matches.push_back(
          {home, away, next(home == 0 ? 5 : 3), next(away == 0 ? 5 : 3), r + 1});
    }
  }
  return league;
}

std::vector<OddsSeason> MadeSeasons() {
  const std::vector<std::string> a = {"a1", "a2", "a3", "a4", "a5", "a6"};
  const std::vector<std::string> b = {"b1", "b2", "b3", "b4"};
  return {{2001, {MadeLeague("A", a, 7), MadeLeague("B", b, 11)}},
          {2002, {MadeLeague("A", a, 13), MadeLeague("B", b, 17)}}};
}

TEST(RunOddsBacktest, LaterRoundsChangeNoEarlierForecast) {
  const std::vector<OddsSeason> seasons = MadeSeasons();
  const BacktestReport sane = RunOddsBacktest(seasons);
  // From the first match of round 4 of 2002 on, absurd scores in both leagues.
  std::vector<OddsSeason> absurd = seasons;
  for (OddsLeague& league : absurd[1].leagues) {
    for (OddsMatch& m : league.matches) {
      if (m.round >= 4) m = {m.home, m.away, 35, 0, m.round};
    }
  }
  const BacktestReport changed = RunOddsBacktest(absurd);
  ASSERT_EQ(sane.forecasts.size(), changed.forecasts.size());
  int kept = 0, moved = 0;
  for (std::size_t i = 0; i < sane.forecasts.size(); ++i) {
    const BacktestForecast& x = sane.forecasts[i];
    const BacktestForecast& y = changed.forecasts[i];
    SCOPED_TRACE(testing::Message() << x.year << " league " << x.league << " round " << x.round);
    if (x.year == 2001 || x.round <= 4) {
      ++kept;
      EXPECT_EQ(x.model, y.model);
      EXPECT_EQ(x.league_shares, y.league_shares);
      EXPECT_EQ(x.all_shares, y.all_shares);
    } else {
      moved += x.model != y.model;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(moved, 0);  // the later forecasts did see the absurd rounds
}

TEST(RunOddsBacktest, FirstRoundsFallBackToTheSharesUntilTheLeagueHasAsManyMatchesAsTeams) {
  const std::vector<OddsSeason> seasons = MadeSeasons();
  const BacktestReport report = RunOddsBacktest(seasons);
  for (const BacktestForecast& f : report.forecasts) {
    // 2001's league A has 3 matches a round and 6 teams: rounds 1 and 2 are too few.
    if (f.year == 2001 && f.league == 0) {
      EXPECT_EQ(f.fitted, f.round > 2) << f.round;
    }
    // 2002 learns from 2001 from its first round on.
    if (f.year == 2002) {
      EXPECT_TRUE(f.fitted);
    }
    if (!f.fitted) {
      EXPECT_EQ(f.model, f.league_shares);
    }
    EXPECT_NEAR(f.model[0] + f.model[1] + f.model[2], 1.0, 1e-12);
  }
  EXPECT_EQ(report.fitted + report.too_few + report.not_converged,
            static_cast<long>(report.forecasts.size()));
  // --from: only the later season is scored, still learnt from the first.
  const BacktestReport later = RunOddsBacktest(seasons, 2002);
  ASSERT_FALSE(later.forecasts.empty());
  EXPECT_EQ(later.forecasts.front().year, 2002);
  EXPECT_EQ(later.forecasts.front().model,
            report.forecasts[report.forecasts.size() - later.forecasts.size()].model);
}

TEST(RunOddsBacktest, AFitThatDoesNotConvergeGivesTheLeaguesSharesAndIsCounted) {
  OddsOptions options;
  options.fit.max_iterations = 1;  // no fit converges in one step
  const BacktestReport report = RunOddsBacktest(MadeSeasons(), 0, options);
  EXPECT_EQ(report.fitted, 0);
  EXPECT_GT(report.not_converged, 0);
  for (const BacktestForecast& f : report.forecasts) {
    EXPECT_FALSE(f.fitted);
    EXPECT_EQ(f.model, f.league_shares);
  }
}

TEST(ForecastScores, ClosedForms) {
  struct Case {
    Probabilities p;
    int home_goals, away_goals;
    double rps, log_loss, brier;
  };
  const Case cases[] = {
      {{1, 0, 0}, 2, 0, 0, 0, 0},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 1, 1, 1.0 / 9, std::log(3.0), 2.0 / 3},
      {{0.5, 0.3, 0.2}, 0, 1, (0.25 + 0.64) / 2, -std::log(0.2), 0.25 + 0.09 + 0.64},
      {{0, 1, 0}, 3, 1, 0.5, -std::log(1e-15), 2},  // a sure miss stays finite
  };
  for (const Case& c : cases) {
    ForecastScores s;
    s.Add(c.p, c.home_goals, c.away_goals);
    s.Add(c.p, c.home_goals, c.away_goals);
    const ForecastScores mean = s.Mean();
    EXPECT_EQ(mean.forecasts, 2);
    EXPECT_NEAR(mean.rps, c.rps, 1e-12);
    EXPECT_NEAR(mean.log_loss, c.log_loss, 1e-9);
    EXPECT_NEAR(mean.brier, c.brier, 1e-12);
  }
}

TEST(FitInput, EarlierSeasonsOfTheLeaguesClubsWithDecayingWeight) {
  std::vector<OddsSeason> seasons = {
      {1990, {{"X", {"p", "q"}, {"p", "q"}, {{0, 1, 1, 0, 1}}}}},
      {1996, {{"X", {"p", "q"}, {"p", "q"}, {{0, 1, 2, 0, 1}}}}},
      {1998, {{"Y", {"q", "r", "p"}, {"q", "r", "p"}, {{0, 1, 3, 0, 1}, {2, 0, 4, 0, 1}}}}},
      {1999, {{"Z", {"p", "q", "s"}, {"p", "q", "s"}, {{0, 1, 5, 0, 1}, {2, 0, 6, 0, 1}}}}},
  };
  // Undated, each season's one round is played on the same day of its year: a half-life of a
  // year halves the weight a season back.
  OddsOptions yearly;
  yearly.half_life_days = 365.25;
  const std::vector<ModelMatch> input = FitInput(seasons, 3, 0, 1, yearly);
  // 1998's q against r leaves out r; p-q of 1998 and 1996 with 1/2 and 1/8; 1990 is too old.
  struct Expected {
    int home, away, home_goals;
    double weight;
  };
  const Expected expected[] = {{0, 1, 4, 0.5}, {0, 1, 2, 0.125}, {0, 1, 5, 1.0}};
  ASSERT_EQ(input.size(), std::size(expected));
  for (std::size_t i = 0; i < input.size(); ++i) {
    EXPECT_EQ(input[i].home, expected[i].home);
    EXPECT_EQ(input[i].away, expected[i].away);
    EXPECT_EQ(input[i].home_goals, expected[i].home_goals);
    EXPECT_DOUBLE_EQ(input[i].weight, expected[i].weight);
  }
  // Shares count the league by its name over the seasons, one match more of each outcome.
  EXPECT_EQ(LeagueCounts(seasons, 1, 0, 1).total(), 2);
  EXPECT_EQ(LeagueCounts(seasons, 3, 0, 2).total(), 2);
  EXPECT_EQ(OutcomeCounts{}.Shares(), (Probabilities{1.0 / 3, 1.0 / 3, 1.0 / 3}));
  EXPECT_EQ((OutcomeCounts{{5, 1, 1}}.Shares()), (Probabilities{0.6, 0.2, 0.2}));
}

TEST(RunOddsBacktest, TheModelBeatsBothBaselinesOnTheBundledSeasons) {
  const SeasonArchive archive = LoadSeasonArchive(LS_FIXTURES "/examples/football");
  ASSERT_EQ(archive.seasons.size(), 3u);
  const BacktestReport r = RunOddsBacktest(OddsSeasonsOf(archive));
  EXPECT_GT(r.forecasts.size(), 10000u);
  EXPECT_EQ(r.not_converged, 0);
  EXPECT_LT(r.model.rps, r.league_shares.rps - 0.01);
  EXPECT_LT(r.model.rps, r.all_shares.rps - 0.01);
  EXPECT_LT(r.model.log_loss, std::min(r.league_shares.log_loss, r.all_shares.log_loss));
  EXPECT_LT(r.model.brier, std::min(r.league_shares.brier, r.all_shares.brier));
}

}  // namespace

namespace {

TEST(TuneOddsOptions, NeverReadsTheSeasonsItTunesFor) {
  const std::vector<std::string> a = {"a1", "a2", "a3", "a4", "a5", "a6"};
  std::vector<OddsSeason> seasons;
  for (int y = 2001; y <= 2005; ++y) {
    seasons.push_back({y, {MadeLeague("A", a, static_cast<std::uint32_t>(y))}});
  }
  TuningGrid grid;
  grid.half_life_days = {100, 800};
  grid.shrink = {2, 20};
  const SeasonTuning sane = TuneOddsOptions(seasons, 2004, {}, grid);
  EXPECT_EQ(sane.tuned_from, 2002);  // 2001 only learnt from
  EXPECT_EQ(sane.tuned_to, 2003);
  // The seasons tuned for and after made absurd: the choice stays.
  std::vector<OddsSeason> absurd = seasons;
  for (OddsSeason& s : absurd) {
    if (s.year < 2004) continue;
    for (OddsMatch& m : s.leagues[0].matches) m = {m.home, m.away, 40 * (m.home % 2), 0, m.round};
  }
  const SeasonTuning kept = TuneOddsOptions(absurd, 2004, {}, grid);
  EXPECT_EQ(kept.half_life_days, sane.half_life_days);
  EXPECT_EQ(kept.shrink, sane.shrink);
  EXPECT_EQ(kept.rps, sane.rps);
  // In the nested backtest, each scored season's parameters come from before it only.
  const BacktestReport tuned = RunTunedOddsBacktest(seasons, 2004, {}, grid);
  const BacktestReport tuned_absurd = RunTunedOddsBacktest(absurd, 2004, {}, grid);
  ASSERT_EQ(tuned.tuning.size(), 2u);
  EXPECT_EQ(tuned.tuning[0].half_life_days, sane.half_life_days);
  EXPECT_EQ(tuned_absurd.tuning[0].half_life_days, sane.half_life_days);
  EXPECT_EQ(tuned_absurd.tuning[0].shrink, sane.shrink);
  EXPECT_EQ(tuned.forecasts.size(), 2 * a.size() * (a.size() - 1));
  // No season before it to score: the defaults, said as such.
  EXPECT_EQ(TuneOddsOptions(seasons, 2002, {}, grid).tuned_from, 0);
}

// Hockey-like: many level scores at regulation, each played on; the home side wins 3 of 4.
TEST(FitGoalModel, TiesFactorAndOvertimeWinnerFromTheLeaguesTies) {
  std::vector<ModelMatch> matches;
  for (int k = 0; k < 240; ++k) {
    const int home = k % 4, away = (k / 4 + 1 + k % 4) % 4;
    if (home == away) continue;
    const bool tie = k % 3 == 0;
    const int goals = 2 + k % 3;
    matches.push_back({home, away, tie ? 3 : goals + 1, tie ? 3 : goals % 3, 1.0,
                       tie ? (k % 4 == 3 ? 2 : 1) : 0});
  }
  FitOptions plain;
  plain.fit_draws = false;
  const GoalFit without = FitGoalModel(4, matches, nullptr, plain);
  const GoalFit with = FitGoalModel(4, matches);
  ASSERT_TRUE(with.converged);
  EXPECT_GT(with.draw, 0.1);
  double ties = 0;
  for (const ModelMatch& m : matches) ties += m.home_goals == m.away_goals;
  const double share = ties / static_cast<double>(matches.size());
  // The ties' factor brings the forecast ties nearer what the league had.
  const ScoreForecast f = ForecastMatch(with, 0, 1);
  const ScoreForecast f0 = ForecastMatch(without, 0, 1);
  EXPECT_LT(std::abs(f.draw - share), std::abs(f0.draw - share));
  EXPECT_DOUBLE_EQ(f.overtime_share, 1.0);
  EXPECT_GT(f.overtime_home, 0.5);
  const ScoreMarkets m = MarketsOf(f);
  EXPECT_NEAR(m.final_home + m.final_away, 1.0, 1e-12);
  EXPECT_NEAR(m.final_home, f.home_win + f.draw * f.overtime_home, 1e-12);
}

}  // namespace

namespace {

// League A's forecast for its last season's first two clubs, after half its matches: the fit
// on its input with the newcomers' priors, blended with the ratings.
ScoreForecast LastSeasonForecast(const std::vector<OddsSeason>& seasons) {
  const std::size_t s = seasons.size() - 1;
  const std::size_t played = seasons[s].leagues[0].matches.size() / 2;
  const int teams = static_cast<int>(seasons[s].leagues[0].keys.size());
  const GoalFit fit =
      FitGoalModel(teams, FitInput(seasons, s, 0, played), nullptr, FitOptionsFor(seasons, s, 0));
  ScoreForecast f = ForecastMatch(fit, 0, 1);
  EXPECT_TRUE(BlendRatings(f, RatingsBefore(seasons, s, 0, played), seasons[s].leagues[0], 0, 1));
  return f;
}

}  // namespace

// odds reads only the season files from FirstYearForecastReads on: nothing before it may
// change a forecast, and the first of them must (the next season's newcomers are found by it).
TEST(FirstYearForecastReads, NothingBeforeItChangesAForecast) {
  // Thirty seasons of six clubs out of nine, two of them new each season.
  std::vector<OddsSeason> seasons;
  for (int y = 1990; y < 2020; ++y) {
    std::vector<std::string> keys;
    for (int k = 0; k < 6; ++k) keys.push_back("c" + std::to_string((y + 2 * k) % 9));
    seasons.push_back({y, {MadeLeague("A", keys, static_cast<std::uint32_t>(y))}});
  }
  const int first = FirstYearForecastReads(2019);
  const ScoreForecast sane = LastSeasonForecast(seasons);
  const auto made_absurd = [&](int from, int to) {
    std::vector<OddsSeason> absurd = seasons;
    for (OddsSeason& s : absurd) {
      if (s.year < from || s.year > to) continue;
      for (OddsMatch& m : s.leagues[0].matches) m = {m.home, m.away, 9 * (m.home % 2), 0, m.round};
    }
    return LastSeasonForecast(absurd);
  };
  const ScoreForecast before = made_absurd(1990, first - 1);
  EXPECT_EQ(before.home_win, sane.home_win);
  EXPECT_EQ(before.draw, sane.draw);
  EXPECT_EQ(before.home_goals, sane.home_goals);
  // Removed altogether, the same.
  const std::vector<OddsSeason> cut(seasons.end() - (2019 - first + 1), seasons.end());
  ASSERT_EQ(cut.front().year, first);
  EXPECT_EQ(LastSeasonForecast(cut).home_win, sane.home_win);
  // Without the first, the season after it has no newcomers to learn from.
  const std::vector<OddsSeason> shorter(cut.begin() + 1, cut.end());
  EXPECT_NE(LastSeasonForecast(shorter).home_win, sane.home_win);
}
