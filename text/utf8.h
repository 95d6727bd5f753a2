// UTF-8: sequences read and written, and the byte order mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of code point c.
void AppendUtf8(std::string& out, char32_t c);

// Length of the well-formed UTF-8 sequence of two to four bytes at text[i], with its code
// point; 0 when there is none. A code page 437 file rarely holds one (its separator bytes
// 0xC4 0xC4 are none).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& code);

// The first position from `i` whose byte is 0x80 or above (text.size() if none): eight bytes
// at a time, as almost every byte of a season is ASCII and no sequence starts below 0xC2.
std::size_t SkipAscii(std::string_view text, std::size_t i);

// True when the whole text is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF); runs of ASCII are passed eight bytes at a time.
bool IsValidUtf8(std::string_view text);

// The UTF-8 byte order mark, which some editors write at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Drops a byte order mark from the start of `text`; true when there was one.
inline bool DropByteOrderMark(std::string_view& text) {
  if (!text.starts_with(kByteOrderMark)) return false;
  text.remove_prefix(kByteOrderMark.size());
  return true;
}
