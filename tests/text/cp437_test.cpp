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
  for (int byte = 1; byte < 0xFF; ++byte) {
    if (byte == ' ') continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
  }
  EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
}

TEST(Cp437, AsciiStandIns) {
  const std::pair<int, char> cases[] = {{0xC4, '-'}, {0xF0, '='}, {0x16, '#'}, {0x07, '.'},
                                        {0x82, 'e'}, {0x9A, 'U'}, {0xE1, 's'}, {0xFF, ' '},
                                        {0x41, 'A'}, {0xC5, '+'}, {0xEC, '?'}};
  for (auto [byte, ascii] : cases) {
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(byte)), ascii) << byte;
  }
}

}  // namespace
