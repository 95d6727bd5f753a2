/*
 * Checks which points rule applies to a league in a given year, then the tables computed under
 * such rules. The first test asks for rule and source by league name, year and sport. The second
 * loads one four-team season and computes its standings under different rules, venues and round
 * limits, comparing each as text.
 */
#include "stats/standings.h"

#include <gtest/gtest.h>

#include "stats/points_era.h"
#include "support/counted_season.h"

namespace {

TEST(PointsEra, EachLeagueByItsRuleOfTheTime) {
  // The year is the one a season ends in: 1981 means 1980/81, so ENG still gets 2-1-0, while 1982
  // gets 3-1-0.
  struct Case {
    const char* league;
    int year;
    char sport;
    // A fourth number is part of the rule even when it is zero: 2-1-0-0 and 2-1-0 are different
    // expectations.
    const char* rule;
    const char* source;
  } cases[] = {
      {"ENG Premier", 1981, 'F', "2-1-0", "ENG until 1980/81"},
      {"ENG Champ.", 1982, 'F', "3-1-0", "ENG from 1981/82"},
      {"GER 1.Liga", 1995, 'F', "2-1-0", "GER until 1994/95"},
      {"GER 1.Liga", 1996, 'F', "3-1-0", "GER from 1995/96"},
      {"ITA Serie A", 1995, 'F', "3-1-0", "ITA from 1994/95"},
      {"ESP La Liga", 1995, 'F', "2-1-0", "ESP until 1994/95"},
      {"FRA Ligue 1", 1995, 'F', "3-1-0", "FRA from 1994/95"},
      {"NED Erediv.", 1996, 'F', "3-1-0", "NED from 1995/96"},
      {"POR Primeira", 1995, 'F', "2-1-0", "POR until 1994/95"},
      {"AUT 1.Liga", 2024, 'F', "3-1-0", "AUT from 1995/96"},
      {"Liga", 1990, 'F', "2-1-0", "every league until 1994/95"},
      {"Liga", 2005, 'F', "3-1-0", "every league from 1995/96"},
      {"NHL East", 1983, 'H', "2-1-0", "NHL until 1982/83"},
      {"NHL West", 1990, 'H', "2-1-0-0", "NHL from 1983/84"},
      {"NHL", 2016, 'H', "2-1-0-1", "NHL from 1999/00"},
      {"Extraliga", 2016, 'H', "2-1-0", "the program's own for a league not in the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.league) + " " + std::to_string(c.year));
    EXPECT_EQ(PointsRuleText(EraPointsRule(c.league, c.year, c.sport)), c.rule);
    EXPECT_EQ(EraSource(c.league, c.year, c.sport), c.source);
    // A rule passed in explicitly must win over the era's, which shows in the rows whose own rule
    // is not 3-1-0.
    const PointsRule fixed{3, 1, 0};
    EXPECT_EQ(PointsRuleText(RuleForSeason(fixed, c.league, c.year, c.sport)), "3-1-0");
  }
}

// Writes one line per row in the order received, so a single string comparison checks ranking and
// numbers together. Played, won, drawn, lost and overtime lost are joined by dashes, then come
// goals and points.
std::string Table(const std::vector<StandingRow>& rows) {
  std::string out;
  for (const StandingRow& r : rows) {
    out += std::to_string(r.position) + ":" + std::to_string(r.team) + " " +
           std::to_string(r.played) + "-" + std::to_string(r.won) + "-" + std::to_string(r.drawn) +
           "-" + std::to_string(r.lost) + "-" + std::to_string(r.overtime_lost) + " " +
           std::to_string(r.goals_for) + ":" + std::to_string(r.goals_against) + " " +
           std::to_string(r.points) + "\n";
  }
  return out;
}

// Round 1: Lipa beat Javor, Dub drew Buk; round 2: Buk beat Lipa 5-0, Javor and Dub level
// after regulation, Dub (upper case) won in overtime.
TEST(Standings, ByRuleVenueAndRound) {
  // The upper-case C adds a goal to Dub's 1-1, so the match counts 1:2. Dub's goals are therefore
  // 2+2 for and 2+1 against, 4:3, even where the rule calls it a draw.
  CountedSeason season(
      CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Buk", "01ab10cd22", "02da50bC11"}));
  struct Case {
    const char* what;
    // The last value limits the rounds: 0 takes both, 1 stops after the first.
    StandingsChoice choice;
    // Teams without a counted match keep a row of zeros, and equal points need a further order:
    // with 4 points each, Buk's 7:2 stands above Dub's 4:3.
    const char* table;
  } cases[] = {
      {"the program's rule: overtime is a draw",
       {PointsRule{}, Venue::kAll, 0},
       "1:4 2-1-1-0-0 7:2 3\n2:3 2-0-2-0-0 4:3 2\n3:1 2-1-0-1-0 1:5 2\n4:2 2-0-1-1-0 1:3 1\n"},
      {"three a win, overtime lost for a point",
       {PointsRule{3, 1, 0, false, true, 1}, Venue::kAll, 0},
       "1:4 2-1-1-0-0 7:2 4\n2:3 2-1-1-0-0 4:3 4\n3:1 2-1-0-1-0 1:5 3\n4:2 2-0-0-1-1 1:3 1\n"},
      {"at home",
       {PointsRule{3, 1, 0}, Venue::kHome, 0},
       "1:4 1-1-0-0-0 5:0 3\n2:1 1-1-0-0-0 1:0 3\n3:3 1-0-1-0-0 2:2 1\n4:2 1-0-1-0-0 1:2 1\n"},
      {"away, after round 1",
       {PointsRule{3, 1, 0}, Venue::kAway, 1},
       "1:4 1-0-1-0-0 2:2 1\n2:3 0-0-0-0-0 0:0 0\n3:1 0-0-0-0-0 0:0 0\n4:2 1-0-0-1-0 0:1 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Table(ComputeStandings(season.s(), 1, c.choice)), c.table);
  }
  EXPECT_EQ(RoundCount(LeagueMatchRows(season.s(), 1)), 2);
}

}  // namespace
