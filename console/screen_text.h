// A screen's cells as a person sees them, for writing outside the terminal: plain UTF-8 text,
// text with ANSI colour codes, or an HTML page. Glyphs and colours are those the terminal
// shows (code page 437 glyphs, PC colours mapped to the terminal's colour indices).
#pragma once

#include <string>
#include <string_view>

#include "console/terminal.h"
#include "text/cp437.h"  // GlyphsAsUtf8, which the callers that write screens as text use too

// PC colour c (0..15) as the terminal's colour index: the RGB bit order is reversed,
// brightness kept (blue 1 -> 4, red 4 -> 1, yellow 14 -> 11).
int TerminalColour(int pc_colour);

// 25 lines of UTF-8, trailing blanks removed; a cell drawn in the same colour as its
// background (the hidden cursor) is a blank, as it looks.
std::string ScreenAsText(const ScreenSnapshot& cells);
// The same 80 cells a line with SGR colour codes (16 colours), reset at each line's end.
std::string ScreenAsAnsi(const ScreenSnapshot& cells);
// A self-contained HTML page with the screen in a <pre>, coloured like the terminal.
std::string ScreenAsHtml(const ScreenSnapshot& cells, std::string_view title);

// The three, by the name a --format option gives ("text", "ansi", "html"; text for any other).
std::string ScreenAs(std::string_view format, const ScreenSnapshot& cells, std::string_view title);
