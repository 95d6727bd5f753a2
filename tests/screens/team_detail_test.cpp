/*
 * Draws a team's detail beside a league table on a text console and checks the cells, colours,
 * cursor and scroll count left behind. A season is written as text, loaded, and drawn in two
 * steps: the table first, then the detail, which takes the shift the table returned. Shown and
 * Colours read a row between two columns, so an expectation is a whole string with its blanks. The
 * match list fills columns 53 to 80, one group a row from row 5; heading, strips and the home and
 * away records start at column 32, or further right when the table is shifted.
 */
#include "screens/team_detail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_helpers.h"
#include "screens/league_table.h"
#include "screens/screen_rows.h"
#include "support/loaded_season.h"

namespace {

// The league table of league 1, then the detail of the team whose letter has this key number.
struct Detail {
  // Drawing happens in the constructor body because by then table, shift and last_key have their
  // default values; what Draw stores in them is not reset afterwards.
  explicit Detail(const std::string& text, int key = 1) : season(text) { Draw(key); }
  Detail(const std::string& text, PastMatchGroupRules past) : season(text, past) { Draw(1); }
  // The table must come first: its return value tells the detail how far to move right. The
  // snapshot is taken between the two calls, so a test can compare the final screen with the table
  // alone.
  void Draw(int key) {
    shift = DrawLeagueTable(season.s(), season.console, 1);
    season.console.SaveScreen(table);
    last_key = DrawTeamDetail(season.s(), season.console, 1, key, shift);
  }
  const TextConsole& console() const { return season.console; }
  std::string List(int row) const { return Shown(console(), row, 53, 80); }
  std::string ListColours(int row) const { return Colours(console(), row, 53, 80); }

  LoadedSeason season;
  ScreenSnapshot table{};
  int shift = 0;     // the table's, for the detail
  int last_key = 0;  // the team number the key named
};

// No blank line follows the team lines, so a caller can append result lines directly; a blank line
// would end the league.
std::string Teams(std::initializer_list<std::string_view> teams) {
  std::string text = "L Liga\r\n";
  for (std::string_view t : teams) text += std::string(t) + "\r\n";
  return text;
}

// Each group gets a line of its own, with a separator line of four 0xC4 bytes between rounds.
// separator_last adds one after the final round, which moves the start of a full match list by one
// group.
std::string Rounds(const std::vector<std::string>& groups, bool separator_last) {
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text.push_back('0');
    // The second prefix character must stay a single digit, so it runs from 1 to 9 and starts
    // again: the tenth round (i = 9) is written "01" like the first.
    text.push_back(static_cast<char>('1' + i % 9));
    text.append(groups[i]).append("\r\n");
    if (i + 1 < groups.size() || separator_last) text += "\xC4\xC4\xC4\xC4\r\n";
  }
  return text;
}

// Two different outcomes leave the screen alone. Keys that name no team give 0, while team 3
// exists but has no match, so its number is still returned although nothing is drawn.
TEST(TeamDetail, KeysThatNameNoPlayedTeamDrawNothing) {
  const struct {
    int key;
    int last_key;
  } cases[] = {{26, 0}, {72, 0}, {80, 0}, {3, 3}};  // z, Up, Down, a team that has not played
  for (const auto& c : cases) {
    LoadedSeason season(Teams({"a Lipa", "b Javor", "c Dub"}) + "01ab10\r\n");
    const int shift = DrawLeagueTable(season.s(), season.console, 1);
    ScreenSnapshot before;
    season.console.SaveScreen(before);
    // An arbitrary place away from where drawing would leave the cursor, so a detail that moved it
    // without changing a cell would be noticed.
    season.console.MoveCursor(7, 9);
    const int last_key = DrawTeamDetail(season.s(), season.console, 1, c.key, shift);
    EXPECT_EQ(season.console.Cells(), before) << c.key;
    EXPECT_EQ(season.console.CursorColumn(), 7);
    EXPECT_EQ(season.console.CursorRow(), 9);
    EXPECT_EQ(last_key, c.last_key);
  }
}

