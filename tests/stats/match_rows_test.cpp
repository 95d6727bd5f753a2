/*
 * Checks that a season's results come out as one row per counted match, and that these rows agree
 * with the records counted separately in Stats. Both tests use the same two-league season text.
 * The first compares each field with a table, and the second adds the rows up per team and
 * compares the sums with the totals.
 */
#include "stats/match_rows.h"

#include <gtest/gtest.h>

#include "support/counted_season.h"

namespace {

// Rounds by their line's prefix, two separators in a row (no match), both marks of the extra
// goal, a score character past 9, and the end marker before a round still to come.
const std::string kSeason = CrLf({
    "L Liga",
    "a Lipa",
    "b Javor",
    "c Dub",
    "01aB22Ab31",
    "\xC4\xC4\xC4\xC4",
    "\xC4\xC4\xC4\xC4",
    "2xAB31",
    "03ca0A.",
    "04ab90",
    "",
    "M Druha",
    "k Klen",
    "l Lesy",
    "01kl12",
});

TEST(MatchRows, OneRowPerCountedMatchWithItsRoundAndBothScores) {
  CountedSeason season(kSeason, "2005");
  const std::vector<MatchRow> rows = SeasonMatchRows(season.s());
  struct Expected {
    int league;
    const char* round;
    // Scores are the figures as written, while goals include the extra goal of the side marked in
    // upper case. "aB22" has score 2-2 and goals 2-3, and its outcome follows the score: a draw.
    // order runs on across rounds and separators, and starts again at 1 in each league.
    int order, home, away, home_goals, away_goals, home_score, away_score;
    bool extra;
    Outcome outcome;
  };
  const Expected expected[] = {
      {1, "01", 1, 1, 2, 2, 3, 2, 2, true, Outcome::kDraw},
      {1, "01", 2, 1, 2, 4, 1, 3, 1, true, Outcome::kWin},
      {1, "2x", 3, 1, 2, 3, 1, 3, 1, false, Outcome::kWin},  // both marked: nothing added
      {1, "03", 4, 3, 1, 0, 10, 0, 10, false, Outcome::kLoss},
      {2, "01", 1, 1, 2, 1, 2, 1, 2, false, Outcome::kLoss},
  };
  // The loop indexes expected by the rows found, so a surplus row would read past the end of the
  // table.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MatchRow& r = rows[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.year, 2005);
    EXPECT_EQ(r.league, e.league);
    EXPECT_EQ(r.round, e.round);
    EXPECT_EQ(r.order, e.order);
    EXPECT_EQ(r.home, e.home);
    EXPECT_EQ(r.away, e.away);
    EXPECT_EQ(r.home_goals, e.home_goals);
    EXPECT_EQ(r.away_goals, e.away_goals);
    EXPECT_EQ(r.home_score, e.home_score);
    EXPECT_EQ(r.away_score, e.away_score);
    EXPECT_EQ(r.extra, e.extra);
    EXPECT_EQ(r.home_outcome, e.outcome);
  }
}

// For Lipa in the first league the rows are 2-3, 4-1 and 3-1 in goals: 3 played, 2 won, 1 drawn, 9
// goals for and 5 against.
TEST(MatchRows, SumsPerTeamAreTheRecords) {
  CountedSeason season(kSeason, "2005");
  for (int l = 1; l <= season.s().LeagueCount; ++l) {
    // Team numbers start at 1, hence the extra slot; slot 0 stays empty. The sums are fresh for
    // each league because its teams are numbered from 1 again.
    std::array<GroupStats, kMaxTeams + 1> sums{};
    for (const MatchRow& r : LeagueMatchRows(season.s(), l)) {
      // Each row counts twice, once for either side, with goals and outcome swapped for the away
      // team.
      for (const bool home : {true, false}) {
        GroupStats& g = sums[static_cast<std::size_t>(home ? r.home : r.away)];
        const Outcome outcome = home ? r.home_outcome : Reversed(r.home_outcome);
        ++g.Played;
        g.Won += outcome == Outcome::kWin;
        g.Drawn += outcome == Outcome::kDraw;
        g.Lost += outcome == Outcome::kLoss;
        g.GoalsFor += home ? r.home_goals : r.away_goals;
        g.GoalsAgainst += home ? r.away_goals : r.home_goals;
      }
    }
    for (int t = 1; t <= season.s().TeamCount[l]; ++t) {
      const GroupStats& want = season.s().Stats[l][t].Total;
      SCOPED_TRACE(std::to_string(l) + "/" + std::to_string(t));
      EXPECT_EQ(sums[t].Played, want.Played);
      EXPECT_EQ(sums[t].Won, want.Won);
      EXPECT_EQ(sums[t].Drawn, want.Drawn);
      EXPECT_EQ(sums[t].GoalsFor, want.GoalsFor);
      EXPECT_EQ(sums[t].GoalsAgainst, want.GoalsAgainst);
    }
  }
}

}  // namespace
