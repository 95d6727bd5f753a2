#include "stats/score_markets.h"

#include <gtest/gtest.h>

namespace {

// A hand-made 4x4 grid (home goals down): every market is a sum over its cells.
ScoreForecast HandGrid() {
  ScoreForecast f;
  f.size = 4;
  f.grid = {
      0.08, 0.06, 0.03, 0.01,  // 0-0 0-1 0-2 0-3
      0.12, 0.10, 0.05, 0.02,  // 1-x
      0.10, 0.09, 0.06, 0.02,  // 2-x
      0.12, 0.07, 0.05, 0.02,  // 3-x
  };
  for (int h = 0; h < 4; ++h) {
    for (int a = 0; a < 4; ++a) (h > a ? f.home_win : h == a ? f.draw : f.away_win) += f.At(h, a);
  }
  f.valid = true;
  return f;
}

TEST(MarketsOf, EveryMarketIsTheSumOfItsCells) {
  const ScoreForecast f = HandGrid();
  const ScoreMarkets m = MarketsOf(f);
  ASSERT_EQ(m.over_under.size(), 6u);
  // Totals 0: .08; 1: .18; 2: .23; 3: .27; 4: .15; 5: .07; 6: .02.
  const double under[] = {0.08, 0.26, 0.49, 0.76, 0.91, 0.98};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_DOUBLE_EQ(m.over_under[k].line, k + 0.5);
    EXPECT_NEAR(m.over_under[k].under, under[k], 1e-12) << k;
    EXPECT_NEAR(m.over_under[k].over, 1 - under[k], 1e-12) << k;
  }
  EXPECT_NEAR(m.not_both_score, 0.08 + 0.06 + 0.03 + 0.01 + 0.12 + 0.10 + 0.12, 1e-12);
  EXPECT_NEAR(m.both_score + m.not_both_score, 1.0, 1e-12);
  EXPECT_NEAR(f.home_win, 0.12 + 0.10 + 0.09 + 0.12 + 0.07 + 0.05, 1e-12);
  EXPECT_NEAR(f.draw, 0.08 + 0.10 + 0.06 + 0.02, 1e-12);
  EXPECT_NEAR(m.home_or_draw, 0.55 + 0.26, 1e-12);
  EXPECT_NEAR(m.draw_or_away, 0.26 + 0.19, 1e-12);
  EXPECT_NEAR(m.home_or_away, 0.55 + 0.19, 1e-12);
  EXPECT_NEAR(m.draw_no_bet_home.FairOdds(), 1 + 0.19 / 0.55, 1e-12);
  EXPECT_NEAR(m.draw_no_bet_away.FairOdds(), 1 + 0.55 / 0.19, 1e-12);
  // Home wins by two or more: 2-0 .10, 3-0 .12, 3-1 .07; by exactly one: .12 + .09 + .05.
  struct Case {
    double line, win, push, lose;
  } cases[] = {
      {-1.5, 0.29, 0, 0.71},
      {-1.0, 0.29, 0.26, 0.45},
      {-1.25, 0.29, 0.13, 0.58},               // half on -1 (push .26), half on -1.5 (lost)
      {-0.75, (0.55 + 0.29) / 2, 0.13, 0.45},  // half on -0.5, half on -1
      {0.0, 0.55, 0.26, 0.19},
      {0.25, (0.55 + 0.81) / 2, 0.13, 0.19},  // half on 0, half on +0.5
      {3.5, 1.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const BetChances b = HandicapChances(f, c.line);
    EXPECT_NEAR(b.win, c.win, 1e-12);
    EXPECT_NEAR(b.push, c.push, 1e-12);
    EXPECT_NEAR(b.lose, c.lose, 1e-12);
  }
  // A bet at its fair odds neither wins nor loses on average, the push returning the stake.
  const BetChances quarter = HandicapChances(f, -0.75);
  const double odds = quarter.FairOdds();
  EXPECT_NEAR(quarter.win * (odds - 1) - quarter.lose, 0.0, 1e-12);
  // The likeliest ten, ties in grid order: .12 (1-0) before .12 (3-0).
  ASSERT_EQ(m.likeliest.size(), 10u);
  EXPECT_EQ(m.likeliest[0].home, 1);
  EXPECT_EQ(m.likeliest[0].away, 0);
  EXPECT_EQ(m.likeliest[1].home, 3);
  EXPECT_NEAR(m.likeliest[9].p, 0.05, 1e-12);
  // Football: a draw stays a draw.
  EXPECT_DOUBLE_EQ(m.final_tie, f.draw);
}

TEST(MarketsOf, TiesPlayedOnSumWithTheRegulationChancesToOne) {
  ScoreForecast f = HandGrid();
  f.overtime_share = 1.0;
  f.overtime_home = 0.6;
  const ScoreMarkets m = MarketsOf(f);
  EXPECT_NEAR(m.final_home, f.home_win + 0.6 * f.draw, 1e-12);
  EXPECT_NEAR(m.final_away, f.away_win + 0.4 * f.draw, 1e-12);
  EXPECT_NEAR(m.final_tie, 0.0, 1e-12);
  EXPECT_NEAR(m.final_home + m.final_tie + m.final_away, 1.0, 1e-12);
  EXPECT_TRUE(MarketsOf(ScoreForecast{}).over_under.empty());
}

}  // namespace
