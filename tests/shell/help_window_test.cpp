// The help window on "?": shown over the screen, gone with the next key, which does nothing
// else; the key reader's state and the screen come back exactly as they were.
#include "shell/help_window.h"

#include <gtest/gtest.h>

#include "console/off_screen_terminal.h"
#include "shell/read_command_key.h"

namespace {

struct Case {
  const char* what;
  std::vector<int> keys;
  int last_key;
  int arrow;  // ArrowIndicator afterwards, starting from 24 (Up recorded)
};

TEST(HelpWindow, ClosingKeyDoesNothingElse) {
  const int up = kExtendedKey + 72, f1 = kExtendedKey + 59;
  const Case cases[] = {
      {"a letter closes it", {'?', 'a', 'c'}, 3, 24},
      {"Esc closes it", {'?', 27, 'b'}, 2, 24},
      {"an arrow closes it whole", {'?', up, 'c'}, 3, 24},
      {"F1 closes it without clearing the arrow", {'?', f1, 'c'}, 3, 24},
      {"a second ? closes it", {'?', '?', 'a'}, 1, 24},
      {"F5 is 0 then 63, not a ?", {kExtendedKey + 63, 'a'}, 1, 32},
  };
  for (const Case& c : cases) {
    OffScreenTerminal terminal;
    for (int k : c.keys) terminal.PushKey(k);
    TextConsole console(terminal);
    Browsing store;
    store.ArrowIndicator = 24;
    ReadCommandKey(store, console);
    EXPECT_EQ(store.LastKey, c.last_key) << c.what;
    EXPECT_EQ(store.ArrowIndicator, c.arrow) << c.what;
    EXPECT_EQ(terminal.KeysLeft(), 0u) << c.what;
  }
}

TEST(HelpWindow, ShownOverTheScreenWhichComesBackAsItWas) {
  OffScreenTerminal terminal{'x'};
  TextConsole console(terminal);
  for (int row = 1; row <= 25; ++row) {
    console.MoveCursor(1, row);
    console.CurrentAttribute = static_cast<std::uint8_t>(row);
    console.WriteText(std::string(row == 25 ? 79 : 80, static_cast<char>('A' + row)));
  }
  console.SetWindow(53, 5, 80, 25);
  console.MoveCursor(3, 2);
  console.CurrentAttribute = 0x4E;
  const ScreenSnapshot before = console.Cells();

  ShowHelpWindow(console);

  // What the terminal was given while the window waited for its key.
  const ScreenSnapshot& shown = terminal.Shown();
  const auto text = [&shown](int column, int row, std::size_t length) {
    std::string cells;
    for (std::size_t c = 0; c < length; ++c)
      cells += static_cast<char>(shown[static_cast<std::size_t>((row - 1) * 160) +
                                       (static_cast<std::size_t>(column - 1) + c) * 2]);
    return cells;
  };
  EXPECT_EQ(text(4, 1, 18), " leaguestats help ");
  // The first screen's columns and the run's marks, on the same screen as the rest.
  EXPECT_EQ(text(4, 7, 13), "First screen:");
  EXPECT_EQ(text(6, 9, 10), "\xC4\xC4\xC4\xC4 none)");
  EXPECT_EQ(text(4, 20, 11), "Team detail");
  EXPECT_EQ(text(2, 25, 2), "\xC8\xCD");  // the frame's last row is the screen's
  EXPECT_NE(shown, before);
  EXPECT_EQ(console.Cells(), before);
  EXPECT_EQ(console.WindowLeft(), 53);
  EXPECT_EQ(console.WindowTop(), 5);
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CurrentAttribute, 0x4E);
}

}  // namespace
