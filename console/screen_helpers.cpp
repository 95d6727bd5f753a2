/*
 * Drawing and formatting steps built on the public calls of TextConsole. Text goes through
 * WriteText at the window's cursor, while single cells are addressed by screen column and row.
 * ShowErrorAndExit draws its box, lets Pause show it for a while and then leaves by throwing
 * ProgramExit.
 */
#include "console/screen_helpers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "console/program_exit.h"

void CursorRight(TextConsole& console) {
  console.MoveCursor(console.CursorColumn() + 1, console.CursorRow());
}

std::string_view FormatRatio(double value, char (&buffer)[32]) {
  // The digits are printed from the rounded integer: printf would round halves to even.
  const bool two_decimals = value < 10;
  // The number of decimals is chosen before rounding, so 9.996 scales to 1000 and comes out as
  // "10.00", while 10 gives "10.0".
  double scaled = std::round(value * (two_decimals ? 100.0 : 10.0));
  if (!(scaled >= 0)) scaled = 0;  // negatives and NaN are no ratio
  // Keeps the cast below in range, even for infinity, and the digits well inside the buffer.
  if (scaled > 1e15) scaled = 1e15;
  const auto n = static_cast<unsigned long long>(scaled);
  // Written by hand rather than by snprintf: the ranking shows 150 figures a season.
  const unsigned long long unit = two_decimals ? 100 : 10;
  char* at = std::to_chars(buffer, buffer + 24, n / unit).ptr;
  *at++ = '.';
  if (two_decimals) *at++ = static_cast<char>('0' + n % 100 / 10);
  *at++ = static_cast<char>('0' + n % 10);
  return {buffer, static_cast<std::size_t>(at - buffer)};
}

void WriteRatio(TextConsole& console, double value) {
  char buffer[32];
  console.WriteText(FormatRatio(value, buffer));
}

char AlphabetChar(int n) {
  constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return n >= 0 && n < static_cast<int>(kAlphabet.size()) ? kAlphabet[static_cast<std::size_t>(n)]
                                                          : '.';
}

void HideCursor(TextConsole& console) {
  // The cursor counts from the window's corner, cells from the screen's: with the window's left at
  // 10, cursor column 8 is screen column 17.
  console.SetCellAttribute(console.WindowLeft() + console.CursorColumn() - 1,
                           console.WindowTop() + console.CursorRow() - 1, 0);
}

void PutCell(TextConsole& console, int column, int row, std::uint8_t ch, std::uint8_t attribute) {
  console.SetCellChar(column, row, ch);
  console.SetCellAttribute(column, row, attribute);
}

void Pause(TextConsole& console, double seconds) {
  console.Sleep(seconds);
}

void ShowErrorAndExit(TextConsole& console, std::string_view message, std::string detail) {
  console.SetWindow(10, 12, 70, 14);
  // Must precede ClearWindow, which fills the box with the current attribute.
  console.CurrentAttribute = 0x64;
  console.ClearWindow();
  console.MoveCursor(8, 2);
  console.WriteText("ERROR: ");
  console.WriteText(message);
  Pause(console, 5.5);
  throw ProgramExit{1, "ERROR: " + std::string(message), std::move(detail)};
}
