/*
 * Checks the ranking from its sort key up to the finished screen and report file. The first tests
 * call the key, percentage and sort functions directly. The later ones build season text with
 * Cycle, League and SeasonText, or read a fixture, and load it into a Drawn, which draws the
 * overview and then the ranking over it. One drawing gives two results to compare: the console
 * cells in columns 21 to 80 and Info2024.txt in the season's temporary directory.
 */
#include "screens/ranking.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "screens/league_overview.h"
#include "support/loaded_season.h"

namespace {

const std::string kDash = "\xC4\xC4\xC4\xC4";

// Binary mode keeps the CRLF line ends and odd bytes as they are, which the byte-for-byte
// comparison needs. A file that cannot be opened reads as an empty string.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LS_FIXTURES) + "/ranking/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every team plays once at home and once away: ab, bc, ..., and the last team against the first.
std::string Cycle(int teams, std::string_view score) {
  std::string groups;
  for (int t = 0; t < teams; ++t) {
    groups += static_cast<char>('a' + t);
    // The modulo closes the circle: three teams and "10" give "ab10bc10ca10". With "10" each team
    // has a home win and an away loss, so all records are equal.
    groups += static_cast<char>('a' + (t + 1) % teams);
    groups += score;
  }
  return groups;
}

// A league block: name line, team lines "a <name>", result lines of at most 19 groups; a "|"
// in `groups` starts a new result line.
std::string League(std::string_view name, const std::vector<std::string>& teams,
                   std::string_view groups) {
  std::string text = "L " + std::string(name) + "\r\n";
  for (std::size_t t = 0; t < teams.size(); ++t) {
    text += static_cast<char>('a' + t);
    text += " " + teams[t] + "\r\n";
  }
  int line = 0;
  while (!groups.empty()) {
    // Without a further bar, find returns npos and the minimum takes the rest. The same guard
    // below keeps remove_prefix within the view when the last piece has no bar to skip.
    const std::string_view piece = groups.substr(0, std::min(groups.find('|'), groups.size()));
    groups.remove_prefix(std::min(piece.size() + 1, groups.size()));
    // A group is four characters, so 76 characters are the 19 groups of a full line, and cutting
    // there never splits a group.
    for (std::size_t p = 0; p < piece.size(); p += 76) {
      // Prefixes "00".."09", then "10".. : only the first character of the first line matters.
      text.push_back(static_cast<char>('0' + line / 10 % 10));
      text.push_back(static_cast<char>('0' + line % 10));
      text.append(piece.substr(p, 76)).append("\r\n");
      ++line;
    }
  }
  return text;
}

std::vector<std::string> TeamNames(int teams, const std::string& prefix) {
  std::vector<std::string> names;
  for (int t = 0; t < teams; ++t) names.push_back(prefix + static_cast<char>('A' + t));
  return names;
}

std::string SeasonText(const std::vector<std::string>& leagues) {
  std::string text;
  // Each block already ends in CRLF, so the extra one makes an empty line between leagues.
  for (const std::string& league : leagues) text += (text.empty() ? "" : "\r\n") + league;
  return text;
}

// A season that is loaded and drawn in the constructor. The screen is saved between the two
// drawings, so a test can tell whether the ranking touched it at all.
struct Drawn : LoadedSeason {
  explicit Drawn(std::string_view text) : LoadedSeason(text, "2024") {
    DrawLeagueOverview(s(), console);
    console.SaveScreen(before);
    DrawRanking(s(), console, dir.str());
  }
  bool HasReport() const { return dir.Exists("Info2024.txt"); }
  std::string Report() const { return dir.Read("Info2024.txt"); }
  std::string Cells(int row, int from, int to) const {
    return console.RowText(row).substr(static_cast<std::size_t>(from - 1),
                                       static_cast<std::size_t>(to - from + 1));
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  ScreenSnapshot before{};
};

// The entry headers (" #  1 1.l - Lions - 71.875%") of a report, in order.
std::vector<std::string> Headers(const std::string& report) {
  std::vector<std::string> headers;
  // An entry starts with an empty line, so CRLF followed by " #" finds its header. Adding 2 skips
  // that CRLF, both for the text taken and for the next search.
  for (std::size_t at = report.find("\r\n #"); at != std::string::npos;
       at = report.find("\r\n #", at + 2)) {
    headers.push_back(report.substr(at + 2, report.find("\r\n", at + 2) - at - 2));
  }
  return headers;
}

GroupStats Total(int points, int played, int goals_for, int goals_against) {
  GroupStats g;
  g.Points = static_cast<std::uint8_t>(points);
  g.Played = static_cast<std::uint8_t>(played);
  g.GoalsFor = static_cast<std::uint8_t>(goals_for);
  g.GoalsAgainst = static_cast<std::uint8_t>(goals_against);
  return g;
}

TEST(RankingKey, Places) {
  struct Case {
    GroupStats total;
    RankingKey key;
  };
  // The places are the rounded share of possible points, matches, goal difference plus 128, goals
  // for, league and team. For 23 points from 16 matches the share is 23 / 32 = 71.875 %, kept as
  // 72, and 32:17 gives 15 + 128 = 143. The offset lets a negative difference fit an unsigned byte
  // and still compare in the right order.
  const Case cases[] = {
      {Total(1, 4, 0, 0), {13, 4, 128, 0, 3, 7}},        // 12.5 % counts as 13
      {Total(23, 16, 32, 17), {72, 16, 143, 32, 3, 7}},  // 71.875 %
      {Total(0, 6, 150, 0), {0, 6, 255, 150, 3, 7}},     // +150 held at +127
      {Total(0, 6, 170, 40), {0, 6, 255, 170, 3, 7}},    // +130 as well
      {Total(0, 6, 0, 200), {0, 6, 0, 0, 3, 7}},         // -200 held at -128
      {Total(12, 0, 0, 0), {0, 0, 128, 0, 3, 7}},        // Played wrapped to 0: no division
      {Total(200, 10, 0, 0), {255, 10, 128, 0, 3, 7}},   // wrapped counters: held at 255
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeRankingKey(c.total, 3, 7), c.key)
        << int(c.total.Points) << " points from " << int(c.total.Played);
  }
}

TEST(RankingKey, OrderDecidedPlaceByPlace) {
  struct Case {
    const char* why;
    RankingKey above, below;
  };
  // In the first case 10 of 16 and 5 of 8 points are both 62.5 %, kept as 63, so matches decide
  // although the goals say otherwise. In the third, league 2 wins although its team number is the
  // lower one, because league stands before team in the key.
  const Case cases[] = {
      {"equal rounded share: more matches, worse goals", MakeRankingKey(Total(10, 8, 1, 20), 1, 1),
       MakeRankingKey(Total(5, 4, 20, 0), 1, 2)},
      {"+130 and +150 are both +127: goals for decide", MakeRankingKey(Total(8, 6, 170, 40), 1, 1),
       MakeRankingKey(Total(8, 6, 160, 10), 1, 2)},
      {"all else equal: the later league", MakeRankingKey(Total(4, 4, 5, 5), 2, 1),
       MakeRankingKey(Total(4, 4, 5, 5), 1, 9)},
      {"all else equal: the later team", MakeRankingKey(Total(4, 4, 5, 5), 1, 9),
       MakeRankingKey(Total(4, 4, 5, 5), 1, 8)},
  };
  for (const Case& c : cases) EXPECT_GT(c.above, c.below) << c.why;
}

TEST(RankingKey, PercentageWithThreeDecimalsRoundedHalfUp) {
  struct Case {
    int points, played;
    const char* text;
  };
  // The share is points out of two per match: 4 from 3 matches is 4 / 6 = 66.667 %. No matches
  // gives 0.000 rather than a division by zero.
  const Case cases[] = {
      {1, 4, "12.500"},  {23, 16, "71.875"}, {4, 3, "66.667"},   {1, 6, "8.333"},
      {1, 160, "0.313"},  // 0.3125: halves go up, not to even
      {5, 160, "1.563"}, {0, 5, "0.000"},    {10, 5, "100.000"}, {0, 0, "0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPointsPercentage(static_cast<std::uint8_t>(c.points),
                                     static_cast<std::uint8_t>(c.played)),
              c.text)
        << c.points << "/" << c.played;
  }
}

