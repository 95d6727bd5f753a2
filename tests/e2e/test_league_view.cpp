// The real leaguestats browsing one league: the table after its letter, a team's detail over
// it, and Esc back to the first screen, each checked cell by cell in glyph and colour.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"
#include "text/cp437.h"

namespace {

// "#" stands for the block 0x16, "-" for the line 0xC4, "=" for the empty mark 0xF0; colours are
// the foreground of each cell, all on black.
const char* const kTableText[25] = {
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "Lipa             5  9:4  40 4  ####                                             ",
    "D Rak Bystrica   5  7:3  20 6  #####                                            ",
    "C Dub            5  4:6  20 5  #####                                            ",
    "B Javor          5  3:10 40 5  #####                                            ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// Each digit is the hexadecimal attribute of the cell at the same row and column of kTableText,
// blanks included, so the two arrays must be edited together. F marks the letter that selects a
// team: it stands in front of the name on rows 13 to 15, but on row 12 it is the fourth cell, the
// "a" inside Lipa itself. That is why the test opens Lipa with "a".
const char* const kTableColours[25] = {
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "777F77777777777777777777777EE7EEE2E777777777777777777777777777777777777777777777",
    "FF7777777777777777777777777E2722E2E277777777777777777777777777777777777777777777",
    "FF7777777777777777777777777447424E4477777777777777777777777777777777777777777777",
    "FF777777777777777777777777744744444277777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
};

// The detail is drawn over the table: the left part of rows 12 to 15 stays, while the blocks to
// its right are gone. The figures must agree with the table line of Lipa: Home 5:2 and Away 4:2
// add up to its 9:4, and 2 + 1 home results and 2 away results make its 5 matches.
const char* const kDetailText[25] = {
    "                               1.liga        (1/4)  Lipa                    n:+4",
    "                                                                                ",
    "                               #####                                            ",
    "                                                                                ",
    "                               Home 2 1 = 5:2       Javor            0 0 2 1 2:1",
    "                                                    ----------------------------",
    "                               ###                   Dub             0 1 1 1 2:1",
    "                                                    ----------------------------",
    "                               Away 2 = = 4:2       Rak Bystrica     0 3 0 0 1:1",
    "                                                    ----------------------------",
    "                               ##                    Javor           0 1 2 1 2:1",
    "Lipa             5  9:4  40 4                       ----------------------------",
    "D Rak Bystrica   5  7:3  20 6                       Dub              1 0 2 1 1:0",
    "C Dub            5  4:6  20 5                                                   ",
    "B Javor          5  3:10 40 5                                                   ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// The colours of the blocks follow the list of matches on rows 5, 7, 9, 11 and 13. The 1:1 against
// Rak Bystrica is in 2 and the other four are in E, which gives EE2EE on row 3, split into E2E for
// Home and EE for Away. The lines between the matches are in 1.
const char* const kDetailColours[25] = {
    "77777777777777777777777777777777777777777777777777777777777777777777777777766666",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "7777777777777777777777777777777EE2EE77777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "777777777777777777777777777777777777EE22477777777777EEEEE7777777777777777EEEE777",
    "77777777777777777777777777777777777777777777777777771111111111111111111111111111",
    "7777777777777777777777777777777E2E777777777777777777EEEE77777777777777777EEEE777",
    "77777777777777777777777777777777777777777777777777771111111111111111111111111111",
    "777777777777777777777777777777777777EE224777777777772222222222227777777227722777",
    "77777777777777777777777777777777777777777777777777771111111111111111111111111111",
    "7777777777777777777777777777777EE7777777777777777777EEEEEE777777777777777EEEE777",
    "777F77777777777777777777777EE777777777777777777777771111111111111111111111111111",
    "FF7777777777777777777777777E277777777777777777777777EEE777777777777777777EEEE777",
    "FF777777777777777777777777744777777777777777777777777777777777777777777777777777",
    "FF777777777777777777777777744777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
};

// A file that can't be opened gives an empty string and no error, so a wrong fixture path shows up
// only later, when the screen lacks the expected text.
std::string ReadFile(const std::string& path) {
  // Binary mode keeps the line ends of the season file as they are, so the program reads the same
  // bytes as in the fixture.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint8_t Byte(char ch) {
  return ch == '#' ? 0x16 : ch == '-' ? 0xC4 : ch == '=' ? 0xF0 : static_cast<std::uint8_t>(ch);
}

// `hidden` is the cell under the waiting program's cursor, shown in attribute 0.
void ExpectScreen(const TmuxScreen& screen, const char* const (&text)[25],
                  const char* const (&colours)[25], int hidden_column, int hidden_row) {
  // Rows and columns count from 1 as on the screen, while the arrays count from 0. Each string
  // needs a character for every column, since a shorter one would be read past its end.
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      // The checks below don't stop at the first mismatch, so one run reports all the differing
      // cells, and this trace is what tells them apart.
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      const auto at = static_cast<std::size_t>(column - 1);
      // The terminal holds UTF-8, so the expected byte goes through Unicode first: "#" becomes
      // 0x16, then the character that code page 437 shows for it, then its UTF-8 form.
      EXPECT_EQ(screen.Glyph(column, row),
                TmuxScreen::Utf8(Cp437ToUnicode(Byte(text[row - 1][at]))));
      const char hex = colours[row - 1][at];
      // "2" gives 2 and "E" gives 69 - 65 + 10 = 14. The letters must be upper case: "e" would
      // give 46, which is no longer a plain foreground on black.
      std::uint8_t attribute = static_cast<std::uint8_t>(hex <= '9' ? hex - '0' : hex - 'A' + 10);
      // The colour tables describe the screen without the cursor, so the hidden cell is overridden
      // here. Its glyph is still compared as usual.
      if (column == hidden_column && row == hidden_row) attribute = 0;
      EXPECT_EQ(screen.Colours(column, row), TmuxScreen::ColoursOf(attribute));
    }
  }
}

// A copy of one cell of the first screen, kept because the later captures show other screens. That
// screen has no expected table here; it is compared with itself after the return.
struct Seen {
  std::string glyph;
  std::pair<int, int> colours;
};

TEST(LeagueView, TableThenTeamDetailThenEscBackToTheFirstScreen) {
  // Declared before the terminal, so the directory is removed only after the terminal object is
  // destroyed.
  TempDir dir;
  // The program gets a directory of its own with this one season in it, and the fixture stays
  // untouched.
  dir.Write("Year2024.txt", ReadFile(std::string(LS_FIXTURES) + "/league_view/Year2024.txt"));
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("2.liga")) << screen.Dump();
  // The awaited text may appear while the rest is still being drawn, so the cells are captured
  // only once the screen has settled. The same three steps precede each comparison below.
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();
  // Filled row by row, which the index in the last comparison relies on.
  std::vector<Seen> first;
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      first.push_back({screen.Glyph(column, row), screen.Colours(column, row)});
    }
  }

  // On the first screen "a" picks a league; the heading of the detail later names it as 1.liga.
  screen.SendKey("a");
  ASSERT_TRUE(screen.WaitForText("Rak Bystrica")) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();
  ExpectScreen(screen, kTableText, kTableColours, 37, 15);  // cursor after Javor's blocks

  // The same key now picks a team, Lipa, by the bright "a" in its name.
  screen.SendKey("a");
  // The team names are already on the table screen, so waiting for one of them would succeed
  // before the detail is drawn. This text is only in the detail.
  ASSERT_TRUE(screen.WaitForText("n:+4")) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();
  ExpectScreen(screen, kDetailText, kDetailColours, 51, 25);

  // One Esc leaves the detail for the first screen, without a stop at the table.
  screen.SendKey("Escape");
  // The first four cells of row 1 are blank in both the table and the detail, so this text there
  // shows that the first screen is back.
  ASSERT_TRUE(screen.WaitUntil([](const TmuxScreen& s) { return s.Text(1, 1, 4) == "Euro"; }))
      << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();
  const auto hidden = TmuxScreen::ColoursOf(0);
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      // Column 20 of row 25 is at 24 * 80 + 19 = 1939. The 80 must equal kColumns, by which the
      // vector was filled.
      const Seen& was = first[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
      EXPECT_EQ(screen.Glyph(column, row), was.glyph);
      // The cursor now waits in column 20 of row 25; where it waited before, the cell is back.
      if (column == 20 && row == 25) {
        // Only the colour differs under the cursor; the glyph was already compared above.
        EXPECT_EQ(screen.Colours(column, row), hidden);
      } else if (was.colours != hidden) {
        // A cell that was black on black in the first capture is left out, because that capture
        // doesn't tell which colour the cursor was hiding.
        EXPECT_EQ(screen.Colours(column, row), was.colours);
      }
    }
  }

  screen.SendKey("Escape");
  // The result is an optional, and an empty one is not equal to 0, so a program that doesn't end
  // in time fails here as well as one with another status.
  EXPECT_EQ(screen.WaitForExit(), 0);
}

}  // namespace