// Lipa beat Javor 3:1 at home (Javor away: 2 wins, 1 draw, 4 losses) and lost 0:2 at Dub
// (Dub at home: 4 wins, 1 draw, 2 losses).
TEST(TeamDetail, WorkedEntriesHeaderRecordsAndStrips) {
  Detail detail(Teams({"a Lipa", "b Javor", "c Dub"}) + "01ab31cb01cb01cb00cb10cb10cb10ca20\r\n");
  const TextConsole& console = detail.console();

  // Seventeen columns of name, then the opponent's wins, draws and losses, the goal margin and the
  // score seen from this team. Javor's 2 1 4 covers its away matches of the whole season: won 0:1
  // twice, drew 0:0, lost 0:1 three times and 1:3 here. The margin is 3 - 1 = 2.
  EXPECT_EQ(detail.List(5), "Javor            2 1 4 2 3:1");
  // A win is marked E on the name, on the margin and on the opponent's figure that this match
  // added to. Lipa's win is a loss for Javor, so the 4 is lit and the wins and draws stay 7.
  EXPECT_EQ(detail.ListColours(5), "EEEEE" + std::string(16, '7') + "EEEE777");
  // The leading blank marks an away match. Lipa lost, so colour 4 falls on Dub's wins, the first
  // of the three figures, and on the margin.
  EXPECT_EQ(detail.List(6), " Dub             4 1 2 2 0:2");
  EXPECT_EQ(detail.ListColours(6), "4444" + std::string(13, '7') + "447777447" + "77");
  EXPECT_EQ(detail.List(7), std::string(28, ' '));

  // Teams are counted as number/total, here the first of three.
  EXPECT_EQ(Shown(console, 1, 31, 80), " Liga          (1/3)  Lipa" + std::string(24, ' '));
  EXPECT_EQ(Shown(console, 3, 31, 34), " ## ");
  // The strip in row 3 has one mark a match, oldest first: E for the win over Javor, 4 for the
  // loss at Dub. Rows 7 and 11 split the same matches into home and away.
  EXPECT_EQ(Colours(console, 3, 32, 33), "E4");
  // A count of zero is written as "=". Wins, draws and losses are coloured E, 2 and 4 whatever
  // their value.
  EXPECT_EQ(Shown(console, 5, 32, 46), "Home 1 = = 3:1 ");
  EXPECT_EQ(Colours(console, 5, 32, 45), "77777EE2247777");
  EXPECT_EQ(Shown(console, 7, 32, 33), "# ");
  EXPECT_EQ(Colours(console, 7, 32, 32), "E");
  EXPECT_EQ(Shown(console, 9, 32, 46), "Away = = 1 0:2 ");
  EXPECT_EQ(Colours(console, 9, 32, 45), "77777EE2247777");
  EXPECT_EQ(Shown(console, 11, 32, 33), "# ");
  EXPECT_EQ(Colours(console, 11, 32, 32), "4");

  // The table stays left of the detail; everything from column 31 on was cleared.
  for (int row = 1; row <= 25; ++row) {
    for (int c = 1; c <= 30; ++c) {
      // The snapshot keeps two bytes a cell, character then attribute, with 80 cells or 160 bytes
      // a row. Row 2, column 3 is therefore at 160 + 4 = 164.
      const std::size_t at = static_cast<std::size_t>((row - 1) * 160 + (c - 1) * 2);
      ASSERT_EQ(console.CellChar(c, row), detail.table[at]) << c << "," << row;
      ASSERT_EQ(console.CellAttribute(c, row), detail.table[at + 1]) << c << "," << row;
    }
  }
  EXPECT_EQ(Shown(console, 13, 31, 80), std::string(50, ' '));
  EXPECT_EQ(console.CursorColumn(), 51);
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowBottom(), 25);
  EXPECT_EQ(detail.last_key, 1);
}

// Five wins (3:1, 3:1, 2:1, 2:1, 2:0) and two goalless draws give goals 12:4. Two digits of goals
// take the column that is blank after a score such as 3:1.
TEST(TeamDetail, HomeRecordWithNoLossShowsTheEmptyMark) {
  Detail detail(Teams({"a Lipa", "b Javor"}) + "01ab31ab31ab21ab21ab20ab00ab00\r\n");
  EXPECT_EQ(Shown(detail.console(), 5, 32, 46), "Home 5 2 = 12:4");
  EXPECT_EQ(Colours(detail.console(), 5, 32, 46), "77777EE22477777");
}

