// The real terminal: shows the 80x25 cells through ncursesw at the top-left of the terminal
// (CP437 glyphs, PC colours), delivers keys as PC key codes, and restores the terminal on
// every way out, signals and crashes included. One instance per program run.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "console/terminal.h"

struct screen;  // ncurses' SCREEN, kept out of this header with the rest of curses.h

class CursesTerminal : public Terminal {
 public:
  // Throws ProgramExit when standard input/output is no terminal or the terminal is unknown
  // or cannot address the cursor.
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
  std::optional<int> WaitKeyFor(double seconds) override;
  void Beep() override;

 private:
  static constexpr int kNoEvent = -2;  // nothing before the deadline
  static constexpr int kIgnored = -3;  // a key without a PC code was read and dropped

  // How the cells of one PC attribute are drawn on this terminal.
  struct CellStyle {
    short pair = 0;
    unsigned attributes = 0;  // attr_t: bold for bright colours on 8-colour terminals
    bool blank = false;       // glyph invisible anyway (same colour on same colour)
  };

  void SetUpColours();
  // Blocks until a key event, end of input or the deadline (none: forever), redrawing on
  // every resize meanwhile.
  int ReadEvent(std::optional<double> deadline);
  // A key ncurses already holds or can read without waiting, else kNoEvent.
  int TakeReadyKey();
  // Standard input reads as ready yet holds nothing: it has ended.
  static bool AtEndOfInput();
  // Ctrl+Z: the terminal restored, stopped until the shell continues us, then redrawn.
  void Suspend();
  void ApplyResize();
  void Redraw();

  ScreenSnapshot shown_{};
  std::deque<int> typed_ahead_;  // keys that arrived during a sleep, in order
  std::array<CellStyle, 128> styles_{};
  screen* screen_ = nullptr;
  bool utf8_ = true;
  bool input_closed_ = false;
};
