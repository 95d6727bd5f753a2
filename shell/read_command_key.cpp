#include "shell/read_command_key.h"

#include "console/screen_helpers.h"
#include "shell/help_window.h"

void ReadCommandKey(SeasonStore& store, TextConsole& console) {
  HideCursor(console);
  for (;;) {
    // TakeKey blocks in the terminal instead of polling KeyWaiting: same keys, no CPU.
    int c = console.TakeKey();
    if (c == '?') {
      ShowHelpWindow(console);  // leaves LastKey and ArrowIndicator as they were
      continue;
    }
    store.LastKey = static_cast<std::uint8_t>(c);
    if (c == 0) {
      c = console.TakeKey();
      store.LastKey = static_cast<std::uint8_t>(c);
      if (c == 72) {
        store.ArrowIndicator = 24;
        return;
      }
      if (c == 80) {
        store.ArrowIndicator = 25;
        return;
      }
      store.ArrowIndicator = 32;
      continue;
    }
    if (c == 27) return;
    if (c >= 'a' && c <= 'z') {
      store.LastKey = static_cast<std::uint8_t>(c - 96);
      return;
    }
    if (c >= 'A' && c <= 'Z') {
      store.LastKey = static_cast<std::uint8_t>(c - 64);
      return;
    }
  }
}
