// The 80x25 text screen both programs draw on: cells of a CP437 byte and a PC attribute,
// a window with its cursor, a current attribute and the keyboard. The whole behaviour lives
// here in memory; a Terminal only shows the cells and delivers keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/terminal.h"

class TextConsole {
 public:
  static constexpr int kColumns = kScreenColumns;
  static constexpr int kRows = kScreenRows;

  explicit TextConsole(Terminal& terminal);

  // Attribute of written and cleared cells; callers set it directly.
  std::uint8_t CurrentAttribute = 7;

  void SetTextMode();
  void SetWindow(int x1, int y1, int x2, int y2);
  void ClearWindow();
  void MoveCursor(int x, int y);
  int CursorColumn() const { return cursor_x_; }
  int CursorRow() const { return cursor_y_; }
  int WindowLeft() const { return x1_; }
  int WindowTop() const { return y1_; }
  int WindowRight() const { return x2_; }
  int WindowBottom() const { return y2_; }

  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);
  // As WriteText, but every byte is a glyph: for text from a season file, whose bytes must
  // never act as control codes (a stray LF or BEL in a name must not move or beep).
  void WriteGlyphs(std::string_view text);

  // Absolute cells, whatever the window; out-of-screen positions are ignored (read as 0).
  void SetCellChar(int column, int row, std::uint8_t ch);
  void SetCellAttribute(int column, int row, std::uint8_t attribute);
  std::uint8_t CellChar(int column, int row) const;
  std::uint8_t CellAttribute(int column, int row) const;

  void SaveScreen(ScreenSnapshot& snapshot) const { snapshot = cells_; }
  void RestoreScreen(const ScreenSnapshot& snapshot) { cells_ = snapshot; }

  bool KeyWaiting();
  int TakeKey();
  void IgnoreInterruptKey();
  void WaitMilliseconds(unsigned milliseconds);
  // Shows the screen and waits until a key (taken and dropped) or the time is up; true for a key.
  bool WaitForKey(unsigned milliseconds);
  // Shows the screen and waits the given seconds (monotonic clock).
  void Sleep(double seconds);
  // Reads and discards a line with echo at the cursor; Enter moves to column 1 of the next row
  // and gives true, Esc ends the wait at once and gives false.
  bool WaitForEnterOrEscape();

  // Pushes the cells to the terminal; every wait does this first.
  void Present() { terminal_.Show(cells_); }
  const ScreenSnapshot& Cells() const { return cells_; }
  Terminal& Host() { return terminal_; }

  // Row r (1-based) as its 80 CP437 bytes, for tests and diagnostics.
  std::string RowText(int row) const;
  // How often a window has scrolled, so a test can tell that a screen drew without scrolling.
  int ScrollCount() const { return scrolls_; }

 private:
  void PutChar(std::uint8_t ch);
  void PutGlyph(std::uint8_t ch);
  void NextRow();
  void ScrollUp();
  int TakeEvent();
  bool ReadLine(bool escape_ends);

  Terminal& terminal_;
  ScreenSnapshot cells_{};
  int x1_ = 1, y1_ = 1, x2_ = kColumns, y2_ = kRows;
  int cursor_x_ = 1, cursor_y_ = 1;
  bool interrupt_ignored_ = false;
  int scrolls_ = 0;
  int pending_scan_ = -1;         // second half of an extended key
  std::optional<int> lookahead_;  // an event taken by KeyWaiting, not yet consumed
};
