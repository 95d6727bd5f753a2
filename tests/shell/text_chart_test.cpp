// The terminal charts: within 80 columns whatever the names, bars in eighths of a column, and
// names escaped so that none can act on the terminal.
#include "shell/text_chart.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::size_t Columns(const std::string& utf8) {
  std::size_t n = 0;
  for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

TEST(TextChart, BarsAreEighthsOfAColumn) {
  EXPECT_EQ(BlockBar(1, 1, 3), "\u2588\u2588\u2588");
  EXPECT_EQ(BlockBar(1, 2, 3), "\u2588\u258C");  // 1.5 columns
  EXPECT_EQ(BlockBar(5, 1, 2), "\u2588\u2588");  // never beyond its width
  EXPECT_EQ(BlockBar(0, 1, 5), "");
  EXPECT_EQ(BlockBar(1, 0, 5), "");
}

TEST(TextChart, ColumnsEscapeCutAndPad) {
  EXPECT_EQ(Column("ab", 4), "ab  ");
  EXPECT_EQ(Column("ab", 4, true), "  ab");
  EXPECT_EQ(Column("K\xc3\xb6lner Club", 4), "K\xc3\xb6ln");
  EXPECT_EQ(Column("\x1b[2J", 6), "\\x1b[2");
}

TEST(TextChart, ChartsStayWithinEightyColumns) {
  const std::string hostile = "\x1b]0;title\x07" + std::string(90, 'W');
  const std::string place = PlaceChartText(
      hostile, {{"1995/96", hostile, 1, 18, 68}, {"1996/97", "GER 2.Liga", 18, 18, 0}}, "note");
  const std::string rate = DrawRateChartText("t", {{hostile, 306, 80}, {"01", 9, 9}, {"02", 0, 0}});
  for (const std::string& chart : {place, rate}) {
    std::istringstream lines(chart);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(Columns(line), 80u) << line;
      EXPECT_EQ(line.find('\x1b'), std::string::npos);
      EXPECT_EQ(line.find('\x07'), std::string::npos);
    }
  }
  // The first place is the longest place bar, the last place the shortest (one team's worth).
  EXPECT_NE(place.find(" 1/18 " + BlockBar(1, 1, 28)), std::string::npos) << place;
  EXPECT_NE(place.find("18/18 " + BlockBar(1, 18, 28) + " "), std::string::npos) << place;
  EXPECT_NE(rate.find("100.0% " + BlockBar(1, 1, 35)), std::string::npos) << rate;
}

}  // namespace
