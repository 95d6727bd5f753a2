/*
 * Checks the league charts from file text to screen cells. Season text goes through ReadLineTable
 * and ShowCharts onto a terminal that records its screens, and small helpers turn a column or the
 * name row of a recorded screen into a string to compare. A league gets one screen, with a bar per
 * line growing up from row 25: its height is the number of matches and its green foot the number
 * of draws. Queued keys decide how many waits are passed, and running out of them ends the
 * program. DrawBar is also tested alone, and RunDrawChart over temporary directories for its
 * choice of file.
 */
#include "drawchart/draw_chart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"
#include "support/temp_dir.h"

namespace {

// Keeps every screen the console shows, so each league's screen can be read back.
class RecordingTerminal : public OffScreenTerminal {
 public:
  // The screen is stored by value, so later drawing cannot alter it. The base class is still
  // called to keep its own record of what was shown.
  void Show(const ScreenSnapshot& cells) override {
    screens.push_back(cells);
    OffScreenTerminal::Show(cells);
  }
  std::vector<ScreenSnapshot> screens;
};

std::uint8_t CharAt(const ScreenSnapshot& s, int column, int row) {
  // Cells are pairs of character and attribute in rows of 160 bytes: column 5 of row 13 has its
  // character at 12 * 160 + 8 = 1928 and its attribute at 1929.
  return s[static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2)];
}
std::uint8_t AttributeAt(const ScreenSnapshot& s, int column, int row) {
  return s[static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2 + 1)];
}

// Column x from row 13 down to row 25: "#" a grey bullet, "g" a green bullet, "." a grey
// blank, "," a green blank, "_" a blank of attribute 0, any other glyph as itself.
std::string Column(const ScreenSnapshot& s, int x) {
  // The result has 13 characters, the first for row 13 and the last for row 25. Letters fall
  // through to the last branch whatever their attribute, so a test that cares about a letter's
  // colour must use AttributeAt.
  std::string picture;
  for (int row = 13; row <= 25; ++row) {
    const std::uint8_t ch = CharAt(s, x, row), attribute = AttributeAt(s, x, row);
    if (ch == 0x07 && attribute == 7)
      picture += '#';
    else if (ch == 0x07 && attribute == 2)
      picture += 'g';
    else if (ch == ' ' && attribute == 7)
      picture += '.';
    else if (ch == ' ' && attribute == 2)
      picture += ',';
    else if (ch == ' ' && attribute == 0)
      picture += '_';
    else
      picture += static_cast<char>(ch);
  }
  return picture;
}

std::string Row13(const ScreenSnapshot& s, int columns) {
  std::string text;
  for (int x = 1; x <= columns; ++x) text += static_cast<char>(CharAt(s, x, 13));
  return text;
}

struct ChartRun {
  std::vector<ScreenSnapshot> screens;  // one per wait for Enter
  int exit_status = 0;                  // of a ProgramExit, -1 when the loop returned
  std::size_t keys_left = 0;
};

// Runs the charts with a fixed number of Enters queued. The screens are collected after the catch,
// so they are available whether the loop returned or ran out of input.
ChartRun ShowWithEnters(const std::string& file_text, int enters) {
  RecordingTerminal terminal;
  for (int i = 0; i < enters; ++i) terminal.PushText("\r");
  TextConsole console(terminal);
  ChartRun run;
  // No wait ends with -1, so this value tells a normal return from a ProgramExit.
  run.exit_status = -1;
  try {
    ShowCharts(console, ReadLineTable(file_text));
  } catch (const ProgramExit& exit) {
    run.exit_status = exit.status;
  }
  run.screens = terminal.screens;
  run.keys_left = terminal.KeysLeft();
  return run;
}

// A result line with `matches` groups, the first `draws` of them draws.
std::string ResultLine(int matches, int draws) {
  // A group is two letters and two score digits, and equal digits make a draw: ResultLine(3, 1)
  // gives "01ab11ab21ab21".
  std::string line = "01";
  for (int i = 0; i < matches; ++i) line += i < draws ? "ab11" : "ab21";
  return line;
}

