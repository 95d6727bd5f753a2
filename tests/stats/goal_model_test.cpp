#include "stats/goal_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// The hand-made league of goal_model_reference.py: a double round of four teams, and a few
// earlier matches with less weight.
const std::vector<ModelMatch> kLeague = {
    {0, 1, 2, 1, 1},   {0, 2, 3, 0, 1},   {0, 3, 1, 1, 1},   {1, 0, 0, 0, 1},
    {1, 2, 2, 2, 1},   {1, 3, 1, 0, 1},   {2, 0, 0, 1, 1},   {2, 1, 1, 3, 1},
    {2, 3, 0, 0, 1},   {3, 0, 2, 4, 1},   {3, 1, 0, 1, 1},   {3, 2, 1, 1, 1},
    {0, 1, 1, 0, 0.5}, {2, 3, 3, 2, 0.5}, {1, 0, 2, 1, 0.5}, {3, 2, 0, 2, 0.25},
};

TEST(FitGoalModel, ProbabilitiesEqualTheReferenceFit) {
  // Printed by tests/stats/goal_model_reference.py (rho -0.1666019242).
  struct Row {
    int home, away;
    double home_win, draw, away_win, nil_nil, one_one;
  };
  const Row rows[] = {
      {0, 1, 0.392654622, 0.332840163, 0.274505215, 0.132913994, 0.154622576},
      {0, 2, 0.588547501, 0.260949856, 0.150502642, 0.087948841, 0.124690661},
      {0, 3, 0.575568570, 0.277783855, 0.146647575, 0.107961073, 0.129937683},
      {1, 0, 0.272286963, 0.332490416, 0.395222621, 0.132774328, 0.154460100},
      {1, 2, 0.502800889, 0.302008947, 0.195190163, 0.114565505, 0.142025433},
      {1, 3, 0.492525806, 0.319161543, 0.188312651, 0.137927122, 0.144457062},
      {2, 0, 0.148831474, 0.259822878, 0.591345647, 0.087569011, 0.124152153},
      {2, 1, 0.193308134, 0.301155076, 0.505536790, 0.114241593, 0.141623884},
      {2, 3, 0.343146435, 0.326281196, 0.330572369, 0.120324672, 0.154253949},
      {3, 0, 0.145078823, 0.276660339, 0.578260838, 0.107524417, 0.129412141},
      {3, 1, 0.186555237, 0.318306137, 0.495138626, 0.137557454, 0.144069893},
      {3, 2, 0.328094926, 0.326237447, 0.345667627, 0.120308538, 0.154233265},
  };
  // The script's shrinkage, whatever the defaults are tuned to, and its model: no ties' factor.
  FitOptions script;
  script.shrink = 6.0;
  script.rho_shrink = 3.0;
  script.fit_draws = false;
  script.total_shrink = -1;
  const GoalFit fit = FitGoalModel(4, kLeague, nullptr, script);
  ASSERT_TRUE(fit.converged);
  EXPECT_NEAR(fit.rho, -0.1666019242, 1e-7);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.home << "-" << row.away);
    const ScoreForecast f = ForecastMatch(fit, row.home, row.away);
    ASSERT_TRUE(f.valid);
    EXPECT_NEAR(f.home_win, row.home_win, 1e-7);
    EXPECT_NEAR(f.draw, row.draw, 1e-7);
    EXPECT_NEAR(f.away_win, row.away_win, 1e-7);
    EXPECT_NEAR(f.At(0, 0), row.nil_nil, 1e-7);
    EXPECT_NEAR(f.At(1, 1), row.one_one, 1e-7);
    EXPECT_NEAR(f.home_win + f.draw + f.away_win, 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(f.grid.begin(), f.grid.end(), 0.0), 1.0, 1e-12);
  }
}

// The start may change only the number of steps, never the result. One extra match moves the fit a
// little, so the earlier fit is a close starting point.
TEST(FitGoalModel, AWarmStartEndsAtTheSameFitInFewerSteps) {
  const GoalFit cold = FitGoalModel(4, kLeague);
  std::vector<ModelMatch> more = kLeague;
  more.push_back({0, 1, 1, 1, 1});
  const GoalFit from_scratch = FitGoalModel(4, more);
  const GoalFit warm = FitGoalModel(4, more, &cold);
  ASSERT_TRUE(warm.converged);
  // Guards the reason for a warm start: if the start were ignored, both counts would be equal.
  EXPECT_LT(warm.iterations, from_scratch.iterations);
  EXPECT_NEAR(warm.rho, from_scratch.rho, 1e-9);
  for (int t = 0; t < 4; ++t) {
    EXPECT_NEAR(warm.attack[t], from_scratch.attack[t], 1e-9);
    EXPECT_NEAR(warm.defence[t], from_scratch.defence[t], 1e-9);
  }
  // A start of another league's size is no start.
  const GoalFit other = FitGoalModel(3, {{0, 1, 1, 0, 1}});
  // That fit has values for three teams while four are needed. The same number of steps as from
  // scratch shows that it was left out entirely.
  EXPECT_EQ(FitGoalModel(4, more, &other).iterations, from_scratch.iterations);
}

