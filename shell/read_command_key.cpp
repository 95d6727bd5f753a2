/*
 * Blocks until a key its callers act on and leaves the result in `browsing`; other keys are read
 * and dropped.
 */
#include "shell/read_command_key.h"

#include "console/key_codes.h"
#include "console/screen_helpers.h"
#include "shell/help_window.h"

void ReadCommandKey(Browsing& browsing, TextConsole& console) {
  HideCursor(console);
  for (;;) {
    // TakeKey blocks in the terminal instead of polling KeyWaiting: same keys, no CPU.
    int c = console.TakeKey();
    if (c == '?') {
      ShowHelpWindow(console);  // leaves LastKey and ArrowIndicator as they were
      continue;
    }
    browsing.LastKey = static_cast<std::uint8_t>(c);
    if (c == kExtendedKeyPrefix) {
      // The second half needs its own branch: Up's 72 is also the code of 'H', so only the prefix
      // tells them apart.
      c = console.TakeKey();
      browsing.LastKey = static_cast<std::uint8_t>(c);
      if (c == kScanUp) {
        browsing.ArrowIndicator = kArrowUp;
        return;
      }
      if (c == kScanDown) {
        browsing.ArrowIndicator = kArrowDown;
        return;
      }
      // Other extended keys clear the arrow and the wait goes on.
      browsing.ArrowIndicator = kArrowNone;
      continue;
    }
    if (c == kEscape) return;
    if (c >= 'a' && c <= 'z') {
      // 'a' and 'A' both become 1.
      browsing.LastKey = static_cast<std::uint8_t>(c - kLowerLetterOffset);
      return;
    }
    if (c >= 'A' && c <= 'Z') {
      browsing.LastKey = static_cast<std::uint8_t>(c - kUpperLetterOffset);
      return;
    }
  }
}
