// Every league and every team of the bundled example seasons: the table and each detail draw
// where they belong and nothing on the screen scrolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screens/league_table.h"
#include "screens/screen_rows.h"
#include "screens/team_detail.h"
#include "season/team_short_name.h"
#include "support/loaded_season.h"

namespace {

TEST(BundledExamples, EveryLeagueAndTeamDrawsInPlaceWithoutScrolling) {
  int files = 0, details = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LS_FIXTURES "/examples")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();  // Year<yyyy>.txt
    std::string text;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), text));
    LoadedSeason season(text, name.substr(4, 4));
    Season& store = season.s();
    TextConsole& console = season.console;
    ++files;
    for (int league = 1; league <= store.LeagueCount; ++league) {
      SCOPED_TRACE(name + " league " + std::to_string(league));
      const int s = DrawLeagueTable(store, console, league);
      const int n = store.TeamCount[league];
      // The row above the table stays blank, and every team has its row below it.
      ASSERT_EQ(Shown(console, (26 - n) / 2), std::string(80, ' '));
      for (int row = (26 - n) / 2 + 1; row <= (26 - n) / 2 + n; ++row) {
        ASSERT_NE(Shown(console, row, 1, 16), std::string(16, ' ')) << row;
      }
      ScreenSnapshot table;
      console.SaveScreen(table);
      for (int team = 1; team <= n; ++team) {
        const int key = store.TeamLetters[league][static_cast<std::size_t>(team - 1)] - 96;
        ASSERT_EQ(DrawTeamDetail(store, console, league, key, s), team);
        if (store.Stats[league][team].Total.Played == 0) continue;
        ++details;
        for (int row = 1; row <= 25; ++row) {
          for (int c = 1; c <= s + 30; ++c) {
            const std::size_t at = static_cast<std::size_t>((row - 1) * 160 + (c - 1) * 2);
            ASSERT_EQ(console.CellChar(c, row), table[at]) << team << ": " << c << "," << row;
          }
        }
        const std::string league_name(store.Names[league][0].view().substr(0, 13 - s));
        ASSERT_EQ(Shown(console, 1, s + 32, s + 31 + static_cast<int>(league_name.size())),
                  league_name);
        ASSERT_EQ(console.CellChar(48, 1), '/');
        // The lead indicator may cover the name's end.
        const std::string full(store.Names[league][team].view().substr(0, 20));
        ASSERT_EQ(Shown(console, 1, s + 53, s + 52 + static_cast<int>(full.size())), full);
        // The list fills its window from row 5 on, the newest entry last.
        ASSERT_NE(Shown(console, 5, 53, 80), std::string(28, ' ')) << team;
        ASSERT_EQ(console.CursorColumn(), 51);
        ASSERT_EQ(console.CursorRow(), 25);
      }
    }
    EXPECT_EQ(console.ScrollCount(), 0) << name;
  }
  EXPECT_EQ(files, 5);
  EXPECT_GT(details, 100);
}

}  // namespace
