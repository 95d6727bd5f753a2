/*
 * Checks the console helpers by letting them draw on an off-screen terminal, then reading back
 * text, attributes and cursor. Each test builds its own terminal and console, so no state passes
 * between tests. Cell and cursor positions count from 1, while offsets into row text count from 0.
 */
#include "console/screen_helpers.h"

#include <gtest/gtest.h>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"

namespace {

TEST(WriteRatio, TwoDecimalsBelowTenOneFromTenHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  // 9.996 gives "10.00", so the decimals are chosen before rounding. 10.25 and 0.125 are exact in
  // binary, hence true ties; rounding half to even would give 10.2 and 0.12.
  const Case cases[] = {
      {9.996, "10.00"},   {10, "10.0"},    {3.4, "3.40"},  {0, "0.00"},    {10.25, "10.3"},
      {12.34, "12.3"},    {1.5, "1.50"},   {3.6, "3.60"},  {4.75, "4.75"}, {552.0 / 140, "3.94"},
      {41.0 / 4, "10.3"}, {0.125, "0.13"}, {100, "100.0"}, {255, "255.0"}};
  for (const Case& c : cases) {
    OffScreenTerminal terminal;
    TextConsole console(terminal);
    console.CurrentAttribute = 2;
    WriteRatio(console, c.value);
    const std::string expected = c.text;
    // The extra blank catches a surplus digit, such as "10.00" where "10.0" is due.
    EXPECT_EQ(console.RowText(1).substr(0, expected.size() + 1), expected + " ") << c.value;
    EXPECT_EQ(console.CellAttribute(1, 1), 2);
    EXPECT_EQ(console.CursorColumn(), static_cast<int>(expected.size()) + 1);
  }
}

TEST(AlphabetChar, DigitsLettersThenDots) {
  const std::pair<int, char> cases[] = {{0, '0'},  {9, '9'},  {10, 'A'}, {35, 'Z'},
                                        {36, '.'}, {38, '.'}, {39, '.'}, {255, '.'}};
  for (auto [n, ch] : cases) EXPECT_EQ(AlphabetChar(n), ch) << n;
}

TEST(CursorRight, StopsAtTheWindowsLastColumn) {
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  console.MoveCursor(79, 3);
  CursorRight(console);
  EXPECT_EQ(console.CursorColumn(), 80);
  CursorRight(console);
  EXPECT_EQ(console.CursorColumn(), 80);
  EXPECT_EQ(console.CursorRow(), 3);
}

TEST(PutCell, WritesTheBottomRightCellAndNothingElse) {
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  console.WriteText("top");
  console.SetWindow(53, 5, 80, 25);
  console.MoveCursor(2, 3);
  console.CurrentAttribute = 14;
  // The window is 28 columns wide, so column 80 can only be a screen position.
  PutCell(console, 80, 25, '7', 4);
  EXPECT_EQ(console.CellChar(80, 25), '7');
  EXPECT_EQ(console.CellAttribute(80, 25), 4);
  EXPECT_EQ(console.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.CurrentAttribute, 14);
}

TEST(ShowErrorAndExit, RedOnBrownBoxPauseThenFailureStatus) {
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  try {
    ShowErrorAndExit(console, "subor Year200?.txt sa nenasiel.");
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  const std::string text = "ERROR: subor Year200?.txt sa nenasiel.";
  // Offset 16 is column 17; the box starts at column 10, leaving seven blanks before the text.
  EXPECT_EQ(console.RowText(13).substr(16, text.size()), text);
  EXPECT_EQ(console.RowText(13).substr(9, 7), std::string(7, ' '));
  for (int row = 12; row <= 14; ++row) {
    EXPECT_EQ(console.CellAttribute(9, row), 7);
    EXPECT_EQ(console.CellAttribute(10, row), 0x64);
    EXPECT_EQ(console.CellAttribute(70, row), 0x64);
    EXPECT_EQ(console.CellAttribute(71, row), 7);
  }
  EXPECT_EQ(console.CellAttribute(40, 11), 7);
  EXPECT_EQ(console.CellAttribute(40, 15), 7);
  EXPECT_DOUBLE_EQ(terminal.Counted().slept, 5.5);
  // Two bytes per cell, 160 per row: 12 * 160 + 32 = 1952.
  EXPECT_EQ(terminal.Shown()[(13 - 1) * 160 + 16 * 2], 'E');  // shown during the pause
}

}  // namespace
