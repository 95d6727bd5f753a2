#include "screens/league_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_rows.h"
#include "support/loaded_season.h"

namespace {

struct Drawn {
  explicit Drawn(const std::string& text, int league = 1) : season(text) {
    shift = DrawLeagueTable(season.s(), season.console, league);
  }
  const TextConsole& console() const { return season.console; }
  // The screen row whose name columns hold `name` (after the letter or not), 0 when none does.
  int Row(std::string_view name) const {
    for (int r = 1; r <= 25; ++r) {
      const std::string names = Shown(console(), r, 1, 16);
      if (names.starts_with(name) || names.substr(2).starts_with(name)) return r;
    }
    return 0;
  }
  LoadedSeason season;
  int shift = 0;  // for the team detail
};

std::string LipaJavor(const std::vector<std::string>& groups) {
  return CrLf({"L Liga", "a Lipa", "b Javor"}) + ResultLines(groups);
}

TEST(LeagueTable, UnplayedLeagueFollowsTeamOrderWithKeyLettersPickedOut) {
  Drawn table(CrLf({"L Liga", "a Lipa", "b Javor", "d Dub", "o Bor Osk", "01."}));
  // Four rows centred: rows 12 to 15.
  const std::string numbers = " 0  0:0   0";
  const struct {
    int row;
    std::string text, colours;
  } rows[] = {
      {12, "Lipa            " + numbers,
       "777F" + std::string(23, '7')},                                  // lower-case a in the name
      {13, "B Javor         " + numbers, "FF" + std::string(25, '7')},  // no b in the name
      {14, "Dub             " + numbers, "F" + std::string(26, '7')},
      {15, "Bor Osk         " + numbers, "7777F" + std::string(22, '7')},  // upper case first
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Shown(table.console(), r.row, 1, 27), r.text) << r.row;
    EXPECT_EQ(Colours(table.console(), r.row, 1, 27), r.colours) << r.row;
    EXPECT_EQ(Shown(table.console(), r.row, 28, 80), std::string(53, ' ')) << r.row;
  }
  EXPECT_EQ(Shown(table.console(), 11), std::string(80, ' '));
  EXPECT_EQ(Shown(table.console(), 16), std::string(80, ' '));
  EXPECT_EQ(table.shift, 0);
}

TEST(LeagueTable, OrdersByRatingAndTiesGoToTheLowerTeamNumber) {
  const struct {
    const char* results;
    std::vector<std::string> order;
  } cases[] = {
      {"01ac10bd10", {"Javor", "Lipa", "Dub", "Rak"}},      // equal records: team 1 before team 2
      {"01ac50bd10", {"Lipa", "Javor", "Rak", "Dub"}},      // goal difference
      {"01ac10bd55cd00", {"Lipa", "Javor", "Rak", "Dub"}},  // points per match before goals
      {"01ac10", {"Lipa", "Javor", "Rak", "Dub"}},          // a win rates above not having played
  };
  for (const auto& c : cases) {
    Drawn table(CrLf({"L Liga", "b Javor", "a Lipa", "c Dub", "d Rak", c.results}));
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(table.Row(c.order[i]), 12 + static_cast<int>(i)) << c.results << " " << c.order[i];
    }
  }
}

