// The host side of the text console: whatever shows the 80x25 cells and delivers keys.
// Two realisations: the ncursesw terminal of the programs and a scripted one for tests;
// the console and everything above it never know which one they run on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/geometry.h"

using ScreenSnapshot = std::array<std::uint8_t, kScreenBytes>;

// Key events as a terminal delivers them: 0..255 an ordinary code, kExtendedKey + scan code
// for an extended key (Up 72, Down 80, ...), kEndOfInput when no key can ever come again.
inline constexpr int kExtendedKey = 256;
inline constexpr int kEndOfInput = -1;

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Make the terminal show these cells (layout of ScreenSnapshot) now.
  virtual void Show(const ScreenSnapshot& cells) = 0;
  // A key event if one waits; never blocks.
  virtual std::optional<int> PollKey() = 0;
  // Blocks, without using the CPU, until a key event comes.
  virtual int WaitKey() = 0;
  // From now on the interrupt key arrives as code 3 instead of ending the program.
  virtual void IgnoreInterrupt() = 0;
  // Seconds on a monotonic clock.
  virtual double Now() = 0;
  // Blocks for the given time without using the CPU.
  virtual void Sleep(double seconds) = 0;
  // Blocks until a key event comes or the time has passed (no event then).
  virtual std::optional<int> WaitKeyFor(double seconds) = 0;
  virtual void Beep() = 0;
};
