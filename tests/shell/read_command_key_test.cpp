/*
 * Queues key events on an OffScreenTerminal, lets ReadCommandKey read them through a TextConsole,
 * and checks what it leaves in LastKey and ArrowIndicator. A call stops at the first key that
 * gives a command, so later keys stay queued for the next call. The last test checks the screen
 * instead: the cell at the cursor must be hidden.
 */
#include "shell/read_command_key.h"

#include <gtest/gtest.h>

#include "console/off_screen_terminal.h"

namespace {

struct Case {
  std::vector<int> keys;  // key events as the terminal delivers them
  // Letters count from 1 whatever their case, so 'Z' gives 26 and Esc can keep its own 27 without
  // a clash.
  int last_key;
  int arrow;  // ArrowIndicator afterwards, starting from 32
  std::size_t keys_left;
};

TEST(ReadCommandKey, TurnsKeysIntoCommandCodes) {
  const int up = kExtendedKey + 72, down = kExtendedKey + 80, left = kExtendedKey + 75;
  const Case cases[] = {
      {{'a'}, 1, 32, 0},
      {{'Z'}, 26, 32, 0},
      {{'z', 'b'}, 26, 32, 1},
      {{27}, 27, 32, 0},
      {{up}, 72, 24, 0},
      {{down, 'a'}, 80, 25, 1},
      {{'1', ' ', 13, 3, '@', '[', '`', '{', 'c'}, 3, 32, 0},  // passed over until a letter
      {{left, 'c'}, 3, 32, 0},                                 // clears a recorded arrow
      {{kExtendedKey + 59, 27}, 27, 32, 0},
  };
  for (const Case& c : cases) {
    OffScreenTerminal terminal;
    for (int k : c.keys) terminal.PushKey(k);
    TextConsole console(terminal);
    // One case queues 3, the code of Ctrl+C, and expects it to be passed over like any other key
    // that is no letter.
    console.IgnoreInterruptKey();
    Browsing store;
    store.ArrowIndicator = 32;
    ReadCommandKey(store, console);
    EXPECT_EQ(store.LastKey, c.last_key) << c.keys.front();
    EXPECT_EQ(store.ArrowIndicator, c.arrow) << c.keys.front();
    EXPECT_EQ(terminal.KeysLeft(), c.keys_left) << c.keys.front();
  }
}

TEST(ReadCommandKey, LettersAndEscKeepARecordedArrow) {
  OffScreenTerminal terminal{'a', 27};
  TextConsole console(terminal);
  Browsing store;
  store.ArrowIndicator = 24;
  ReadCommandKey(store, console);
  EXPECT_EQ(store.ArrowIndicator, 24);
  ReadCommandKey(store, console);
  EXPECT_EQ(store.ArrowIndicator, 24);
  EXPECT_EQ(store.LastKey, 27);
}

TEST(ReadCommandKey, HidesTheCursorCellInTheCurrentWindow) {
  OffScreenTerminal terminal{'a'};
  TextConsole console(terminal);
  console.SetWindow(53, 5, 80, 25);
  console.MoveCursor(3, 2);
  Browsing store;
  ReadCommandKey(store, console);
  // Cursor positions are relative to the window and count from 1: column 53 + 3 - 1 = 55, row 5 +
  // 2 - 1 = 6.
  EXPECT_EQ(console.CellAttribute(55, 6), 0);
  EXPECT_EQ(console.CellAttribute(54, 6), 7);
  EXPECT_EQ(terminal.Shown()[(6 - 1) * 160 + (55 - 1) * 2 + 1], 0);  // hidden before the wait
}

}  // namespace
