// Code page 437 as Unicode: the glyph of every byte a cell can hold, and the way back for
// typed characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 0x00 and 0xFF (no-break space) show as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte whose glyph is this character, if any (printable ASCII maps to itself).
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
// The byte that holds this character as text: ASCII as itself, a character of the bytes
// 0x80..0xFE, and the no-break space as 0xFF; none for the glyphs of control bytes and 0x7F.
std::optional<std::uint8_t> Cp437TextByte(char32_t ch);
// A plain ASCII stand-in for terminals that cannot show the glyphs.
char Cp437ToAscii(std::uint8_t byte);

// Bytes of a season file as the glyphs the screen shows them with, in UTF-8.
std::string GlyphsAsUtf8(std::string_view cp437);