TEST(SortRankingKeys, SortsTheRangeWhateverTheStartingOrder) {
  std::vector<RankingKey> keys(kMaxRankedTeams);
  for (int i = 0; i < kMaxRankedTeams; ++i) {
    // Blocks of 24 share a league, and the first place cycles through 0, 1 and 2 from block to
    // block. For i = 25 the key has share 1, league 2 and team 2, so sorting has to interleave the
    // leagues.
    keys[static_cast<std::size_t>(i)] = {
        static_cast<std::uint8_t>(i / 24 % 3), 10, 128, 5, static_cast<std::uint8_t>(1 + i / 24),
        static_cast<std::uint8_t>(1 + i % 24)};
  }
  std::vector<RankingKey> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  std::vector<RankingKey> reversed(sorted.rbegin(), sorted.rend());
  std::vector<RankingKey> shuffled = keys;
  // A fixed seed gives the same order on every run, so a failure can be repeated.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  // Its first place is higher than any key's, so an ascending sort that wrongly took in slot 0
  // would move it to the end.
  const RankingKey sentinel{9, 9, 9, 9, 9, 9};  // slot 0, outside the range
  for (const auto* start : {&sorted, &reversed, &shuffled, &keys}) {
    std::vector<RankingKey> table{sentinel};
    table.insert(table.end(), start->begin(), start->end());
    // Both bounds are inclusive and count from slot 1. The order is ascending, which leaves the
    // best team in the last slot.
    SortRankingKeys(table, 1, static_cast<std::uint16_t>(kMaxRankedTeams));
    EXPECT_EQ(table[0], sentinel);
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), table.begin() + 1));
  }
}