// The empty line ends Alpha's block. The row of 0xC4 inside it is a separator, which takes up a
// column but draws no bar.
const std::string kTwoLeagues =
    CrLf({"L Alpha", "a Ann", "b Bob", ResultLine(3, 1), ResultLine(1, 0), "\xC4\xC4\xC4\xC4",
          ResultLine(2, 2), "", "H Beta", "a Ann", "b Bob", ResultLine(5, 0)});

TEST(ShowCharts, DrawsEachLeagueWithItsNameAndASeparatorGap) {
  const ChartRun run = ShowWithEnters(kTwoLeagues, 5);
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.exit_status, -1);
  EXPECT_EQ(run.keys_left, 3u);  // a file ending on a result line ends after its own Enter

  const ScreenSnapshot& alpha = run.screens[0];
  EXPECT_EQ(Row13(alpha, 8), "Alpha   ");
  // Three matches with one draw: the name's letter on row 13, grey bullets on rows 23 and 24, and
  // a green one on row 25.
  EXPECT_EQ(Column(alpha, 1), "A.........##g");
  EXPECT_EQ(Column(alpha, 2), "l...........#");
  EXPECT_EQ(Column(alpha, 3), "p............");  // the separator's column stays empty
  EXPECT_EQ(Column(alpha, 4), "h..........gg");
  // The cursor, past the last bar, is hidden on its cell by attribute 0.
  EXPECT_EQ(Column(alpha, 5), "a............");
  // Column shows the letter "a" in any attribute, so the hiding needs a check of its own.
  EXPECT_EQ(AttributeAt(alpha, 5, 13), 0);
  EXPECT_EQ(Column(alpha, 6), ".............");

  const ScreenSnapshot& beta = run.screens[1];
  EXPECT_EQ(Row13(beta, 6), "Beta  ");
  EXPECT_EQ(Column(beta, 1), "B.......#####");
  EXPECT_EQ(Column(beta, 2), "e............");
  // Row 13 down is covered by the columns above; these are the 960 cells over it. ASSERT stops at
  // the first wrong one instead of reporting hundreds.
  for (int row = 1; row <= 12; ++row) {
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(CharAt(beta, x, row), ' ');
      ASSERT_EQ(AttributeAt(beta, x, row), 7);
    }
  }
}

TEST(ShowCharts, AFileEndingWithABlankLineShowsOneMoreEmptyScreen) {
  const std::string text = CrLf({"L Alpha", "a Ann", ResultLine(1, 0), ""});
  // The second Enter is for the empty screen, which waits like any other; with one Enter the run
  // would end with status 1.
  const ChartRun run = ShowWithEnters(text, 2);
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.exit_status, -1);
  EXPECT_EQ(Column(run.screens[0], 1), "A...........#");
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(Column(run.screens[1], x), ".............") << x;
}

// Esc ends the loop in any wait, after characters typed before it too; Enter alone goes on.
TEST(ShowCharts, EscEndsInAnyWait) {
  // Each case queues an Enter behind the Esc. If Esc did not end the loop, that Enter would be
  // consumed and KeysLeft would fall to 0.
  const struct {
    const char* what;
    std::string keys;
    const char* last_shown;  // the league on the last screen
  } cases[] = {
      {"Esc on the first league", "\x1b\r", "Alph"},
      {"Esc after typing", "xy\x1b\r", "Alph"},
      {"Esc on the last league", "\r\x1b\r", "Beta"},
  };
  for (const auto& c : cases) {
    RecordingTerminal terminal;
    terminal.PushText(c.keys);
    TextConsole console(terminal);
    EXPECT_NO_THROW(ShowCharts(console, ReadLineTable(kTwoLeagues))) << c.what;
    ASSERT_FALSE(terminal.screens.empty()) << c.what;
    EXPECT_EQ(Row13(terminal.screens.back(), 4), c.last_shown) << c.what;
    EXPECT_EQ(terminal.KeysLeft(), 1u) << c.what;  // the Enter after Esc is never read
  }
}

TEST(ShowCharts, EndOfInputWhileWaitingEndsWithStatus1) {
  // One Enter passes Alpha and the input ends in Beta's wait; with none it ends in Alpha's.
  EXPECT_EQ(ShowWithEnters(kTwoLeagues, 1).exit_status, 1);
  EXPECT_EQ(ShowWithEnters(kTwoLeagues, 0).exit_status, 1);
}