// The number field stays in place while the league name moves with the shift. A one-digit number
// is padded on the left, so "(5/16)" opens in column 46 and "(12/16)" in column 45, and both have
// the slash in 48.
TEST(TeamDetail, TeamNumberKeepsItsSlashInColumn48) {
  std::string teams = "L Liga\r\n";
  for (char c = 'a'; c <= 'p'; ++c) teams += std::string(1, c) + " T" + c + "\r\n";
  const std::string plain = "01abZ0cd10ef10gh10ij10kl10mn10op10\r\n";
  // Z stands for 35 goals, so three of them and a 5 make 110. The third digit widens the table,
  // which is what yields a shift of 2.
  const std::string wide = "01abZ0abZ0abZ0ab50cd10ef10gh10ij10kl10mn10op10\r\n";  // a: 110 goals
  const struct {
    const std::string* results;
    int team, shift;
    const char* cells;  // columns 44 to 52
  } cases[] = {
      {&plain, 5, 0, "  (5/16) "},
      {&plain, 12, 0, " (12/16) "},
      {&wide, 5, 2, "  (5/16) "},
      {&wide, 12, 2, " (12/16) "},
  };
  for (const auto& c : cases) {
    Detail detail(teams + *c.results, c.team);
    EXPECT_EQ(detail.shift, c.shift);
    EXPECT_EQ(Shown(detail.console(), 1, 44, 52), c.cells) << c.team << " " << c.shift;
    EXPECT_EQ(Shown(detail.console(), 1, c.shift + 32, c.shift + 35), "Liga");
  }
}

std::vector<std::string> Repeat(std::initializer_list<std::pair<const char*, int>> runs) {
  std::vector<std::string> groups;
  for (const auto& [group, times] : runs) groups.insert(groups.end(), times, group);
  return groups;
}

// The lead is a difference in points at three a win. Thirteen wins and a draw make 40, eleven wins
// and two draws 35, hence +5; with nine wins and a draw the second has 28, hence +12. The hockey
// case repeats the first pattern with other scores and must show nothing. In the shifted case 24
// wins give 72 against 40 draws, so +32, still ending in column 80.
TEST(TeamDetail, LeadIndicatorOfAFootballLeader) {
  const std::string teams = Teams({"a Lipa", "b Javor", "c Dub", "d Rak", "e Jelsa"});
  const struct {
    const char* what;
    std::vector<std::string> groups;
    int key;
    const char* cells;  // columns 75 to 80
    const char* colours;
  } cases[] = {
      {"lead of 5", Repeat({{"ac10", 13}, {"ac00", 1}, {"bc10", 11}, {"bc00", 2}}), 1, "  n:+5",
       "766666"},
      {"lead of 12", Repeat({{"ac10", 13}, {"ac00", 1}, {"bc10", 9}, {"bc00", 1}}), 1, " n:+12",
       "666666"},
      {"not the leader", Repeat({{"ac10", 13}, {"ac00", 1}, {"bc10", 11}, {"bc00", 2}}), 2,
       "      ", "777777"},
      {"equal figures", Repeat({{"ac10", 13}, {"ac00", 1}, {"bc10", 13}, {"bc00", 1}}), 1, "      ",
       "777777"},
      {"hockey", Repeat({{"ac63", 13}, {"ac44", 1}, {"bc63", 11}, {"bc44", 2}}), 1, "      ",
       "777777"},
      {"shifted", Repeat({{"acZ0", 4}, {"ac10", 20}, {"de00", 40}}), 1, " n:+32", "666666"},
  };
  for (const auto& c : cases) {
    Detail detail(teams + ResultLines(c.groups), c.key);
    EXPECT_EQ(Shown(detail.console(), 1, 75, 80), c.cells) << c.what;
    EXPECT_EQ(Colours(detail.console(), 1, 75, 80), c.colours) << c.what;
    EXPECT_EQ(detail.console().ScrollCount(), 0) << c.what;
  }
}

// 60 matches: the first 12 drawn, then a home win and an away loss in turn.
TEST(TeamDetail, StripsShowTheirNewestEntries) {
  // Lipa's strip holds 48 marks and the home and away strips 20 each. Of 60 matches the oldest 12,
  // all draws, drop out of the first, leaving 24 pairs of win and loss. Each side has 30 matches
  // with 6 draws at the start, so the newest 20 are all wins at home and all losses away.
  std::vector<std::string> groups;
  for (int i = 1; i <= 60; ++i)
    groups.push_back((i % 2 ? "ab" : "ba") + std::string(i <= 12 ? "00" : "10"));
  Detail detail(Teams({"a Lipa", "b Javor"}) + ResultLines(groups));
  const TextConsole& console = detail.console();
  std::string alternating;
  for (int i = 0; i < 24; ++i) alternating += "E4";
  EXPECT_EQ(Shown(console, 3, 31, 80), " " + std::string(48, '#') + " ");
  EXPECT_EQ(Colours(console, 3, 32, 79), alternating);
  EXPECT_EQ(Shown(console, 7, 32, 52), std::string(20, '#') + " ");
  EXPECT_EQ(Colours(console, 7, 32, 51), std::string(20, 'E'));
  EXPECT_EQ(Shown(console, 11, 32, 52), std::string(20, '#') + " ");
  EXPECT_EQ(Colours(console, 11, 32, 51), std::string(20, '4'));
}

