// The real terminal: shows the 80x25 cells through ncursesw at the top-left of the terminal
// (CP437 glyphs, PC colours), delivers keys as PC key codes, and restores the terminal on
// every way out, signals and crashes included. One instance per program run.
#pragma once

#include <deque>

#include "console/terminal.h"

class CursesTerminal : public Terminal {
 public:
  // Throws ProgramExit when standard input/output is no terminal.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Show(const ScreenSnapshot& cells) override;
  std::optional<int> PollKey() override;
  int WaitKey() override;
  void IgnoreInterrupt() override;
  double Now() override;
  void Sleep(double seconds) override;
  void Beep() override;

 private:
  static constexpr int kNoEvent = -2;  // the timeout passed
  static constexpr int kResized = -3;  // redrawn; no key
  // One key event within timeout_ms (-1 blocks), kNoEvent or kResized. Handles resizes.
  int ReadEvent(int timeout_ms);
  void Redraw();

  ScreenSnapshot shown_{};
  std::deque<int> typed_ahead_;  // keys that arrived during a sleep
  bool utf8_ = true;
  bool bright_colours_ = true;
};
