#include "stats/club_ratings.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "stats/goal_model.h"

namespace {

TEST(FitCurve, FindsTheCurveTheOutcomesWereDrawnFrom) {
  const std::array<double, 3> truth = {-1.1, 0.2, 0.5};
  std::vector<std::pair<double, int>> history;
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = static_cast<std::uint32_t>(std::uint64_t{state} * 48271 % 2147483647);
    const double x = (i % 41 - 20) / 8.0;
    const double u = (state % 1000000) / 1e6;
    const std::array<double, 3> p = CurveChances(truth, x);
    history.emplace_back(x, u < p[0] ? 0 : u < p[0] + p[1] ? 1 : 2);
  }
  const std::array<double, 3> fit = FitCurve(history, history.size(), {-1.0, 0.18, 0.4});
  EXPECT_NEAR(fit[0], truth[0], 0.05);
  EXPECT_NEAR(fit[1], truth[1], 0.05);
  EXPECT_NEAR(fit[2], truth[2], 0.03);
  const std::array<double, 3> p = CurveChances(fit, 0.7);
  EXPECT_NEAR(p[0] + p[1] + p[2], 1.0, 1e-12);
  EXPECT_GT(p[1], 0.0);
}

TEST(ClubRatings, SpeakAfterTheirSeasonsMoveByResultsAndStartNewcomersLow) {
  OddsLeague league{"L", {"a", "b", "c"}, {"a", "b", "c"}, {}};
  for (int k = 0; k < 30; ++k) {
    league.matches.push_back({k % 3, (k + 1) % 3, k % 3 == 0 ? 3 : 1, 1, k / 3 + 1});
  }
  OddsLeague promoted = league;
  promoted.keys[2] = promoted.names[2] = "d";
  const std::vector<OddsSeason> seasons = {{2001, {league}}, {2002, {league}}, {2003, {promoted}}};
  RatingOptions options;
  ClubRatings ratings(options);
  std::array<double, 3> p{};
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    ratings.StartSeason(seasons, s);
    // Silent in a league's first season: nothing walked yet to fit the curve on.
    EXPECT_EQ(ratings.Forecast(seasons[s].leagues[0], 0, 1, p),
              s >= static_cast<std::size_t>(options.seasons_before))
        << s;
    if (s < 2) {
      for (const OddsMatch& m : seasons[s].leagues[0].matches) ratings.Add(league, m);
    }
  }
  // a won every home match 3-1: it is the strongest; d, new, starts below b.
  std::array<double, 3> a_b{}, b_a{}, b_d{};
  ASSERT_TRUE(ratings.Forecast(promoted, 0, 1, a_b));
  ASSERT_TRUE(ratings.Forecast(promoted, 1, 0, b_a));
  ASSERT_TRUE(ratings.Forecast(promoted, 1, 2, b_d));
  EXPECT_GT(a_b[0], b_a[0]);
  EXPECT_GT(b_d[0], b_a[0]);
  EXPECT_NEAR(a_b[0] + a_b[1] + a_b[2], 1.0, 1e-12);
}

// A season in which the away side wins every match of c and d, both ways round: their ratings
// even out, the season's home points fall, so a at home to b (neither played) is less of a
// home win; the next season starts from the usual home points again.
TEST(ClubRatings, ASeasonsHomePointsMoveByItsResultsAndStartAfresh) {
  OddsLeague league{"L", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {}};
  for (int k = 0; k < 36; ++k) {
    league.matches.push_back({k % 4, (k + 1 + k / 4) % 4, k % 3, (k + 1) % 2, k / 4 + 1});
  }
  OddsLeague away_wins = league;
  away_wins.matches.clear();
  for (int k = 0; k < 40; ++k) away_wins.matches.push_back({2 + k % 2, 3 - k % 2, 0, 1, k + 1});
  const std::vector<OddsSeason> seasons = {{2001, {league}}, {2002, {away_wins}}, {2003, {league}}};
  ClubRatings ratings;
  ratings.StartSeason(seasons, 0);
  for (const OddsMatch& m : league.matches) ratings.Add(league, m);
  ratings.StartSeason(seasons, 1);
  std::array<double, 3> start{}, later{}, next{};
  ASSERT_TRUE(ratings.Forecast(away_wins, 0, 1, start));
  for (const OddsMatch& m : away_wins.matches) ratings.Add(away_wins, m);
  ASSERT_TRUE(ratings.Forecast(away_wins, 0, 1, later));
  EXPECT_LT(later[0], start[0] - 0.01);
  ratings.StartSeason(seasons, 2, nullptr, false);
  ASSERT_TRUE(ratings.Forecast(league, 0, 1, next));
  EXPECT_NEAR(next[0], start[0], 0.005);
}

TEST(ReweighGrid, TheOutcomesTakeTheNewChancesAndKeepTheirScoresShares) {
  ScoreForecast f;
  f.size = 2;
  f.grid = {0.3, 0.2, 0.4, 0.1};  // 0-0 0-1 1-0 1-1
  f.home_win = 0.4;
  f.draw = 0.4;
  f.away_win = 0.2;
  f.valid = true;
  ReweighGrid(f, {0.5, 0.3, 0.2});
  EXPECT_NEAR(f.home_win, 0.5, 1e-12);
  EXPECT_NEAR(f.draw, 0.3, 1e-12);
  EXPECT_NEAR(f.away_win, 0.2, 1e-12);
  EXPECT_NEAR(f.At(0, 0), 0.3 * 0.75, 1e-12);  // 0-0 was 3/4 of the draws
  EXPECT_NEAR(f.At(1, 1), 0.3 * 0.25, 1e-12);
  EXPECT_NEAR(f.home_goals, 0.5 + 0.3 * 0.25, 1e-12);
}

}  // namespace
