// The real leaguestats on a small mixed season: the first screen's title, season label and
// league rows, cell by cell in glyph and colour, as the terminal shows them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"
#include "text/cp437.h"

namespace {

// Two football leagues and one hockey league; the name of league A holds the CP437 byte 0xA0.
const std::string kSeason = CrLf({
    "L Pr\xA0va liga",
    "a Lipa",
    "b Javor",
    "c Dub",
    "d Buk",
    "e Jasen",
    "f Brest",
    // 17 matches, 5 draws: 3.40, green.
    "01ab10cd00ef01",
    "\xC4\xC4\xC4\xC4",
    "02ca10db00fe10ac01",
    "\xC4\xC4\xC4\xC4",
    "03bc00da10ea01fb10af00",
    "\xC4\xC4\xC4\xC4",
    "04ce10bd01ad10fc00be10",
    "",
    "L Druha liga Vychod a Sever",
    "a Orol",
    "b Sokol",
    "c Jastrab",
    "d Sova",
    // No draw: the four box characters.
    "01ab10cd01ac20bd02ad10bc21",
    "",
    "L Hokej",
    "h Kosice",
    "k Kladno",
    "z Zvolen",
    // 9 matches, 2 draws: 4.50, grey because the season counts as football.
    "01hk52kz33zh25hk43kz61zh33hk52kz71zh16",
});

// "=" stands for 0xC4 and "a" for 0xA0; columns 1 to 19 (the ranking starts further right).
const std::string kRows[25] = {
    "FOT:2 HO:1 2009/10 ",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "A Pr"
    "a"
    "va liga   3.40",
    "B Druha liga V ====",
    "C Hokej        4.50",
};

std::uint8_t ExpectedAttribute(int column, int row) {
  if (row == 1) return column <= 10 || (column >= 12 && column <= 18) ? 3 : 7;
  if (row >= 12 && row <= 14 && column <= 2) return 15;
  if (row == 12 && column >= 16) return 2;
  return 7;
}

TEST(Overview, FirstScreenOfAMixedSeasonCellByCell) {
  TempDir dir;
  dir.Write("Year2010.txt", kSeason);
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("C Hokej")) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();

  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    const std::string text = kRows[row - 1] + std::string(19 - kRows[row - 1].size(), ' ');
    for (int column = 1; column <= 19; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row << "\n"
                                      << screen.Dump());
      const char ch = text[static_cast<std::size_t>(column - 1)];
      const std::uint8_t byte = ch == '=' ? 0xC4
                                : ch == 'a' && row == 12 && column == 5
                                    ? 0xA0
                                    : static_cast<std::uint8_t>(ch);
      ASSERT_EQ(screen.Glyph(column, row), TmuxScreen::Utf8(Cp437ToUnicode(byte)));
      ASSERT_EQ(screen.Colours(column, row), TmuxScreen::ColoursOf(ExpectedAttribute(column, row)));
    }
  }
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

}  // namespace
