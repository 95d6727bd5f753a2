// Small routines that several screens share: the error box, its pause,
// a one-column cursor step, ratios with two or one decimals, a number as one character and a
// direct write of one cell. They only need the console, so every layer above can use them.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/text_console.h"

void CursorRight(TextConsole& console);

// Below 10 with two decimals, from 10 on with one; halves away from zero; no padding.
void WriteRatio(TextConsole& console, double value);
// The same text, for callers that place it themselves.
std::string_view FormatRatio(double value, char (&buffer)[32]);

// 0..35 as digit or letter, 36 and above as "." (nothing past the alphabet is ever read).
char AlphabetChar(int n);

// The cursor takes its cell's foreground colour: attribute 0 on the cell under it hides it.
void HideCursor(TextConsole& console);

void PutCell(TextConsole& console, int column, int row, std::uint8_t ch, std::uint8_t attribute);

// Waits the given seconds on a monotonic clock, showing the screen.
void Pause(TextConsole& console, double seconds);

// Shows "ERROR: " and the message in the red-on-brown box, waits 5.5 s and ends the program
// with status 1; `detail`, when given, is said in place of the message once the terminal is
// restored. Does not return.
[[noreturn]] void ShowErrorAndExit(TextConsole& console, std::string_view message,
                                   std::string detail = {});
