/*
 * Keeps the whole screen in memory and hands it to the terminal only when it is presented, which
 * happens before a blocking wait. Written text passes through control-code handling to the glyph
 * writer, which stores a cell, advances the cursor and wraps or scrolls inside the window. The
 * cursor is relative to the window, while the cell accessors take absolute positions from 1. Key
 * events are taken one at a time; one found by polling is held until a later read, and an extended
 * key is handed out in two halves.
 */
#include "console/text_console.h"

#include <algorithm>

#include "console/program_exit.h"

namespace {
constexpr std::size_t Offset(int column, int row) {
  return CellOffset(column, row);
}
constexpr bool OnScreen(int column, int row) {
  return column >= 1 && column <= TextConsole::kColumns && row >= 1 && row <= TextConsole::kRows;
}

// Blanks in the standard attribute, made once: text mode is set for every screen.
constexpr ScreenSnapshot BlankScreen() {
  // The even bytes hold the glyphs, the odd ones the attributes.
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 7;
  }
  return cells;
}
constexpr ScreenSnapshot kBlankScreen = BlankScreen();
}  // namespace

TextConsole::TextConsole(Terminal& terminal) : terminal_(terminal) {
  SetTextMode();
}

void TextConsole::SetTextMode() {
  // Resets cells, window, cursor and attribute; keys already held and the scroll count survive.
  cells_ = kBlankScreen;
  x1_ = 1, y1_ = 1, x2_ = kColumns, y2_ = kRows;
  cursor_x_ = 1, cursor_y_ = 1;
  CurrentAttribute = 7;
}

void TextConsole::SetWindow(int x1, int y1, int x2, int y2) {
  // A window that is inverted or off the screen is ignored whole, so the old window and cursor
  // stay and the other methods can rely on valid bounds.
  if (x1 < 1 || x1 > x2 || x2 > kColumns || y1 < 1 || y1 > y2 || y2 > kRows) return;
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  cursor_x_ = 1, cursor_y_ = 1;
}

void TextConsole::ClearWindow() {
  // The window's first row cell by cell, the others as copies of it: the screens clear often.
  const std::size_t first = Offset(x1_, y1_), width = 2 * static_cast<std::size_t>(x2_ - x1_ + 1);
  for (std::size_t i = first; i < first + width; i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = CurrentAttribute;
  }
  for (int r = y1_ + 1; r <= y2_; ++r) {
    std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(first), width,
                cells_.begin() + static_cast<std::ptrdiff_t>(Offset(x1_, r)));
  }
  cursor_x_ = 1, cursor_y_ = 1;
}

void TextConsole::MoveCursor(int x, int y) {
  // The limits are the window's size, not the screen's: in a window of rows 13 to 25, y runs from
  // 1 to 13.
  if (x < 1 || x > x2_ - x1_ + 1 || y < 1 || y > y2_ - y1_ + 1) return;
  cursor_x_ = x, cursor_y_ = y;
}

void TextConsole::ScrollUp() {
  ++scrolls_;
  // Goes from the top down, so each row is read before it is overwritten. In a window of one row
  // nothing is copied and the row is just blanked.
  for (int r = y1_; r < y2_; ++r) {
    for (int c = x1_; c <= x2_; ++c) {
      cells_[Offset(c, r)] = cells_[Offset(c, r + 1)];
      cells_[Offset(c, r) + 1] = cells_[Offset(c, r + 1) + 1];
    }
  }
  for (int c = x1_; c <= x2_; ++c) {
    cells_[Offset(c, y2_)] = ' ';
    cells_[Offset(c, y2_) + 1] = CurrentAttribute;
  }
}

void TextConsole::NextRow() {
  if (cursor_y_ < y2_ - y1_ + 1) {
    ++cursor_y_;
  } else {
    ScrollUp();
  }
}

void TextConsole::PutChar(std::uint8_t ch) {
  switch (ch) {
    case 13:
      cursor_x_ = 1;
      return;
    case 10:
      NextRow();
      return;
    case 8:
      // Only moves the cursor; the cell keeps its glyph, and column 1 does not step back to the
      // row above.
      if (cursor_x_ > 1) --cursor_x_;
      return;
    case 7:
      terminal_.Beep();
      return;
    default:
      break;
  }
  PutGlyph(ch);
}

void TextConsole::PutGlyph(std::uint8_t ch) {
  // Cursor 1 is the window's own first column, hence the - 1: with x1_ = 1 and cursor 5 the column
  // is 5.
  const int column = x1_ + cursor_x_ - 1;
  const int row = y1_ + cursor_y_ - 1;
  cells_[Offset(column, row)] = ch;
  cells_[Offset(column, row) + 1] = CurrentAttribute;
  // The wrap happens as soon as the last column is written, as on the PC console.
  if (++cursor_x_ > x2_ - x1_ + 1) {
    cursor_x_ = 1;
    NextRow();
  }
}

