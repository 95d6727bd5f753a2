#include "stats/team_stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/counted_season.h"

namespace {

// Teams a, b, c of one league; `results` are the result lines.
std::string SeasonText(std::initializer_list<std::string_view> results) {
  std::string text = CrLf({"L Liga", "a Lipa", "b Javor", "c Dub"});
  for (std::string_view line : results) text += std::string(line) + "\r\n";
  return text;
}

struct Counters {
  int won, drawn, lost, goals_for, goals_against, played, points;
};

Counters Of(const GroupStats& g) {
  return {g.Won, g.Drawn, g.Lost, g.GoalsFor, g.GoalsAgainst, g.Played, g.Points};
}

bool operator==(const Counters& a, const Counters& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void PrintTo(const Counters& c, std::ostream* os) {
  *os << "{W" << c.won << " D" << c.drawn << " L" << c.lost << " GF" << c.goals_for << " GA"
      << c.goals_against << " P" << c.played << " Pts" << c.points << "}";
}

TEST(ComputeTeamStats, OneMatchGroupFromBothSides) {
  struct Case {
    const char* line;
    Counters home_of_a, away_of_b;
  };
  const Case cases[] = {
      {"01ab21", {1, 0, 0, 2, 1, 1, 2}, {0, 0, 1, 1, 2, 1, 0}},
      {"01aB22", {0, 1, 0, 2, 3, 1, 1}, {0, 1, 0, 3, 2, 1, 1}},  // extra goal for the away side
      {"01Ab22", {0, 1, 0, 3, 2, 1, 1}, {0, 1, 0, 2, 3, 1, 1}},
      {"01AB31", {1, 0, 0, 3, 1, 1, 2}, {0, 0, 1, 1, 3, 1, 0}},  // both marked: no extra goal
      {"01abZ9", {1, 0, 0, 35, 9, 1, 2}, {0, 0, 1, 9, 35, 1, 0}},
      {"01ab9A", {0, 0, 1, 9, 10, 1, 0}, {1, 0, 0, 10, 9, 1, 2}},
      {"01abz0", {1, 0, 0, 255, 0, 1, 2}, {0, 0, 1, 0, 255, 1, 0}},  // no score: 255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CountedSeason season(SeasonText({c.line}), PastMatchGroupRules{});
    const auto& stats = season.s().Stats[1];
    EXPECT_EQ(Of(stats[1].Home), c.home_of_a);
    EXPECT_EQ(Of(stats[2].Away), c.away_of_b);
    EXPECT_EQ(Of(stats[1].Away), (Counters{}));
    EXPECT_EQ(Of(stats[2].Home), (Counters{}));
    EXPECT_EQ(Of(stats[3].Total), (Counters{}));
  }
}

TEST(ComputeTeamStats, PlayedPointsAndTotals) {
  // a at home: 3 wins, 2 draws, 1 loss; away: 1 win, 1 loss.
  CountedSeason season(SeasonText({"01ab10ac20ab11ac00ab01ab30", "02ba01ca10"}));
  const TeamStats& a = season.s().Stats[1][1];
  EXPECT_EQ(Of(a.Home), (Counters{3, 2, 1, 7, 2, 6, 8}));
  EXPECT_EQ(Of(a.Away), (Counters{1, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(Of(a.Total), (Counters{4, 2, 2, 8, 3, 8, 10}));
}

TEST(ComputeTeamStats, CountersWrapModulo256) {
  // 130 home wins of 35 to 0: 4550 goals for (4550 mod 256 = 198), 260 points (4).
  std::string line = "01";
  std::string text = CrLf({"L Liga", "a Lipa", "b Javor"});
  for (int i = 1; i <= 130; ++i) {
    line += "abZ0";
    if (i % 19 == 0 || i == 130) {
      text += line + "\r\n";
      line = "02";
    }
  }
  CountedSeason season(text);
  const TeamStats& a = season.s().Stats[1][1];
  EXPECT_EQ(a.Home.Won, 130);
  EXPECT_EQ(a.Home.GoalsFor, 4550 % 256);
  EXPECT_EQ(a.Home.Points, 260 % 256);
  EXPECT_EQ(a.Total.Points, 260 % 256);
}

TEST(ComputeTeamStats, LargestGoalSumsOfALeagueStillWrapModulo256) {
  // 657 groups (a full league) of bytes that are no score (255 each), the home letter marked:
  // 657 x 256 goals for a at home, 657 x 255 against, far past what real scores reach.
  std::string text = CrLf({"L Liga", "a Lipa", "b Javor"});
  std::string line = "01";
  for (int i = 1; i <= 657; ++i) {
    line += "Ab!!";
    if (i % 19 == 0 || i == 657) {
      text += line + "\r\n";
      line = "02";
    }
  }
  CountedSeason season(text, PastMatchGroupRules{});
  EXPECT_EQ(Of(season.s().Stats[1][1].Home),
            (Counters{0, 657 % 256, 0, 657 * 256 % 256, 657 * 255 % 256, 657 % 256, 657 % 256}));
  EXPECT_EQ(Of(season.s().Stats[1][2].Away),
            (Counters{0, 657 % 256, 0, 657 * 255 % 256, 657 * 256 % 256, 657 % 256, 657 % 256}));
}

TEST(ComputeTeamStats, EndMarkerCutsTheCountAndSeparatorsAreSkipped) {
  struct Case {
    std::string name, text;
    int count, a_played, b_played, c_played = 0;
  };
  const std::string sep = "\xC4\xC4\xC4\xC4";
  const Case cases[] = {
      {"three groups, then the marker", SeasonText({"01ab21ba10ab00."}), 12, 3, 3},
      {"two groups, separator, marker", SeasonText({"01ab21ba10", sep, "02."}), 12, 2, 2},
      {"marker first", SeasonText({"01."}), 0, 0, 0},
      {"groups after the marker are loaded, not counted", SeasonText({"01ab21.", "02ba30"}), 4, 1,
       1},
      {"no marker keeps the count", SeasonText({"01ab21", sep, "02ba30"}), 12, 2, 2},
      // Not at a group's start, the "." is no marker: "c." reads as a group of c, its
      // missing score characters as no score (255).
      {"marker inside a group is none", SeasonText({"01ab21c."}), 6, 1, 1, 1},
      // Only one separator is skipped after a group; a second reads as a group of no team.
      {"two separators", SeasonText({"01ab21", sep, sep, "02ba30"}), 16, 2, 2},
      {"separator first", SeasonText({"01", sep, "02ba30"}), 8, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedSeason season(c.text, PastMatchGroupRules{});
    EXPECT_EQ(season.s().ResultCount[1], c.count);
    EXPECT_EQ(season.s().Stats[1][1].Total.Played, c.a_played);
    EXPECT_EQ(season.s().Stats[1][2].Total.Played, c.b_played);
    EXPECT_EQ(season.s().Stats[1][3].Total.Played, c.c_played);
  }
}

TEST(ComputeTeamStats, GroupOfAnUnknownLetterCountsOnlyForTheKnownSide) {
  const std::string text =
      SeasonText({"01ax31xa12xy55"}) + CrLf({"", "L Druha", "x Xeno", "01xx00"});
  CountedSeason season(text, PastMatchGroupRules{});
  const auto& stats = season.s().Stats;
  EXPECT_EQ(Of(stats[1][1].Home), (Counters{1, 0, 0, 3, 1, 1, 2}));
  EXPECT_EQ(Of(stats[1][1].Away), (Counters{1, 0, 0, 2, 1, 1, 2}));
  for (int t = 2; t <= 3; ++t) EXPECT_EQ(Of(stats[1][t].Total), (Counters{})) << t;
  EXPECT_EQ(Of(stats[2][1].Total), (Counters{0, 2, 0, 0, 0, 2, 2}));  // its own league only
}

TEST(ComputeTeamStats, LaterTeamOwnsASharedLetter) {
  CountedSeason season(CrLf({"L Liga", "a Prvy", "A Druhy", "01aa10"}));
  EXPECT_EQ(Of(season.s().Stats[1][1].Total), (Counters{}));
  EXPECT_EQ(Of(season.s().Stats[1][2].Total), (Counters{1, 0, 1, 1, 1, 2, 2}));
}

TEST(ComputeTeamStats, SecondRunGivesTheSameRecords) {
  CountedSeason season(SeasonText({"01ab21Ca00", "\xC4\xC4\xC4\xC4", "02bc13."}) +
                       CrLf({"", "L Druha", "x Xeno", "y Ypsi", "01xy22yx11"}));
  const auto before = season.s().Stats;
  const auto counts = season.s().ResultCount;
  season.s().Stats[2][2].Home.Won = 99;  // whatever is there is cleared first
  ComputeTeamStats(season.s());
  EXPECT_EQ(std::memcmp(&before, &season.s().Stats, sizeof before), 0);
  EXPECT_EQ(season.s().ResultCount, counts);
}

}  // namespace