// With three teams the valid numbers are 0 to 2. Convergence is not required here, since some
// cases leave nothing to fit.
TEST(FitGoalModel, HostileMatchesGiveNoNaN) {
  struct Case {
    const char* what;
    std::vector<ModelMatch> matches;
  };
  const Case cases[] = {
      {"no match", {}},
      {"teams out of range, a team against itself, bad weights",
       {{-1, 1, 1, 0, 1},
        {0, 9, 1, 0, 1},
        {2, 2, 1, 0, 1},
        {0, 1, 1, 0, -1},
        {0, 1, 1, 0, std::nan("")},
        {0, 1, -3, 0, 1}}},
      {"goals of a character that is no score", {{0, 1, 255, 0, 1}, {1, 2, 256, 255, 1}}},
      {"only nil-nils", {{0, 1, 0, 0, 1}, {1, 2, 0, 0, 1}, {2, 0, 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GoalFit fit = FitGoalModel(3, c.matches);
    for (int h = 0; h < 3; ++h) {
      // Also pairs each team with itself, which no real match does.
      for (int a = 0; a < 3; ++a) {
        const ScoreForecast f = ForecastMatch(fit, h, a);
        // Refusing to forecast is an acceptable answer; only a forecast that claims to be valid is
        // held to the sums below.
        if (!f.valid) continue;
        EXPECT_TRUE(std::isfinite(f.home_win) && std::isfinite(f.draw) &&
                    std::isfinite(f.away_win));
        EXPECT_NEAR(f.home_win + f.draw + f.away_win, 1.0, 1e-9);
      }
    }
  }
  // Teams the fit does not know give no forecast.
  EXPECT_FALSE(ForecastMatch(FitGoalModel(3, {}), 0, 3).valid);
  // 3 is the first number past the last team and -1 the last before the first, so both ends of the
  // range are covered.
  EXPECT_FALSE(ForecastMatch(FitGoalModel(3, {}), -1, 0).valid);
}

// Team 0's matches are all 4-3 or 3-4: many goals, no more wins than losses. Drawing totals in
// harder shrinks its attack minus defence (goals both ways), not its attack plus defence.
TEST(FitGoalModel, TotalsAreDrawnInApartFromWhoOutscoresWhom) {
  std::vector<ModelMatch> matches;
  for (int k = 0; k < 60; ++k) {
    const int other = 1 + k % 3, home = k % 2 == 0 ? 0 : other, away = home == 0 ? other : 0;
    const bool first_wins = (k / 2) % 2 == 0;
    if (home == 0 || away == 0) {
      matches.push_back({home, away, first_wins ? 4 : 3, first_wins ? 3 : 4, 1.0});
    }
    matches.push_back({1 + k % 3, 1 + (k + 1) % 3, k % 2, (k / 3) % 2, 1.0});
  }
  FitOptions same, apart;
  same.total_shrink = -1;
  apart.total_shrink = 200;
  same.fit_draws = apart.fit_draws = false;
  const GoalFit a = FitGoalModel(4, matches, nullptr, same);
  const GoalFit b = FitGoalModel(4, matches, nullptr, apart);
  ASSERT_TRUE(a.converged && b.converged);
  EXPECT_LT(std::abs(b.attack[0] - b.defence[0]), 0.5 * std::abs(a.attack[0] - a.defence[0]));
  EXPECT_NEAR(b.attack[0] + b.defence[0], a.attack[0] + a.defence[0], 0.1);
}

// Three seasons of the league at 2-1 to the home side, then a season in which the away side
// wins 2-1 as often as the home side: that season's own home advantage falls, and only where
// the fit is asked to read one; it moves goals from the home side to the away side.
TEST(FitGoalModel, TheCurrentSeasonsHomeAdvantageDepartsFromTheEarlierSeasons) {
  std::vector<ModelMatch> matches;
  for (int season = 0; season < 4; ++season) {
    for (int h = 0; h < 4; ++h) {
      for (int a = 0; a < 4; ++a) {
        if (h == a) continue;
        const bool away_wins = season == 3 && (h + a) % 2 == 1;
        matches.push_back({h, a, away_wins ? 1 : 2, away_wins ? 2 : 1, 1.0, 0, season == 3});
      }
    }
  }
  FitOptions none;
  none.home_now_shrink = 0;
  const GoalFit with = FitGoalModel(4, matches), without = FitGoalModel(4, matches, nullptr, none);
  ASSERT_TRUE(with.converged && without.converged);
  EXPECT_EQ(without.home_now, 0.0);
  EXPECT_LT(with.home_now, -0.1);
  EXPECT_GT(with.home, without.home);  // the earlier seasons' own, no longer averaged down
  const ScoreForecast now = ForecastMatch(with, 0, 1), before = ForecastMatch(without, 0, 1);
  EXPECT_LT(now.home_win, before.home_win);
  EXPECT_LT(now.home_goals, before.home_goals);
  EXPECT_GT(now.away_goals, before.away_goals);
}

}  // namespace
