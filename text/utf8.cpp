/*
 * Encodes single code points as UTF-8 and checks text for well-formed sequences. IsValidUtf8
 * alternates two steps: SkipAscii jumps to the next byte with its high bit set, then
 * Utf8SequenceLength must accept a sequence there. No state is kept between calls; positions are
 * byte offsets.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

// U+2500 takes the three-byte branch and becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// An ASCII byte also gives 0, so callers have to pass over ASCII first. `code` is set only on
// success.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  if (i >= text.size()) return 0;
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  std::size_t n = 0;
  char32_t value = 0;
  // 0xC0 and 0xC1 could only start overlong forms, so they are no lead bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b(i + k) & 0x3F);
  }
  // E0 80 AF decodes to 0x2F, which fits in one byte, and is refused as overlong.
  const bool overlong = (n == 3 && value < 0x800) || (n == 4 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return n;
}

std::size_t SkipAscii(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    // memcpy reads eight bytes at any alignment. Their order in the word does not matter, as the
    // mask is the same for each byte.
    std::memcpy(&word, text.data() + i, sizeof word);
    // The word holds a high byte somewhere; the byte loop below finds exactly where, and also
    // handles a tail shorter than eight.
    if ((word & kHighBits) != 0) break;
    i += 8;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

bool IsValidUtf8(std::string_view text) {
  char32_t code = 0;
  for (std::size_t i = SkipAscii(text, 0); i < text.size(); i = SkipAscii(text, i)) {
    const std::size_t n = Utf8SequenceLength(text, i, code);
    if (n == 0) return false;
    i += n;
  }
  return true;
}
