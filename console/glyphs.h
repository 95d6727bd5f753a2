// The CP437 glyphs that several screens and the season format share, defined once.
#pragma once

#include <string_view>

// The horizontal rule: a separator line of a season file starts with it, and the screens draw
// rules and "no figure" cells with it.
inline constexpr char kRuleGlyph = static_cast<char>(0xC4);
inline constexpr std::string_view kNoFigure = "\xC4\xC4\xC4\xC4";
// One result in a strip of results.
inline constexpr char kBlockGlyph = 0x16;
// A counter of 0 on the team detail.
inline constexpr char kEmptyMarkGlyph = static_cast<char>(0xF0);