TEST(ShowCharts, BarsFromThe80thLineOnAreDrawnInColumn80) {
  std::vector<std::string> lines = {"L Long", "a Ann"};
  // These 79 short bars use up columns 1 to 79, so the three lines after them all land in column
  // 80.
  for (int i = 1; i <= 79; ++i) lines.push_back(ResultLine(1, 0));
  lines.push_back(ResultLine(6, 0));
  lines.push_back(ResultLine(2, 0));
  lines.push_back(ResultLine(4, 1));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const ChartRun run = ShowWithEnters(text, 1);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(Column(run.screens[0], 79), "............#");
  // The bars lie over one another without clearing what is above them: the height of 6 is left
  // from the first, while the green foot comes from the last, which has one draw.
  EXPECT_EQ(Column(run.screens[0], 80), ".......#####g");
}

TEST(ShowCharts, TallBarsOverdrawTheNameAndGreenAboveTheBarStaysInvisible) {
  // A line of the block that is no result line is drawn from its raw 3rd and 4th bytes.
  const std::string text =
      CrLf({"L Tall", "a Ann", ResultLine(13, 0), ResultLine(12, 12), "xx\x05\x02", "0"});
  const ChartRun run = ShowWithEnters(text, 1);
  ASSERT_EQ(run.screens.size(), 1u);
  const ScreenSnapshot& s = run.screens[0];
  // A bar of 13 reaches row 25 - 13 + 1 = 13 and replaces the "T"; the bar of 12 beside it stops
  // at row 14 and leaves the "a".
  EXPECT_EQ(Column(s, 1), "#############");
  EXPECT_EQ(Column(s, 2), "agggggggggggg");
  // The third byte is the draws, 5, and the fourth the matches, 2. Two green bullets stand at the
  // foot, and the other three green cells have no glyph to show.
  EXPECT_EQ(Column(s, 3), "l.......,,,gg");
  // "0" has no match, yet its first comparison finds a draw: a green blank at the foot.
  EXPECT_EQ(Column(s, 4), "l...........,");
}

TEST(ShowCharts, TheNextLeagueStartsWithoutTheTopsOfTheLastOnesBars) {
  const std::string text =
      CrLf({"L Tall", "a Ann", ResultLine(16, 15), "", "L Low", "a Ann", ResultLine(1, 0)});
  const ChartRun run = ShowWithEnters(text, 2);
  ASSERT_EQ(run.screens.size(), 2u);
  // A bar of 16 reaches row 10 and its 15 draws reach row 11. These checks prove that the first
  // screen had marks above row 13, without which the loop below would show nothing.
  EXPECT_EQ(CharAt(run.screens[0], 1, 10), 0x07);
  EXPECT_EQ(AttributeAt(run.screens[0], 1, 11), 2);
  for (int row = 1; row <= 12; ++row) {
    EXPECT_EQ(CharAt(run.screens[1], 1, row), ' ') << row;
    EXPECT_EQ(AttributeAt(run.screens[1], 1, row), 7) << row;
  }
}

TEST(DrawBar, HeightsAndGreenHeightsFrom0ToAbove26) {
  // Height and green are judged separately. At 27 the bullets are dropped altogether, yet a green
  // of 2 still colours the two lowest cells; at 196 both are dropped.
  const struct {
    int height, green;
    std::string rows_1_to_25;  // top to bottom, as in Column but for the whole screen
  } cases[] = {
      {0, 0, std::string(25, '.')},
      {1, 0, std::string(24, '.') + "#"},
      {3, 5, std::string(20, '.') + ",,ggg"},
      {25, 0, std::string(25, '#')},
      {26, 26, std::string(25, 'g')},  // 26 cells fill the column, rows 25 to 1
      {27, 2, std::string(23, '.') + ",,"},
      {196, 196, std::string(25, '.')},  // a separator's entry characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + "/" + std::to_string(c.green));
    OffScreenTerminal terminal;
    TextConsole console(terminal);
    console.MoveCursor(7, 13);
    DrawBar(console, c.height, c.green);
    std::string picture;
    for (int row = 1; row <= 25; ++row) {
      const bool bullet = console.CellChar(7, row) == 0x07;
      const bool green = console.CellAttribute(7, row) == 2;
      picture += bullet ? (green ? 'g' : '#') : (green ? ',' : '.');
    }
    EXPECT_EQ(picture, c.rows_1_to_25);
    EXPECT_EQ(console.CursorColumn(), 8);
    EXPECT_EQ(console.CursorRow(), 13);
  }
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  // From the last column the cursor has nowhere to go and stays, which is what makes later bars
  // pile up in column 80.
  console.MoveCursor(80, 1);
  DrawBar(console, 1, 0);
  EXPECT_EQ(console.CursorColumn(), 80);
}

