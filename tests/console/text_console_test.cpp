/*
 * Checks the text console's cells, window, cursor, control codes and key input against an
 * off-screen terminal. Screen tests share a fixture and read results back through the console
 * itself, while key tests build their own terminal so that its keys are queued before anything
 * waits for them. Cell coordinates count from 1 at the screen's top left and cursor coordinates
 * from 1 at the window's. Beeps, shows and slept time are read from the terminal, which the
 * console drives.
 */
#include "console/text_console.h"

#include <gtest/gtest.h>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"

namespace {

// The terminal is declared before the console because members are initialised in that order and
// the console is built on it.
struct ConsoleTest : ::testing::Test {
  OffScreenTerminal terminal;
  TextConsole console{terminal};
};

TEST_F(ConsoleTest, SetTextModeBlanksEverythingInLightGrey) {
  console.CurrentAttribute = 0x1F;
  console.WriteText("xyz");
  // The window covers neither row 1 nor the full width, so the blank row 1 and the right edge of
  // 80 show that the reset reaches beyond the window that was set.
  console.SetWindow(5, 5, 10, 10);
  console.SetTextMode();
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));
  EXPECT_EQ(console.CellAttribute(1, 1), 7);
  EXPECT_EQ(console.CurrentAttribute, 7);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowRight(), 80);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, InvalidWindowsAreIgnored) {
  struct Case {
    int x1, y1, x2, y2;
    bool taken;
  };
  const Case cases[] = {
      {10, 12, 70, 14, true}, {1, 1, 80, 25, true},  {80, 25, 80, 25, true},
      {0, 1, 80, 25, false},  {1, 0, 80, 25, false}, {1, 1, 81, 25, false},
      {1, 1, 80, 26, false},  {5, 1, 4, 25, false},  {1, 5, 80, 4, false},
  };
  for (const Case& c : cases) {
    // Restarting from the same window and cursor makes a refused call visible: left 20, bottom 8
    // and cursor (2,2) survive. An accepted call sends the cursor home to (1,1), even for the
    // one-cell window at (80,25).
    console.SetWindow(20, 3, 30, 8);
    console.MoveCursor(2, 2);
    console.SetWindow(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    if (c.taken) {
      EXPECT_EQ(console.WindowLeft(), c.x1);
      EXPECT_EQ(console.WindowTop(), c.y1);
      EXPECT_EQ(console.CursorColumn(), 1);
    } else {
      EXPECT_EQ(console.WindowLeft(), 20);
      EXPECT_EQ(console.WindowBottom(), 8);
      EXPECT_EQ(console.CursorColumn(), 2);
      EXPECT_EQ(console.CursorRow(), 2);
    }
  }
}

TEST_F(ConsoleTest, MovesOutsideTheWindowAreIgnored) {
  console.SetWindow(53, 5, 80, 25);  // 28 x 21
  struct Case {
    int x, y;
    int expect_x, expect_y;
  };
  // The order of the cases matters, since the cursor is not reset between them. An ignored move
  // expects the position left by the case before it: (29,1) stays at (28,21), and (1,0) stays at
  // (1,1).
  const Case cases[] = {{28, 21, 28, 21}, {29, 1, 28, 21}, {1, 22, 28, 21},
                        {0, 1, 28, 21},   {1, 1, 1, 1},    {1, 0, 1, 1}};
  for (const Case& c : cases) {
    console.MoveCursor(c.x, c.y);
    EXPECT_EQ(console.CursorColumn(), c.expect_x) << c.x << "," << c.y;
    EXPECT_EQ(console.CursorRow(), c.expect_y) << c.x << "," << c.y;
  }
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  console.WriteText(std::string(79, 'o'));  // screen row 1, outside the window below
  console.SetWindow(11, 3, 15, 4);          // 5 x 2
  console.CurrentAttribute = 0x1E;
  console.WriteText("abcde");
  EXPECT_EQ(console.CursorColumn(), 1);  // wrapped as soon as the last column was written
  EXPECT_EQ(console.CursorRow(), 2);
  console.WriteText("fghij");  // fills the bottom row: the window scrolls at once
  // RowText counts from 0, so screen column 11 is index 10. The scroll has pushed "abcde" out of
  // the window and lifted "fghij" from screen row 4 to row 3.
  EXPECT_EQ(console.RowText(3).substr(10, 5), "fghij");
  EXPECT_EQ(console.RowText(4).substr(10, 5), "     ");
  EXPECT_EQ(console.CellAttribute(11, 4), 0x1E);  // the new row is blank in CurrentAttribute
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.RowText(1), std::string(79, 'o') + " ");
  EXPECT_EQ(console.RowText(3).substr(9, 1), " ");  // left of the window untouched
  EXPECT_EQ(console.RowText(3).substr(15, 1), " ");
}

