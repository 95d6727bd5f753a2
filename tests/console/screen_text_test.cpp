// A screen's cells written out as text, ANSI and HTML: the terminal's glyphs and colours, and
// nothing of a cell that cannot be seen.
#include "console/screen_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "console/off_screen_terminal.h"
#include "console/text_console.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ScreenTextTest : ::testing::Test {
  OffScreenTerminal terminal;
  TextConsole console{terminal};

  void Put(int column, int row, std::uint8_t ch, std::uint8_t attribute) {
    console.SetCellChar(column, row, ch);
    console.SetCellAttribute(column, row, attribute);
  }
};

TEST_F(ScreenTextTest, TextIsTheGlyphsAPersonSees) {
  console.SetTextMode();
  const struct {
    std::uint8_t ch, attribute;
    const char* shown;
  } cells[] = {
      {'A', 7, "A"},    {0xC4, 7, "─"}, {0xF0, 14, "≡"}, {0x16, 2, "▬"},   {0x01, 7, "☺"},
      {0x7F, 7, "⌂"},   {0x00, 7, " "}, {0xFF, 7, " "},  {'X', 0x00, " "},  // the hidden cursor
      {'Y', 0x11, " "},                                                     // blue on blue
      {'Z', 0x81, "Z"},  // blink bit set, blue on black: seen
      {'W', 0x19, "W"},  // bright blue on blue differs
      {'\n', 7, "◙"},    // a control byte is only ever a glyph
      {0x1B, 7, "←"},
  };
  std::string expected;
  int column = 1;
  for (const auto& cell : cells) {
    Put(column++, 3, cell.ch, cell.attribute);
    expected += cell.shown;
  }
  Put(80, 25, '!', 7);
  const std::vector<std::string> lines = Lines(ScreenAsText(console.Cells()));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "");  // trailing blanks removed
  EXPECT_EQ(lines[2], expected);
  EXPECT_EQ(lines[24], std::string(79, ' ') + "!");
}

TEST_F(ScreenTextTest, AnsiUsesTheTerminalColoursAndResetsEachLine) {
  console.SetTextMode();
  Put(1, 1, 'y', 0x1E);  // yellow 14 -> 11 on blue 1 -> 4
  Put(2, 1, 'r', 0x04);  // red 4 -> 1 on black
  Put(3, 1, 'r', 0x04);
  Put(4, 1, 'c', 0x63);  // cyan 3 -> 6 on brown 6 -> 3
  const std::vector<std::string> lines = Lines(ScreenAsAnsi(console.Cells()));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0],
            "\033[93;44my\033[31;40mrr\033[36;43mc\033[37;40m" + std::string(76, ' ') + "\033[0m");
  EXPECT_EQ(lines[1], "\033[37;40m" + std::string(80, ' ') + "\033[0m");
  EXPECT_EQ(TerminalColour(1), 4);
  EXPECT_EQ(TerminalColour(6), 3);
  EXPECT_EQ(TerminalColour(14), 11);
  EXPECT_EQ(TerminalColour(9), 12);
}

TEST_F(ScreenTextTest, HtmlEscapesMarkupAndColoursRuns) {
  console.SetTextMode();
  const std::string name = "<b>&</b>";
  for (std::size_t i = 0; i < name.size(); ++i) {
    Put(static_cast<int>(i) + 1, 1, static_cast<std::uint8_t>(name[i]), 0x1E);
  }
  const std::string html = ScreenAsHtml(console.Cells(), "A & <B>");
  EXPECT_NE(html.find("<title>A &amp; &lt;B&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<pre><span class=\"f11 b4\">&lt;b&gt;&amp;&lt;/b&gt;</span>"
                      "<span class=\"f7 b0\">"),
            std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find(".f11{color:#ffff55}"), std::string::npos);
}

TEST(GlyphsAsUtf8, EveryByteIsItsGlyph) {
  EXPECT_EQ(GlyphsAsUtf8("M\x81nchen"), "München");
  EXPECT_EQ(GlyphsAsUtf8(std::string("a\0b\x07\xFF", 5)), "a b• ");
}

}  // namespace
