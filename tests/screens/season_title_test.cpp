/*
 * Checks the sport chosen from a season's goals and the title line drawn for it. SeasonText builds
 * a season file in memory, and LoadedSeason takes it and has the title on its console already, so
 * the first test makes no draw call of its own. The second test spoils the window and colour first
 * and then calls DrawSeasonTitle itself, to see that the draw sets them up again.
 */
#include "screens/season_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loaded_season.h"

namespace {

std::string Repeat(const std::string& group, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += group;
  return text;
}

// One league of teams a and b per entry, each entry its result lines.
std::string SeasonText(const std::vector<std::vector<std::string>>& leagues) {
  std::string text;
  for (std::size_t l = 0; l < leagues.size(); ++l) {
    if (l > 0) text += "\r\n";
    text += "L Liga" + std::to_string(l + 1) + "\r\na Lipa\r\nb Javor\r\n";
    for (const std::string& line : leagues[l]) text += line + "\r\n";
  }
  return text;
}

// Goals are averaged over both teams: 40 goals / (10 matches * 2) = 2.0, while 36 + 5 = 41 goals
// give 2.05.
const std::vector<std::string> kFootball = {"01" + Repeat("ab22", 10)};        // 2.0
const std::vector<std::string> kHockey = {"01" + Repeat("ab22", 9) + "ab41"};  // 2.05

TEST(SeasonTitle, ThresholdAndTitle) {
  const std::string sep = "\xC4\xC4\xC4\xC4";
  struct Case {
    std::string name, text, title;
    char sport;
  };
  // Two cases bracket the threshold: 49 / 24 = 2.04 stays football, 41 / 20 = 2.05 is hockey.
  // Equal numbers of leagues go to football.
  const Case cases[] = {
      {"41 goals in 10 matches", SeasonText({kHockey}), "Europ.Hokej", 'H'},
      {"40 goals in 10 matches", SeasonText({kFootball}), "Euro.Fotbal", 'F'},
      // 49 goals: 2.45 per team and match over 10 matches, 2.04 over 12.
      {"separators count as matches",
       SeasonText({{"01" + Repeat("ab22", 4), sep, "02" + Repeat("ab22", 5), sep, "03abD0"}}),
       "Euro.Fotbal", 'F'},
      {"extra goals count", SeasonText({{"01" + Repeat("aB22", 10)}}), "Europ.Hokej", 'H'},
      {"three and three", SeasonText({kFootball, kHockey, kFootball, kHockey, kFootball, kHockey}),
       "FOT:3 HO:3", 'F'},
      {"one and two", SeasonText({kHockey, kFootball, kHockey}), "FOT:1 HO:2", 'H'},
      {"no match yet counts as football", SeasonText({kHockey, {"01."}}), "FOT:1 HO:1", 'F'},
      {"no match at all", SeasonText({{"01"}}), "Euro.Fotbal", 'F'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSeason season(c.text);
    EXPECT_EQ(season.s().Sport, c.sport);
    EXPECT_EQ(season.console.RowText(1), c.title + std::string(80 - c.title.size(), ' '));
    EXPECT_EQ(season.console.CursorColumn(), static_cast<int>(c.title.size()) + 1);
  }
}

TEST(SeasonTitle, StartsAFreshScreenWithTheTitleInCyan) {
  LoadedSeason season(SeasonText({kFootball}));
  TextConsole& console = season.console;
  console.SetWindow(5, 5, 20, 10);
  // If the screen were cleared in this colour, the blank rows would hold 0x1E instead of the 7
  // expected below.
  console.CurrentAttribute = 0x1E;
  console.WriteText("left over");
  DrawSeasonTitle(season.s(), console);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowRight(), 80);
  EXPECT_EQ(console.WindowBottom(), 25);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CurrentAttribute, 3);
  // The title "Euro.Fotbal" has 11 characters; the colour of the rest of row 1 is left open.
  for (int col = 1; col <= 11; ++col) EXPECT_EQ(console.CellAttribute(col, 1), 3) << col;
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(console.RowText(row), std::string(80, ' ')) << row;
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(console.CellAttribute(col, row), 7);
  }
}

}  // namespace