TEST_F(ConsoleTest, ControlCodes) {
  struct Case {
    const char* text;
    int column, row;   // cursor afterwards
    const char* row1;  // first 6 cells of row 1
  };
  // A line feed alone keeps the column, so "abc\n" ends at column 4 of row 2. A backspace moves
  // left without passing column 1, and the next glyph overwrites: "abc\bX" leaves "abX". The bell
  // takes no cell.
  const Case cases[] = {
      {"abc\r", 1, 1, "abc   "},  {"abc\n", 4, 2, "abc   "}, {"abc\r\nd", 2, 2, "abc   "},
      {"abc\bX", 4, 1, "abX   "}, {"\bX", 2, 1, "X     "},   {"a\ab", 3, 1, "ab    "},
  };
  for (const Case& c : cases) {
    console.SetTextMode();
    console.WriteText(c.text);
    EXPECT_EQ(console.CursorColumn(), c.column) << c.text;
    EXPECT_EQ(console.CursorRow(), c.row) << c.text;
    EXPECT_EQ(console.RowText(1).substr(0, 6), c.row1) << c.text;
  }
  // The counter runs on through all the cases, as SetTextMode does not clear it; the single beep
  // comes from "a\ab".
  EXPECT_EQ(terminal.Counted().beeps, 1);
}

TEST_F(ConsoleTest, LineFeedOnTheBottomRowScrolls) {
  console.WriteText("top");
  console.MoveCursor(5, 25);
  // The "x" lands in row 25 and the line end then scrolls the window, which is why it is found in
  // row 24 at index 4, column 5.
  console.WriteLine("x");
  EXPECT_EQ(console.RowText(1).substr(0, 3), "   ");
  EXPECT_EQ(console.RowText(24).substr(4, 1), "x");
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, BottomRightCellThroughTheCursorScrollsButDirectAccessDoesNot) {
  console.WriteText("top");
  console.SetCellChar(80, 25, 'Z');
  console.SetCellAttribute(80, 25, 4);
  EXPECT_EQ(console.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(console.CellChar(80, 25), 'Z');
  EXPECT_EQ(console.CellAttribute(80, 25), 4);

  // Writing the last cell through the cursor wraps past the bottom row, so the screen scrolls at
  // once: "Y" moves up to row 24 and "top" is lost.
  console.MoveCursor(80, 25);
  console.WriteText("Y");
  EXPECT_EQ(console.RowText(1).substr(0, 3), "   ");
  EXPECT_EQ(console.CellChar(80, 24), 'Y');
}

TEST_F(ConsoleTest, AbsoluteCellsIgnoreTheWindowAndLeaveTheCursor) {
  console.SetWindow(20, 10, 30, 12);
  console.MoveCursor(3, 2);
  console.SetCellChar(1, 1, 'q');
  console.SetCellAttribute(1, 1, 0x70);
  console.SetCellChar(0, 1, 'x');  // off screen: ignored
  console.SetCellChar(81, 1, 'x');
  console.SetCellChar(1, 26, 'x');
  EXPECT_EQ(console.CellChar(1, 1), 'q');
  EXPECT_EQ(console.CellAttribute(1, 1), 0x70);
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST_F(ConsoleTest, SnapshotLayoutAndRestore) {
  console.SetCellChar(3, 2, 'k');
  console.SetCellAttribute(3, 2, 0x4E);
  ScreenSnapshot saved{};
  console.SaveScreen(saved);
  // A row takes 80 cells of two bytes, 160 in all. Column 3 of row 2 therefore has its character
  // at 160 + 4 = 164 and its attribute at 165.
  EXPECT_EQ(saved[(2 - 1) * 160 + (3 - 1) * 2], 'k');
  EXPECT_EQ(saved[(2 - 1) * 160 + (3 - 1) * 2 + 1], 0x4E);

  console.SetWindow(10, 10, 20, 20);
  console.MoveCursor(4, 5);
  console.ClearWindow();
  // This cell lies outside the window, where ClearWindow does not reach, so it is changed directly
  // to give the restore something to undo. The cursor is placed again because ClearWindow sent it
  // home.
  console.SetCellChar(3, 2, 'z');
  console.MoveCursor(4, 5);
  console.RestoreScreen(saved);
  EXPECT_EQ(console.CellChar(3, 2), 'k');
  EXPECT_EQ(console.WindowLeft(), 10);  // window and cursor unchanged
  EXPECT_EQ(console.CursorColumn(), 4);
}

TEST_F(ConsoleTest, ClearWindowUsesTheCurrentAttribute) {
  console.SetWindow(10, 12, 70, 14);
  console.CurrentAttribute = 0x64;
  console.MoveCursor(5, 2);
  console.ClearWindow();
  // Both corners of the window must take the new attribute, and the cells one column beyond them
  // must keep the 7 they had.
  EXPECT_EQ(console.CellAttribute(10, 12), 0x64);
  EXPECT_EQ(console.CellAttribute(70, 14), 0x64);
  EXPECT_EQ(console.CellAttribute(9, 12), 7);
  EXPECT_EQ(console.CellAttribute(71, 14), 7);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
}

TEST_F(ConsoleTest, GlyphWritesNeverActOnControlBytes) {
  // The explicit length of 6 covers all the bytes. Each takes one cell, so the cursor ends at
  // column 7 and the bell byte makes no sound.
  console.WriteGlyphs(std::string_view("a\r\n\b\x07z", 6));
  EXPECT_EQ(console.RowText(1).substr(0, 6), std::string("a\r\n\b\x07z", 6));
  EXPECT_EQ(console.CursorColumn(), 7);
  EXPECT_EQ(terminal.Counted().beeps, 0);
}

TEST(ConsoleKeys, ExtendedKeysArriveAsZeroThenTheirScanCode) {
  // One queued extended key needs two TakeKey calls. KeyWaiting must stay true between them, or a
  // caller that polls would miss the scan code.
  OffScreenTerminal terminal{kExtendedKey + 72, 'a', 27};
  TextConsole console(terminal);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.TakeKey(), 0);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.TakeKey(), 72);
  EXPECT_EQ(console.TakeKey(), 'a');
  EXPECT_EQ(console.TakeKey(), 27);
  EXPECT_FALSE(console.KeyWaiting());
}