// Seasons of cycle leagues, where every team has one home and one away match.
TEST(DrawRanking, ListAndReportNeedTwentyFiveRankedTeams) {
  // League B's team l plays only at home, team m only away: neither is ranked.
  const std::string partial = League("B liga", TeamNames(13, "B"), Cycle(11, "10") + "la10bm10");
  struct Case {
    std::string name;
    std::string season;
    int entries;  // 0: no list and no report
  };
  std::vector<std::string> hundred;
  for (int l = 0; l < 5; ++l) {
    hundred.push_back(League("Liga" + std::to_string(l + 1), TeamNames(20, "T"), Cycle(20, "10")));
  }
  const Case cases[] = {
      {"24 ranked", SeasonText({League("A liga", TeamNames(13, "A"), Cycle(13, "21")), partial}),
       0},
      {"25 ranked", SeasonText({League("A liga", TeamNames(14, "A"), Cycle(14, "21")), partial}),
       25},
      {"100 ranked", SeasonText(hundred), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d(c.season);
    if (c.entries == 0) {
      // Below the limit the ranking must leave the overview exactly as it was, not merely skip the
      // rows.
      EXPECT_EQ(d.console.Cells(), d.before);
      EXPECT_FALSE(d.HasReport());
      continue;
    }
    const std::vector<std::string> headers = Headers(d.Report());
    EXPECT_EQ(headers.size(), static_cast<std::size_t>(c.entries));
    // Teams l and m of league B are named BL and BM, so neither name may turn up in the report.
    EXPECT_EQ(d.Report().find("BL"), std::string::npos);
    EXPECT_EQ(d.Report().find("BM"), std::string::npos);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(d.Cells(row, 50, 50), " ") << row;
    EXPECT_NE(d.Cells(25, 21, 23), "   ");
  }
}

TEST(DrawRanking, EqualTeamsRankByLaterLeagueThenLaterTeam) {
  std::vector<std::string> leagues;
  for (int l = 0; l < 5; ++l) {
    leagues.push_back(League("Liga" + std::to_string(l + 1), TeamNames(20, "T"), Cycle(20, "10")));
  }
  Drawn d(SeasonText(leagues));
  const std::vector<std::string> headers = Headers(d.Report());
  ASSERT_EQ(headers.size(), 100u);
  // One win and one loss give 2 of 4 points, 50 % for all 100 teams. League 5 comes first, from
  // its twentieth team TT back to TA, so place 21 is TT of league 4. The report cuts league names
  // to three characters, so only the screen rows below tell the leagues apart.
  EXPECT_EQ(headers[0], " #  1 Lig - TT - 50.000%");
  EXPECT_EQ(headers[1], " #  2 Lig - TS - 50.000%");
  EXPECT_EQ(headers[20], " # 21 Lig - TT - 50.000%");
  EXPECT_EQ(headers[99], " #100 Lig - TA - 50.000%");
  EXPECT_EQ(d.Cells(1, 21, 37), " 2 TT - Liga5    ");
  EXPECT_EQ(d.Cells(21, 21, 37), " 2 TT - Liga4    ");
}

// tests/fixtures/ranking: "1.liga" with Lions (the report's example record) and 8 opponents,
// a separator and a group after the end marker; "2.LIGA" of 16 teams drawing every match.
class RankingFixture : public ::testing::Test {
 protected:
  Drawn d{ReadFixture("Year2024.txt")};
};

// Builds columns 21 to 80 of a row: 29 columns of text, then six cells of a blank and four
// characters. The second blank before cell 3 is column 65, which separates home from away. 29 + 3
// * 5 + 1 + 3 * 5 makes 60.
std::string ExpectedRow(std::string_view text, std::vector<std::string> cells) {
  std::string row(text);
  row.resize(29, ' ');
  for (std::size_t i = 0; i < cells.size(); ++i) row += (i == 3 ? "  " : " ") + cells[i];
  return row;
}

TEST_F(RankingFixture, RowsAtTheirColumns) {
  const std::string one = "1.00";
  const std::vector<std::string> draws = {kDash, one, kDash, kDash, one, kDash};
  const std::vector<std::string> losses = {kDash, kDash, one, kDash, kDash, one};
  // A row starts with the matches played, and its cells are matches per win, draw and loss, first
  // at home and then away. Lions' home record of 6 1 1 gives 8 / 6 = 1.33, 8 / 1 = 8.00 and 8.00.
  // A result that never occurred shows the dashes.
  std::vector<std::string> rows = {
      ExpectedRow("16 Lions - 1.liga", {"1.33", "8.00", "8.00", "2.00", "4.00", "4.00"}),
      ExpectedRow(" 2 Bears - 1.liga", {kDash, kDash, one, one, kDash, kDash}),
  };
  for (const char* name : {"Pi", "Omikron", "Xi", "Nu", "Mu", "Lambda", "Kappa", "Iota", "Theta",
                           "Eta", "Zeta", "Epsilon", "Delta", "Gama", "Beta", "Alfa"}) {
    rows.push_back(ExpectedRow(" 2 " + std::string(name) + " - 2.liga", draws));
  }
  rows.push_back(ExpectedRow(" 2 Eagles - 1.liga", draws));
  rows.push_back(ExpectedRow(" 2 Dogs - 1.liga", {one, kDash, kDash, kDash, kDash, one}));
  rows.push_back(ExpectedRow(" 2 Cats - 1.liga", {one, kDash, kDash, kDash, kDash, one}));
  rows.push_back(ExpectedRow(" 2 Foxes - 1.liga", {kDash, one, kDash, kDash, kDash, one}));
  rows.push_back(ExpectedRow(" 2 Hawks - 1.liga", losses));
  rows.push_back(ExpectedRow(" 2 Goats - 1.liga", losses));
  rows.push_back(ExpectedRow(" 2 Ibis - 1.liga", losses));
  ASSERT_EQ(rows.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(d.Cells(row, 21, 80), rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  // Nothing scrolled: the title and the overview's rows are where they were drawn.
  EXPECT_EQ(d.Cells(1, 1, 19), "Euro.Fotbal 2023/24");
  EXPECT_EQ(d.Cells(13, 1, 19), "A 1.liga       5.33");
  EXPECT_EQ(d.Cells(14, 1, 19), "B 2.LIGA       1.00");
}

TEST_F(RankingFixture, CellColoursAndTheLastResultMark) {
  // First column of the marked figure per row, from each team's last counted group.
  const int marks[25] = {77, 61, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                         72,  // Alfa: last match an away draw
                         56, 51, 51, 56, 77, 77, 61};
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    for (int column = 50; column <= 80; ++column) {
      // Maps a column to its cell: 50 to 64 are cells 0 to 2, 66 to 80 are cells 3 to 5, and 65
      // belongs to none. Column 72 gives 3 + 6 / 5 = 4, the away draws.
      const int cell = column < 65 ? (column - 50) / 5 : column == 65 ? -1 : 3 + (column - 66) / 5;
      // The first column of a cell is its blank, which keeps the cell's colour even when the
      // figure beside it is marked.
      const bool figure = column != 65 && (column < 65 ? column - 50 : column - 66) % 5 != 0;
      const std::uint8_t colours[3] = {14, 2, 4};
      std::uint8_t expected = cell < 0 ? 7 : colours[cell % 3];
      // The mark is 112, dark on light, and covers exactly four columns. In row 1 it takes columns
      // 77 to 80, while column 76 stays 4.
      if (figure && column >= marks[row - 1] && column < marks[row - 1] + 4) expected = 112;
      EXPECT_EQ(d.console.CellAttribute(column, row), expected) << "column " << column;
    }
    EXPECT_EQ(d.console.CellAttribute(21, row), 7);
  }
  // The away-losses cell of the last row, its final character put directly.
  EXPECT_EQ(d.Cells(25, 76, 80), " 1.00");
  // Ordinary output into column 80 of row 25 would move the cursor on and scroll the screen, so
  // the count must stay 0.
  EXPECT_EQ(d.console.ScrollCount(), 0);
  EXPECT_EQ(d.console.CellAttribute(80, 25), 4);
  // The cursor stands hidden at column 2 of row 25.
  EXPECT_EQ(d.console.CursorColumn(), 2);
  EXPECT_EQ(d.console.CursorRow(), 25);
  // Attribute 0 is black on black, so a cursor in this cell cannot be seen.
  EXPECT_EQ(d.console.CellAttribute(2, 25), 0);
}

TEST_F(RankingFixture, ReportByteForByte) {
  const std::string report = d.Report();
  // The series has one digit per match: 2 for a win, 1 for a draw, 0 for a loss. Its ten 2s and
  // three 1s add up to 23 points from 16 matches, the 71.875 % of the header, and the "celkom"
  // line is the sum of the two above it.
  const std::string example =
      "\r\n #  1 1.l - Lions - 71.875%\r\n   doma: 6 1 1 20:8\r\n  vonku: 4 2 2 12:9\r\n"
      " celkom: 10 3 3 32:17\r\n  seria: 2212202122102220\r\n";
  EXPECT_EQ(report.substr(0, example.size()), example);
  EXPECT_EQ(report, ReadFixture("expected_Info2024.txt"));
  // The listing also shows that writing the report left no temporary file behind.
  EXPECT_EQ(d.Files(), (std::vector<std::string>{"Info2024.txt", "Year2024.txt"}));
}

TEST(DrawRanking, LongFiguresAndLongTextsStayInTheirColumns) {
  // Team a of league A: 100 home matches with one draw, so a figure of 100; league B's names
  // are long enough to run past column 80.
  std::string groups = "abZ0|ba01";
  for (int i = 0; i < 98; ++i) groups += "ab10";
  groups += "ab00";
  std::vector<std::string> long_names;
  for (int t = 0; t < 24; ++t) {
    // The expected row text below ends the name at "Z", so the part from the semicolon on must not
    // be shown.
    long_names.push_back(std::string("Abcdefghijklmnopqrstuvwxy") + static_cast<char>('A' + t) +
                         "Z;Long");
  }
  const std::string league_a = League("A liga", {"Aces", "Bats"}, groups);
  const std::string league_b = League("BLONG LEAGUE NAME OF 28 CHAR", long_names, Cycle(24, "10"));
  // 26 teams are ranked. Aces take row 1 and league B rows 2 to 25 from its last team back to its
  // first, so Bats, with one draw and no win, fall off the list.
  Drawn d(SeasonText({league_a, league_b}));

  EXPECT_EQ(d.Cells(1, 21, 80),
            ExpectedRow("101 Aces - A liga", {"1.01", "100.", kDash, "1.00", kDash, kDash}));
  // Row 25, the last team of league B: its text shows in columns 21..49 and 65, nothing wraps.
  const std::string text = "2 AbcdefghijklmnopqrstuvwxyAZ - Blong league name of 28 char";
  const std::string row25 = d.console.RowText(25);
  EXPECT_EQ(row25.substr(20, 29), std::string(" ").append(text, 0, 28));
  // The text starts in column 22, so column 65 holds its character 43. The cells cover the text on
  // both sides, but nothing is written over the gap between them.
  EXPECT_EQ(row25[64], text[43]);
  EXPECT_EQ(d.Cells(25, 76, 80), " 1.00");
  EXPECT_EQ(d.console.ScrollCount(), 0);
  EXPECT_EQ(d.Cells(1, 1, 19), "Euro.Fotbal 2023/24");
  // Text that wrapped past column 80 would turn up at the left of the next row. Rows 13 and 14
  // hold the overview of the two leagues.
  for (int row = 2; row <= 25; ++row) {
    if (row == 13 || row == 14) continue;
    EXPECT_EQ(d.Cells(row, 1, 20), std::string(20, ' ')) << row;
  }
  EXPECT_EQ(d.console.CellAttribute(2, 25), 0);
}

TEST(DrawRanking, NameBytesShowAsGlyphsAndLaterLeagueNameBytesAreLowered) {
  // Control bytes in names must not act on the screen, and the report writes '?' for them (a
  // line feed in a name would break its lines); of the league's name every byte after the first
  // gets bit 5 set on the screen, whatever the byte, and other bytes reach the report as they are.
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the string; a plain literal would end there. Setting
  // bit 5 turns the zero byte into a blank, the line feed 0x0A into '*' (0x2A) and '[' into '{',
  // while the first byte stays 0x07.
  const std::string league_name = "\x07X\x00\n\x80\xC4@["s;
  std::vector<std::string> odd_names;
  for (int t = 0; t < 13; ++t) odd_names.push_back("\b\x1b\x00\n"s + static_cast<char>('A' + t));
  Drawn d(SeasonText({League(league_name, odd_names, Cycle(13, "10")),
                      League("Plain", TeamNames(12, "P"), Cycle(12, "10"))}));

  // Equal records: league 2 takes rows 1 to 12, league 1 rows 13 to 25 from its last team.
  EXPECT_EQ(d.Cells(13, 21, 80), ExpectedRow(" 2 \b\x1b\x00\nM - \x07x *\xA0\xE4`{"s,
                                             {"1.00", kDash, kDash, kDash, kDash, "1.00"}));
  EXPECT_EQ(d.console.ScrollCount(), 0);
  // The report shows the league name's first three bytes without lowering them: 0x07, 'X' and zero
  // become "?X?".
  EXPECT_NE(d.Report().find("\r\n # 13 ?X? - ????M - 50.000%\r\n"s), std::string::npos);
}

TEST(DrawRanking, ReportThatCannotBeWrittenChangesNothingElse) {
  const std::string season = ReadFixture("Year2024.txt");
  // The screen of a run whose report could be written is the standard for both failures below.
  Drawn good(season);
  struct Case {
    std::string name;
    std::function<std::string(const TempDir&)> directory;  // prepares it, returns the path
  };
  const Case cases[] = {
      {"directory does not exist", [](const TempDir& t) { return t.str() + "/missing"; }},
      {"name taken by a directory",
       [](const TempDir& t) {
         std::filesystem::create_directory(t.path() / "Info2024.txt");
         // A file inside makes the directory non-empty, so it can be neither replaced by a rename
         // nor removed as an empty one. Its contents must survive.
         t.Write("Info2024.txt/keep", "kept");
         return t.str();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSeason season_loaded(season, "2024");
    DrawLeagueOverview(season_loaded.s(), season_loaded.console);
    const std::string directory = c.directory(season_loaded.dir);
    DrawRanking(season_loaded.s(), season_loaded.console, directory);
    // The list is drawn in full whether or not the report can be saved.
    EXPECT_EQ(season_loaded.console.Cells(), good.console.Cells());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(season_loaded.dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    if (c.name == "name taken by a directory") {
      EXPECT_EQ(names, (std::vector<std::string>{"Info2024.txt", "Year2024.txt"}));
      EXPECT_EQ(season_loaded.dir.Read("Info2024.txt/keep"), "kept");
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"Year2024.txt"}));
    }
  }
}

TEST(DrawRanking, ExistingReportOrLinkIsReplacedWhole) {
  const std::string expected = ReadFixture("expected_Info2024.txt");
  struct Case {
    std::string name;
    bool link;
  };
  for (const Case& c : {Case{"longer old report", false}, Case{"symbolic link", true}}) {
    SCOPED_TRACE(c.name);
    LoadedSeason season(ReadFixture("Year2024.txt"), "2024");
    // Far longer than the new report, so writing over it in place without truncating would leave a
    // tail of x behind.
    const std::string old(100000, 'x');
    if (c.link) {
      season.dir.Write("elsewhere.txt", old);
      // The relative target resolves within the link's own directory. Writing through the link
      // would change elsewhere.txt, which is checked below.
      std::filesystem::create_symlink("elsewhere.txt", season.dir.path() / "Info2024.txt");
    } else {
      season.dir.Write("Info2024.txt", old);
      ::chmod((season.dir.path() / "Info2024.txt").c_str(), 0640);
    }
    DrawLeagueOverview(season.s(), season.console);
    DrawRanking(season.s(), season.console, season.dir.str());
    const auto report = season.dir.path() / "Info2024.txt";
    EXPECT_FALSE(std::filesystem::is_symlink(report));
    EXPECT_EQ(season.dir.Read("Info2024.txt"), expected);
    if (c.link) {
      EXPECT_EQ(season.dir.Read("elsewhere.txt"), old);
    } else {
      struct stat st {};
      ASSERT_EQ(::stat(report.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old report's permissions are kept
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(season.dir.path())) {
      ++files;
    }
    // With the link there are the season, the report and elsewhere.txt; without it only the first
    // two.
    EXPECT_EQ(files, c.link ? 3u : 2u);  // no temporary file left behind
  }
}

}  // namespace