// One match a round, a separator between rounds; round k ends k:0 so each row tells its match.
std::vector<std::string> FifteenRounds() {
  std::vector<std::string> groups;
  for (int k = 1; k <= 15; ++k) groups.push_back("ab" + std::string(1, AlphabetChar(k)) + "0");
  return groups;
}

TEST(TeamDetail, MatchListStartsAtThe21stGroupBackAndEndsWithoutScrolling) {
  const std::string teams = Teams({"a Lipa", "b Javor"});
  const std::string rule(28, '-');
  {
    // Ending with a separator: it lands on the window's last row.
    Detail detail(teams + Rounds(FifteenRounds(), true));
    EXPECT_EQ(detail.List(5), rule);
    EXPECT_EQ(detail.ListColours(5), std::string(28, '1'));
    EXPECT_EQ(detail.List(6).substr(25), "6:0");
    EXPECT_EQ(detail.List(7), rule);
    EXPECT_EQ(detail.List(24).substr(25), "F:0");
    EXPECT_EQ(detail.List(25), rule);
    EXPECT_EQ(detail.ListColours(25), std::string(28, '1'));
    EXPECT_EQ(detail.console().ScrollCount(), 0);
  }
  {
    // Ending with a match: its last cell goes straight into column 80 of row 25.
    Detail detail(teams + Rounds(FifteenRounds(), false));
    EXPECT_EQ(detail.List(5), "Javor            0 0 F 5 5:0");
    EXPECT_EQ(detail.List(6), rule);
    EXPECT_EQ(detail.List(25), "Javor            0 0 F F F:0");
    EXPECT_EQ(detail.ListColours(25), "EEEEE" + std::string(16, '7') + "EEEE777");
    EXPECT_EQ(detail.console().ScrollCount(), 0);
    EXPECT_EQ(detail.console().CursorColumn(), 51);
    EXPECT_EQ(detail.console().CursorRow(), 25);
  }
  {
    // Fewer than 21: from the first group; a separator right after a separator draws nothing.
    Detail detail(teams + "01ab10\r\n\xC4\xC4\xC4\xC4\r\n\xC4\xC4\xC4\xC4\r\n02ab20\r\n");
    EXPECT_EQ(detail.List(5).substr(25), "1:0");
    EXPECT_EQ(detail.List(6), rule);
    EXPECT_EQ(detail.List(7).substr(25), "2:0");
    EXPECT_EQ(detail.List(8), std::string(28, ' '));
  }
}

// A capital home letter adds a goal to the team's record but not to the listed score: the home
// line says 2:0 while both teams' match lists keep 1:0 as written.
TEST(TeamDetail, UpperCaseLettersNameTheTeamHere) {
  const std::string text = Teams({"a Lipa", "b Javor"}) + "01Ab10\r\n";
  Detail lipa(text, 1);
  EXPECT_EQ(lipa.season.s().Sport, 'F');
  EXPECT_EQ(Shown(lipa.console(), 3, 32, 33), "# ");
  EXPECT_EQ(Shown(lipa.console(), 5, 32, 46), "Home 1 = = 2:0 ");  // with the extra goal
  EXPECT_EQ(lipa.List(5), "Javor            0 0 1 1 1:0");
  Detail javor(text, 2);
  EXPECT_EQ(javor.List(5), " Lipa            1 0 0 1 0:1");
}

TEST(TeamDetail, LongNamesAndOddScoresKeepTheEntryOnItsRow) {
  // A short name of 27 characters after the away blank would fill the row; "#" is no score.
  Detail detail(Teams({"a Lipa", "b Bbbbbbbbbbbbbbbbbbbbbbbbbbb;x"}) + "01ba10ab#0\r\n",
                PastMatchGroupRules{});
  // The name is cut to the 17 columns before the figures, and the away blank uses one of them: 16
  // characters of the name fit here, 17 in the home row below.
  EXPECT_EQ(detail.List(5), " Bbbbbbbbbbbbbbbb1 0 0 1 0:1");
  // With no number to subtract, both the margin and the goal are shown as "."; the match still
  // counts as a loss in the opponent's away record.
  EXPECT_EQ(detail.List(6), "Bbbbbbbbbbbbbbbbb0 0 1 . .:0");
  EXPECT_EQ(detail.List(7), std::string(28, ' '));
  EXPECT_EQ(detail.console().ScrollCount(), 0);
}

}  // namespace