TEST(ConsoleKeys, TheScreenIsShownBeforeEveryWait) {
  OffScreenTerminal terminal{'x'};
  TextConsole console(terminal);
  console.WriteText("hello");
  console.TakeKey();
  EXPECT_EQ(terminal.Shown()[0], 'h');
  console.Sleep(1.5);
  EXPECT_DOUBLE_EQ(terminal.Now(), 1.5);
  // One show comes from TakeKey and one from Sleep; WriteText alone shows nothing.
  EXPECT_EQ(terminal.Counted().shows, 2);
}

TEST(ConsoleKeys, InterruptKeyEndsTheProgramUntilIgnored) {
  OffScreenTerminal terminal{3, 3};
  TextConsole console(terminal);
  // The throwing call also uses up the first 3, leaving the second to arrive as an ordinary key
  // once interrupts are ignored.
  EXPECT_THROW(console.TakeKey(), ProgramExit);
  console.IgnoreInterruptKey();
  EXPECT_TRUE(terminal.Counted().interrupt_ignored);
  EXPECT_EQ(console.TakeKey(), 3);
}

TEST(ConsoleKeys, EndOfInputEndsTheProgramWithFailure) {
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  try {
    console.TakeKey();
    FAIL() << "TakeKey returned without input";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
}

TEST(ConsoleKeys, WaitForEnterOrEscapeEchoesAtTheCursorAndMovesToTheNextRow) {
  OffScreenTerminal terminal;
  terminal.PushText("ab");
  terminal.PushKey(8);
  terminal.PushExtended(72);  // not echoed
  terminal.PushKey(7);        // control codes are not echoed either
  terminal.PushText("c\r");
  TextConsole console(terminal);
  console.SetWindow(1, 13, 80, 25);
  console.MoveCursor(5, 1);
  EXPECT_TRUE(console.WaitForEnterOrEscape());
  // The backspace erases the "b", so "c" takes its cell. Window row 1 is screen row 13, and the
  // echo starts at column 5, index 4.
  EXPECT_EQ(console.RowText(13).substr(4, 3), "ac ");
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(terminal.Counted().beeps, 0);
}

}  // namespace
