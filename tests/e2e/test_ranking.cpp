// The real leaguestats on a season of 25 ranked teams: the whole first screen, cell by cell in
// glyph and colour, and the Info report it leaves in the directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"
#include "text/cp437.h"

namespace {

// Binary mode keeps line ends as they are in the file, so the copied season and the compared
// report are exact to the byte. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "=" stands for the box character 0xC4.
const char* const kScreen[25] = {
    "Euro.Fotbal 2023/24 16 Lions - 1.liga             1.33 8.00 8.00  2.00 4.00 4.00",
    "                     2 Bears - 1.liga             ==== ==== 1.00  1.00 ==== ====",
    "                     2 Pi - 2.liga                ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Omikron - 2.liga           ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Xi - 2.liga                ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Nu - 2.liga                ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Mu - 2.liga                ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Lambda - 2.liga            ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Kappa - 2.liga             ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Iota - 2.liga              ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Theta - 2.liga             ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Eta - 2.liga               ==== 1.00 ====  ==== 1.00 ====",
    "A 1.liga       5.33  2 Zeta - 2.liga              ==== 1.00 ====  ==== 1.00 ====",
    "B 2.LIGA       1.00  2 Epsilon - 2.liga           ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Delta - 2.liga             ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Gama - 2.liga              ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Beta - 2.liga              ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Alfa - 2.liga              ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Eagles - 1.liga            ==== 1.00 ====  ==== 1.00 ====",
    "                     2 Dogs - 1.liga              1.00 ==== ====  ==== ==== 1.00",
    "                     2 Cats - 1.liga              1.00 ==== ====  ==== ==== 1.00",
    "                     2 Foxes - 1.liga             ==== 1.00 ====  ==== ==== 1.00",
    "                     2 Hawks - 1.liga             ==== ==== 1.00  ==== ==== 1.00",
    "                     2 Goats - 1.liga             ==== ==== 1.00  ==== ==== 1.00",
    "                     2 Ibis - 1.liga              ==== ==== 1.00  ==== ==== 1.00",
};

// First column of the figure marked black on grey, per row: each team's last counted match.
const int kMarks[25] = {77, 61, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                        56, 56, 56, 56, 72, 56, 51, 51, 56, 77, 77, 61};

// Column and row count from 1. The first matching rule wins, so the exceptions must stand before
// the general rule that gives 7 to the text left of the figures.
std::uint8_t ExpectedAttribute(int column, int row) {
  if (row == 1 && column <= 19 && column != 12) return 3;  // title, a step, season label
  if ((row == 13 || row == 14) && column <= 2) return 15;
  if (row == 14 && column >= 16 && column <= 19) return 2;  // draws are frequent there
  if (row == 25 && column == 2) return 0;                   // the hidden cursor
  // Column 65 is the extra blank between the two groups of three figures; without this rule it
  // would be counted into the left group.
  if (column < 50 || column == 65) return 7;
  // A cell is five columns wide, a blank and then a four-character figure, so offset 0 is the
  // blank before the group's first figure. Column 77 has offset 11, which gives 11 / 5 + 3 = cell
  // 5.
  const int offset = column < 65 ? column - 50 : column - 66;
  const int cell = offset / 5 + (column < 65 ? 0 : 3);
  // The mark covers the four characters of one figure: in row 1 it starts at 77 and covers 77 to
  // 80. It must be tested before the plain colours, which would otherwise claim those columns.
  if (offset % 5 != 0 && column >= kMarks[row - 1] && column < kMarks[row - 1] + 4) return 112;
  const std::uint8_t colours[3] = {14, 2, 4};
  // The three colours repeat in the second group: cell 5 gives 5 % 3 = 2, hence attribute 4. The
  // blank before a figure has that figure's colour.
  return colours[cell % 3];
}

TEST(Ranking, FirstScreenAndReportOfTwentyFiveRankedTeams) {
  TempDir dir;
  // The season is copied into a temporary directory because the program writes its report beside
  // it; the fixture directory stays unchanged and the files can be counted at the end.
  dir.Write("Year2024.txt", ReadFile(std::string(LS_FIXTURES) + "/ranking/Year2024.txt"));
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  // Ibis stands in the bottom row, so seeing it means that drawing has got that far; the wait for
  // a stable screen then covers what may still be changing before the capture.
  ASSERT_TRUE(screen.WaitForText("Ibis")) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();

  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      // There is no length check here, so kScreen needs a character for each column of the screen,
      // trailing ones included.
      char ch = kScreen[row - 1][column - 1];
      const std::uint8_t byte = ch == '=' ? 0xC4 : static_cast<std::uint8_t>(ch);
      // EXPECT lets the loop go on after a difference, so one run reports all wrong cells. The
      // expected byte goes through CP437 to UTF-8 first: "=" becomes 0xC4 and then the horizontal
      // line U+2500.
      EXPECT_EQ(screen.Glyph(column, row), TmuxScreen::Utf8(Cp437ToUnicode(byte)));
      EXPECT_EQ(screen.Colours(column, row), TmuxScreen::ColoursOf(ExpectedAttribute(column, row)));
    }
  }
  // The report is compared while the program is still running, before Escape is sent, so it has to
  // be complete by the time the first screen is up.
  EXPECT_EQ(ReadFile(dir.str() + "/Info2024.txt"),
            ReadFile(std::string(LS_FIXTURES) + "/ranking/expected_Info2024.txt"));

  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
  std::size_t files = 0;
  // Counted after the program has ended, so that nothing written on the way out is missed. The
  // iterator skips the "." and ".." entries.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 2u);  // the season and its report, no temporary file
}

}  // namespace
