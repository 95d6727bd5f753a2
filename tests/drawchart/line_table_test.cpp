#include "drawchart/line_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Counts {
  int draws, matches;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(const ChartEntry& entry) {
  return {static_cast<unsigned char>(entry[2]), static_cast<unsigned char>(entry[3])};
}

std::string Groups(int count, std::string_view group) {
  std::string text;
  for (int i = 0; i < count; ++i) text += group;
  return text;
}

TEST(MakeChartEntry, CountsDrawsAndMatchesOfAResultLine) {
  const struct {
    std::string line;
    Counts counts;
  } cases[] = {
      {"01ab21", {0, 1}},
      {"02ca00bc13", {1, 2}},
      {"03ba12.", {0, 1}},
      {"01ab2", {0, 0}},  // a half group: its score character meets the 0 past the end
      // The first comparison comes before any length test and finds 0 = 0 past the end.
      {"0", {1, 0}},
      {"01", {1, 0}},
      {"01ab", {1, 0}},
      {"9x" + Groups(19, "ab33"), {19, 19}},
      // 254 and 255 characters: the position goes past 253 instead of wrapping to 1.
      {"0x" + Groups(63, "ab11"), {63, 63}},
      {"0x" + Groups(63, "ab11") + "a", {63, 63}},
      // The read buffer holds 255 characters; the rest of a longer line is never seen.
      {"0x" + Groups(63, "ab12") + "a" + Groups(10, "ab11"), {0, 63}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20) + " (" + std::to_string(c.line.size()) + ")");
    const ChartEntry entry = MakeChartEntry(c.line);
    EXPECT_EQ(CountsOf(entry), c.counts);
    EXPECT_EQ(entry.size(), std::clamp<std::size_t>(c.line.size(), 4, 14));
    EXPECT_EQ(entry[0], c.line[0]);
    if (c.line.size() > 4) {
      EXPECT_EQ(entry.view().substr(4), c.line.substr(4, 10));
    }
  }
}

TEST(MakeChartEntry, OtherLinesKeepTheirFirst14Characters) {
  for (std::string line :
       {"L Premier League 2024", "a Arsenal", "\xC4\xC4\xC4\xC4\xC4\xC4", "x", "", "A1b2c3"}) {
    EXPECT_EQ(MakeChartEntry(line).view(), line.substr(0, 14)) << line;
  }
}

TEST(ReadLineTable, SplitsBySeasonLineRulesAndReadsPastTheEndAsEmpty) {
  // A lone LF is a character of its line; the byte 26 ends the file.
  const LineTable table = ReadLineTable(
      "L Li\nga\r\n01ab11\r\n\r\n\r\nlast\x1a"
      "01ab11\r\n");
  ASSERT_EQ(table.Total(), 5);
  EXPECT_EQ(table.Text(1), "L Li\nga");
  EXPECT_EQ(table.Char(2, 3), 1);
  EXPECT_EQ(table.Char(2, 4), 1);
  EXPECT_TRUE(table.Empty(3));
  EXPECT_EQ(table.Text(5), "last");
  EXPECT_EQ(table.Char(5, 5), 0);
  for (std::size_t index : {0, 6, 4281, 65535}) {
    EXPECT_TRUE(table.Empty(index));
    EXPECT_EQ(table.Char(index, 2), 0);
  }
}

TEST(ReadLineTable, KeepsTheFirst4280Lines) {
  std::string text;
  for (int i = 1; i <= 5000; ++i) text += (i == 4280 ? "last\r\n" : "01ab11\r\n");
  const LineTable table = ReadLineTable(text);
  EXPECT_EQ(table.Total(), 4280);
  EXPECT_EQ(table.Text(4280), "last");
  EXPECT_TRUE(table.Empty(4281));
}

}  // namespace
