#include "text/visible_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "text/utf8.h"

namespace {

// The format characters (category Cf) of Unicode 15, and U+2028/U+2029, as closed ranges.
constexpr char32_t kInvisible[][2] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

void AppendJsonUnit(std::string& out, unsigned unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
  out += buffer;
}

}  // namespace

bool IsInvisibleFormatCharacter(char32_t code) {
  // Finds the first range that does not end below code, so only its start is left to check: 0x2065
  // lands on 0x2066..0x206F and is refused.
  const auto* range = std::lower_bound(std::begin(kInvisible), std::end(kInvisible), code,
                                       [](const char32_t(&r)[2], char32_t c) { return r[1] < c; });
  return range != std::end(kInvisible) && (*range)[0] <= code;
}

std::string VisibleText(std::string_view text, bool keep_line_feed) {
  std::string out;
  out.reserve(text.size());
  const auto escape_byte = [&out](unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && !(byte == '\n' && keep_line_feed)) || byte == 0x7F) {
        escape_byte(byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Utf8SequenceLength(text, i, code);
    // C1 controls are well-formed UTF-8 but act on a terminal all the same.
    const bool valid = length != 0 && code >= 0xA0;
    if (!valid) {
      // Only one byte is consumed, so the rest of a refused sequence is looked at afresh: C2 9B
      // becomes \xc2\x9b.
      escape_byte(byte);
      ++i;
    } else if (IsInvisibleFormatCharacter(code)) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\u{%04x}", static_cast<unsigned>(code));
      out += buffer;
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string JsonVisible(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  std::size_t copied = 0;
  for (std::size_t i = 0; i < json.size();) {
    const auto byte = static_cast<unsigned char>(json[i]);
    // Control bytes below 0x20 pass as well, since line feeds between JSON tokens are layout and
    // an escape there would break the document.
    if (byte < 0x7F) {
      ++i;
      continue;
    }
    char32_t code = byte;
    const std::size_t length = byte == 0x7F ? 1 : Utf8SequenceLength(json, i, code);
    if (length == 0) {
      ++i;  // not the writer's UTF-8: left for its reader to refuse
      continue;
    }
    if (code < 0xA0 || IsInvisibleFormatCharacter(code)) {
      out.append(json, copied, i - copied);
      if (code > 0xFFFF) {
        AppendJsonUnit(out, 0xD800 + ((code - 0x10000) >> 10));
        AppendJsonUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        AppendJsonUnit(out, code);
      }
      copied = i + length;
    }
    i += length;
  }
  out.append(json, copied);
  return out;
}