void TextConsole::WriteText(std::string_view text) {
  for (char ch : text) PutChar(static_cast<std::uint8_t>(ch));
}

void TextConsole::WriteGlyphs(std::string_view text) {
  for (char ch : text) PutGlyph(static_cast<std::uint8_t>(ch));
}

void TextConsole::WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}

void TextConsole::SetCellChar(int column, int row, std::uint8_t ch) {
  if (OnScreen(column, row)) cells_[Offset(column, row)] = ch;
}

void TextConsole::SetCellAttribute(int column, int row, std::uint8_t attribute) {
  if (OnScreen(column, row)) cells_[Offset(column, row) + 1] = attribute;
}

std::uint8_t TextConsole::CellChar(int column, int row) const {
  return OnScreen(column, row) ? cells_[Offset(column, row)] : 0;
}

std::uint8_t TextConsole::CellAttribute(int column, int row) const {
  return OnScreen(column, row) ? cells_[Offset(column, row) + 1] : 0;
}

bool TextConsole::KeyWaiting() {
  // The second half of an extended key counts as waiting, so a caller that polls before each read
  // gets both halves.
  if (pending_scan_ >= 0 || lookahead_) return true;
  lookahead_ = terminal_.PollKey();
  return lookahead_.has_value();
}

int TextConsole::TakeEvent() {
  int event;
  // An event already held needs no wait, so the screen is not shown for it.
  if (lookahead_) {
    event = *lookahead_;
    lookahead_.reset();
  } else {
    Present();
    event = terminal_.WaitKey();
  }
  // Both exits leave as exceptions, so they unwind through whatever loop was waiting for a key.
  if (event == kEndOfInput) throw ProgramExit{1, "keyboard input closed"};
  if (event == 3 && !interrupt_ignored_) throw ProgramExit{130, ""};
  return event;
}

int TextConsole::TakeKey() {
  if (pending_scan_ >= 0) {
    const int scan = pending_scan_;
    pending_scan_ = -1;
    return scan;
  }
  const int event = TakeEvent();
  if (event >= kExtendedKey) {
    // Up arrives as 256 + 72 = 328: this call returns 0 and the next one 72.
    pending_scan_ = (event - kExtendedKey) & 0xFF;
    return 0;
  }
  return event & 0xFF;
}

void TextConsole::IgnoreInterruptKey() {
  interrupt_ignored_ = true;
  terminal_.IgnoreInterrupt();
}

void TextConsole::Sleep(double seconds) {
  Present();
  terminal_.Sleep(seconds);
}

void TextConsole::WaitMilliseconds(unsigned milliseconds) {
  Sleep(milliseconds / 1000.0);
}

bool TextConsole::WaitForKey(unsigned milliseconds) {
  // Drops the unread half of an extended key, which would otherwise be returned by a later read as
  // a key of its own.
  pending_scan_ = -1;
  if (lookahead_) {
    lookahead_.reset();
    return true;
  }
  Present();
  // A closed keyboard waits out the time: no key can cut it short.
  const std::optional<int> event = terminal_.WaitKeyFor(milliseconds / 1000.0);
  return event.has_value() && *event != kEndOfInput;
}

bool TextConsole::WaitForEnterOrEscape() {
  return ReadLine(true);
}

bool TextConsole::ReadLine(bool escape_ends) {
  pending_scan_ = -1;
  int typed = 0;
  for (;;) {
    const int event = TakeEvent();
    if (event == 13 || event == 10) {
      WriteText("\r\n");
      return true;
    }
    if (event == 27 && escape_ends) return false;
    if (event == 8 || event == 127) {
      // The count keeps Backspace off text that was on the screen before the input; the column
      // test stops it at the window's left edge, since the cursor cannot go back over a wrap.
      if (typed > 0 && cursor_x_ > 1) {
        --typed;
        // Steps back, blanks the cell, which moves the cursor on again, and steps back once more.
        WriteText("\b \b");
      }
      continue;
    }
    // Only printable codes are echoed; control codes never reach the cells as actions.
    if (event >= 32 && event < kExtendedKey) {
      PutGlyph(static_cast<std::uint8_t>(event));
      ++typed;
    }
  }
}

std::string TextConsole::RowText(int row) const {
  std::string text;
  if (row < 1 || row > kRows) return text;
  // Bytes are copied as stored, with trailing blanks and without conversion to UTF-8.
  for (int c = 1; c <= kColumns; ++c) text.push_back(static_cast<char>(cells_[Offset(c, row)]));
  return text;
}
