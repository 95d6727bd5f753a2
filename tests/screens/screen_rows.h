// Reading a drawn screen back for comparison: a row's text with the glyphs of these screens
// shown as plain characters, and a row's foreground colours as hex digits; plus small builders
// of result lines for inline seasons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_console.h"

// ▬ as "#", ─ as "-", ≡ as "=": fixtures avoid these characters in names.
inline std::string Shown(const TextConsole& console, int row, int from = 1, int to = 80) {
  std::string text;
  for (int c = from; c <= to; ++c) {
    const unsigned char ch = console.CellChar(c, row);
    text.push_back(ch == 0x16 ? '#' : ch == 0xC4 ? '-' : ch == 0xF0 ? '=' : static_cast<char>(ch));
  }
  return text;
}

// Every cell of these screens is on black, so one hex digit per cell says its colour.
inline std::string Colours(const TextConsole& console, int row, int from = 1, int to = 80) {
  std::string text;
  for (int c = from; c <= to; ++c) {
    const unsigned a = console.CellAttribute(c, row);
    text.push_back(a > 15 ? '?' : "0123456789ABCDEF"[a]);
  }
  return text;
}

// Result lines holding these 4-character groups, 19 to a line, the first prefixed "01".
inline std::string ResultLines(const std::vector<std::string>& groups) {
  std::string text;
  for (std::size_t i = 0; i < groups.size(); i += 19) {
    text += i == 0 ? "01" : "1x";
    for (std::size_t g = i; g < groups.size() && g < i + 19; ++g) text += groups[g];
    text += "\r\n";
  }
  if (groups.empty()) text = "01\r\n";
  return text;
}

// Team a's matches against team b from a's side, oldest first: W, D or L; a at home throughout.
inline std::vector<std::string> Matches(std::string_view outcomes, std::string_view win = "10",
                                        std::string_view draw = "00",
                                        std::string_view loss = "01") {
  std::vector<std::string> groups;
  for (char o : outcomes) {
    groups.push_back("ab" + std::string(o == 'W' ? win : o == 'D' ? draw : loss));
  }
  return groups;
}