TEST(RunDrawChart, ShowsTheFirstYearFileInByteOrder) {
  TempDir dir;
  dir.Write("Year2005.txt", CrLf({"L Later", "a Ann", ResultLine(1, 0)}));
  dir.Write("Year2004.txt", CrLf({"L Earlier", "a Ann", ResultLine(1, 0)}));
  dir.Write("year2000.txt", CrLf({"L Lower", "a Ann", ResultLine(1, 0)}));
  // The directory has the lowest matching name and must be passed over. The name in lower case
  // does not match at all, so its lower year does not count either.
  std::filesystem::create_directory(dir.path() / "Year2003.txt");
  EXPECT_EQ(FindChartFile(dir.str()), "Year2004.txt");

  RecordingTerminal terminal;
  terminal.PushText("\r");
  TextConsole console(terminal);
  EXPECT_EQ(RunDrawChart(console, dir.str()), 0);
  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(Row13(terminal.screens[0], 8), "Earlier ");
}

TEST(RunDrawChart, AYearChartsThatSeasonOnly) {
  TempDir dir;
  dir.Write("Year2004.txt", CrLf({"L Earlier", "a Ann", ResultLine(1, 0)}));
  dir.Write("Year2005.txt", CrLf({"L Later", "a Ann", ResultLine(1, 0)}));
  dir.Write("Year2006 old.txt", CrLf({"L Copy", "a Ann", ResultLine(1, 0)}));
  std::filesystem::create_directory(dir.path() / "Year2007.txt");
  EXPECT_EQ(FindChartFile(dir.str(), "2005"), "Year2005.txt");
  // The name must match in full, so "Year2006 old.txt" is not taken for 2006. An empty string
  // means that nothing was found.
  EXPECT_EQ(FindChartFile(dir.str(), "2006"), "");
  EXPECT_EQ(FindChartFile(dir.str(), "2007"), "");  // a directory is no season

  RecordingTerminal terminal;
  terminal.PushText("\r");
  TextConsole console(terminal);
  EXPECT_EQ(RunDrawChart(console, dir.str(), "2005"), 0);
  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(Row13(terminal.screens[0], 8), "Later   ");
}

TEST(RunDrawChart, NoFileShowsTheMessageWaitsAndEndsWithStatus1) {
  TempDir dir;
  dir.Write("year2004.txt", CrLf({"L Lower", "a Ann", ResultLine(1, 0)}));
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  EXPECT_EQ(RunDrawChart(console, dir.str()), 1);
  const std::string message = "Subor Year20__.txt sa  v tomto adresari nenasiel.";
  EXPECT_EQ(console.RowText(1), message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(console.CursorRow(), 2);
  // With no key queued the wait runs its full length and then returns status 1, instead of ending
  // through a ProgramExit as TakeKey does without input.
  EXPECT_DOUBLE_EQ(terminal.Counted().slept, 65.535);
}

TEST(RunDrawChart, NoFileWaitEndsOnAKey) {
  TempDir dir;
  OffScreenTerminal terminal{'q'};
  TextConsole console(terminal);
  EXPECT_EQ(RunDrawChart(console, dir.str()), 1);
  // The waiting key ends the pause before any sleep and is consumed, but the status is still 1.
  EXPECT_DOUBLE_EQ(terminal.Counted().slept, 0);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

}  // namespace
