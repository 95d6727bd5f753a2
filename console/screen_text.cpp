/*
 * Turns a snapshot of the text screen into a string for use outside the terminal. The three
 * writers walk the cells row by row through one decoder, which maps glyph and colours, so they
 * agree on what a cell looks like. The coloured writers emit a code or a span where the colours
 * change rather than for each cell. No state is kept between calls.
 */
#include "console/screen_text.h"

#include <array>
#include <cstdint>

#include "text/cp437.h"
#include "text/utf8.h"

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// The 16 terminal colours, by index, as the classic PC palette.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"};

struct Cell {
  char32_t glyph;
  int fg, bg;  // terminal colour indices
};

// Row and column count from 0 here, unlike the console's own 1-based cells. A cell is two bytes,
// glyph then attribute: row 1, column 2 starts at (80 + 2) * 2 = 164, its attribute at 165.
Cell CellAt(const ScreenSnapshot& cells, int row, int column) {
  const std::size_t offset = static_cast<std::size_t>(row * kColumns + column) * 2;
  const std::uint8_t attribute = cells[offset + 1];
  // Attribute 0x1E gives fg 14 and bg 1, which leave here as terminal colours 11 and 4.
  const int fg = attribute & 15, bg = (attribute >> 4) & 7;  // bit 7 (blink) is not shown
  const char32_t glyph = fg == bg ? U' ' : Cp437ToUnicode(cells[offset]);
  return {glyph, TerminalColour(fg), TerminalColour(bg)};
}

// Text as HTML character data.
void AppendHtmlText(std::string& out, std::string_view text) {
  for (char ch : text) {
    if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else if (ch == '&') {
      out += "&amp;";
    } else {
      out += ch;
    }
  }
}

}  // namespace

int TerminalColour(int c) {
  // Bits 0 and 2 change places, bits 1 and 3 stay: 12 (1100) becomes 9 (1001).
  return (((c & 1) << 2) | (c & 2) | ((c & 4) >> 2)) + (c & 8);
}

std::string ScreenAsText(const ScreenSnapshot& cells) {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) AppendUtf8(line, CellAt(cells, r, c).glyph);
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

std::string ScreenAsAnsi(const ScreenSnapshot& cells) {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    // No cell has colour -1, so each row starts with a colour code, which it needs after the reset
    // ending the row before.
    int fg = -1, bg = -1;
    for (int c = 0; c < kColumns; ++c) {
      const Cell cell = CellAt(cells, r, c);
      if (cell.fg != fg || cell.bg != bg) {
        fg = cell.fg;
        bg = cell.bg;
        // Foreground 11 with background 4 gives 93;44.
        out += "\033[" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8) + ';' +
               std::to_string(40 + bg) + 'm';
      }
      AppendUtf8(out, cell.glyph);
    }
    out += "\033[0m\n";
  }
  return out;
}

std::string ScreenAsHtml(const ScreenSnapshot& cells, std::string_view title) {
  std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  AppendHtmlText(out, title);
  out +=
      "</title>\n<style>\npre{display:inline-block;margin:0;padding:0;line-height:1.2;"
      "font-family:monospace;background:#000000}\n";
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    out += ".f" + std::to_string(i) + "{color:" + std::string(kPalette[i]) + "}";
    // Backgrounds have three bits, so classes b0 to b7 are enough.
    if (i < 8) out += ".b" + std::to_string(i) + "{background:" + std::string(kPalette[i]) + "}";
    out += '\n';
  }
  out += "</style>\n</head>\n<body>\n<pre>";
  for (int r = 0; r < kRows; ++r) {
    int c = 0;
    while (c < kColumns) {
      const Cell first = CellAt(cells, r, c);
      out += "<span class=\"f" + std::to_string(first.fg) + " b" + std::to_string(first.bg) + "\">";
      std::string run;
      // Starts again at the first cell, which matches itself, so each span takes at least one cell
      // and the outer loop ends.
      for (; c < kColumns; ++c) {
        const Cell cell = CellAt(cells, r, c);
        if (cell.fg != first.fg || cell.bg != first.bg) break;
        AppendUtf8(run, cell.glyph);
      }
      AppendHtmlText(out, run);
      out += "</span>";
    }
    out += '\n';
  }
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

std::string ScreenAs(std::string_view format, const ScreenSnapshot& cells, std::string_view title) {
  if (format == "ansi") return ScreenAsAnsi(cells);
  if (format == "html") return ScreenAsHtml(cells, title);
  return ScreenAsText(cells);
}