TEST(LeagueTable, GoalsFrom100To109LoseTheirHundredsUnlessSomeoneReaches110) {
  // Lipa 104:107 in six matches: two wins, four losses (the newest four).
  const std::vector<std::string> lipa = {"abZ0", "abZ0", "abYZ", "ab0Z", "ab0Z", "ab02"};
  Drawn narrow(LipaJavor(lipa));
  const int row = narrow.Row("Lipa");
  EXPECT_EQ(narrow.shift, 0);
  EXPECT_EQ(Shown(narrow.console(), row, 17, 37), " 6 04:07 17 4  ######");
  EXPECT_EQ(Colours(narrow.console(), row, 17, 37), std::string(11, '7') + "4474EE4444");
  EXPECT_EQ(Shown(narrow.console(), narrow.Row("Javor"), 17, 24), " 6 07:04");

  std::vector<std::string> wide = lipa;
  for (const char* g : {"cdZ0", "cdZ0", "cdZ0", "cd50"}) wide.emplace_back(g);  // Dub: 110
  Drawn shifted(CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Rak"}) + ResultLines(wide));
  const int shifted_row = shifted.Row("Lipa");
  EXPECT_EQ(shifted.shift, 2);
  EXPECT_EQ(Shown(shifted.console(), shifted_row, 17, 39), " 6 104:107 17 4  ######");
  EXPECT_EQ(Colours(shifted.console(), shifted_row, 17, 39), std::string(13, '7') + "4474EE4444");
  EXPECT_EQ(Shown(shifted.console(), shifted.Row("Dub"), 17, 26), " 4 110:0  ");
}

TEST(LeagueTable, PointsBalance) {
  const struct {
    const char* outcomes;
    const char* balance;
  } cases[] = {
      {"WDLL", "13"},      // -12.5 rounds away from zero, no sign
      {"WWDL", "13"},      // 12.5
      {"WWWWDLLL", "+6"},  // 6.25
      {"WWWDLLLL", "-6"},  // -6.25
      {"WL", " 0"},       {"WWWW", "50"},
  };
  for (const auto& c : cases) {
    Drawn table(LipaJavor(Matches(c.outcomes)));
    EXPECT_EQ(Shown(table.console(), table.Row("Lipa"), 26, 27), c.balance) << c.outcomes;
  }
}

// Columns 28 to 30: the run colour's blank, the run character (or draw figure), the bar's sign.
TEST(LeagueTable, RunsDrawFiguresAndDeviationBar) {
  const struct {
    const char* outcomes;  // oldest first
    const char* text;
    const char* colours;
    bool hockey = false;
  } cases[] = {
      {"WLLWW", " 2 ", "EE7"},                 // newest W W L L W: unbeaten 2, winless 0
      {"WLDL", " 3 ", "447"},                  // newest L D L W: unbeaten 2, winless 3
      {"L", " 1 ", "447"},                     // a single loss: unbeaten 0, winless 1
      {"WWWWWWWWWWWWWWWWWWWW", " < ", "EE7"},  // 20 unbeaten
      {"LDDDDLLWWW", " 3+", "EEE"},            // gaps 1, 2, 3: a bar of three signs
      {"DDD", " A ", "427"},                   // every match drawn
      {"DDDDDWWL", " 6 ", "E27"},              // football, 5 draws in 8
      {"DDDDWWLL", " 5 ", "427"},              // 4 in 8
      {"DDDWWWLL", " 2 ", "447"},              // 3 in 8: the run character stays
      {"DDDWWWLL", " 3 ", "427", true},        // hockey shows 3 in 8
  };
  for (const auto& c : cases) {
    Drawn table(c.hockey ? LipaJavor(Matches(c.outcomes, "63", "44", "36"))
                         : LipaJavor(Matches(c.outcomes)));
    ASSERT_EQ(table.season.s().Sport, c.hockey ? 'H' : 'F');
    const int row = table.Row("Lipa");
    EXPECT_EQ(Shown(table.console(), row, 28, 30), c.text) << c.outcomes;
    EXPECT_EQ(Colours(table.console(), row, 28, 30), c.colours) << c.outcomes;
  }
}

TEST(LeagueTable, FormBlocksOldestFirstFromColumn32) {
  Drawn table(LipaJavor(Matches("WDLLWWDLW")));
  const int row = table.Row("Lipa");
  EXPECT_EQ(Shown(table.console(), row, 31, 41), " ######### ");
  EXPECT_EQ(Colours(table.console(), row, 32, 41), "E244EE24E7");
}

// Recent results take letters as they stand; the form series does so in football only.
TEST(LeagueTable, UpperCaseLettersInRecentResultsAndFormBlocks) {
  Drawn football(LipaJavor({"Ab10", "Ab10", "Ab10"}));
  ASSERT_EQ(football.season.s().Sport, 'F');
  const int lipa = football.Row("Lipa"), javor = football.Row("Javor");
  EXPECT_EQ(Shown(football.console(), lipa, 17, 40), " 3  6:0  50 0" + std::string(11, ' '));
  EXPECT_EQ(Colours(football.console(), lipa, 28, 29), "44");
  EXPECT_EQ(Shown(football.console(), javor, 28, 35), " 3  ### ");
  EXPECT_EQ(Colours(football.console(), javor, 28, 35), "44744447");

  Drawn hockey(LipaJavor({"AbA0", "AbA0", "AbA0"}));
  ASSERT_EQ(hockey.season.s().Sport, 'H');
  const int row = hockey.Row("Lipa");
  EXPECT_EQ(Shown(hockey.console(), row, 28, 35), " 0  ### ");
  EXPECT_EQ(Colours(hockey.console(), row, 28, 35), "4474EEE7");
}

TEST(LeagueTable, AGroupNamingTheTeamTwiceCountsOnceFromTheAwaySide) {
  Drawn table(LipaJavor({"aa10"}));
  const int row = table.Row("Lipa");
  EXPECT_EQ(Shown(table.console(), row, 17, 29), " 2  1:1   0 1");
  EXPECT_EQ(Colours(table.console(), row, 28, 29), "44");
}

// Team x, last of 24 on row 25, has 60 matches: the row keeps the newest 48 blocks, ending in
// column 79, and the screen does not scroll.
TEST(LeagueTable, LongFormSeriesOnTheLastRowNeitherWrapsNorScrolls) {
  std::string text = "L Liga\r\n";
  for (char c = 'a'; c <= 'x'; ++c) text += std::string(1, c) + " N" + c + "\r\n";
  std::vector<std::string> groups(12, "ax00");
  groups.resize(60, "ax10");
  Drawn table(text + ResultLines(groups));
  EXPECT_EQ(table.Row("Nx"), 25);
  EXPECT_EQ(table.Row("Nb"), 2);  // not having played rates above 48 wins and 12 draws
  EXPECT_EQ(table.Row("Na"), 24);
  EXPECT_EQ(Shown(table.console(), 25, 31, 80), " " + std::string(48, '#') + " ");
  EXPECT_EQ(Colours(table.console(), 25, 32, 80), std::string(48, '4') + "7");
  EXPECT_EQ(Shown(table.console(), 1), std::string(80, ' '));
  EXPECT_EQ(table.console().ScrollCount(), 0);
}

// The key reader hides its cursor where the table leaves it: for a league of no teams that is
// column 1 of row 13, where the rows would have been centred.
TEST(LeagueTable, LeagueOfNoTeamsLeavesTheCursorAtTheCentreRow) {
  Drawn table(CrLf({"L Liga", "01.", "", "L Druha", "a Lipa", "b Javor", "01ab10"}));
  EXPECT_EQ(table.console().CursorColumn(), 1);
  EXPECT_EQ(table.console().CursorRow(), 13);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Shown(table.console(), r), std::string(80, ' ')) << r;
}

}  // namespace
