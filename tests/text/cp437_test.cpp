#include "text/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, GlyphsOfTheBytesTheScreensUse) {
  const std::pair<int, char32_t> cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'}, {0x16, U'▬'},
      {0x1F, U'▼'}, {0x41, U'A'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0xA0, U'á'}, {0xC4, U'─'},
      {0xDB, U'█'}, {0xE1, U'ß'}, {0xF0, U'≡'}, {0xFE, U'■'}, {0xFF, U' '}};
  for (auto [byte, glyph] : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), glyph) << byte;
  }
}

TEST(Cp437, EveryGlyphButTheBlanksLeadsBackToItsByte) {
  // 0x00 and 0xFF are left out because they share the blank of 0x20 and cannot lead back to
  // themselves.
  for (int byte = 1; byte < 0xFF; ++byte) {
    if (byte == ' ') continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
  }
  EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
}

TEST(Cp437, AsciiStandIns) {
  // 0xC5 gets its '+' from the range of frame pieces; 0xEC is neither listed, in that range nor a
  // marked letter, so it ends as '?'.
  const std::pair<int, char> cases[] = {{0xC4, '-'}, {0xF0, '='}, {0x16, '#'}, {0x07, '.'},
                                        {0x82, 'e'}, {0x9A, 'U'}, {0xE1, 's'}, {0xFF, ' '},
                                        {0x41, 'A'}, {0xC5, '+'}, {0xEC, '?'}};
  for (auto [byte, ascii] : cases) {
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(byte)), ascii) << byte;
  }
}

TEST(Cp437TextByte, TextCharactersOnlyNotTheGlyphsOfControlBytes) {
  const struct {
    char32_t ch;
    // U+263A and U+2302 are the glyphs of 0x01 and 0x7F, yet expect -1 here.
    int byte;  // -1: none
  } cases[] = {{U'A', 'A'},       {U'\t', '\t'},   {U'\u00E9', 0x82}, {U'\u2500', 0xC4},
               {U'\u00A0', 0xFF}, {U'\u263A', -1}, {U'\u2302', -1},   {U'\u20AC', -1}};
  for (const auto& c : cases) {
    const std::optional<std::uint8_t> byte = Cp437TextByte(c.ch);
    EXPECT_EQ(byte ? *byte : -1, c.byte) << static_cast<unsigned>(c.ch);
  }
}

}  // namespace
