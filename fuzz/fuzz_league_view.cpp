// Arbitrary bytes as a season file, then every league's table and, over it, the detail of
// every key the league view can receive. Aborts when anything scrolls, when a detail touches
// the table's columns, or when a screen leaves the window other than the whole screen.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/league_table.h"
#include "screens/team_detail.h"
#include "season/season.h"
#include "stats/season_load.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool WholeScreen(const TextConsole& console) {
  return console.WindowLeft() == 1 && console.WindowTop() == 1 &&
         console.WindowRight() == TextConsole::kColumns &&
         console.WindowBottom() == TextConsole::kRows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SeasonLoader loader;
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  const SeasonOrProblem store =
      loader.LoadBytes("2005", std::string(reinterpret_cast<const char*>(data), size));
  if (!store) return 0;
  const int scrolls = console.ScrollCount();

  for (int league = 1; league <= store->LeagueCount; ++league) {
    const int shift = DrawLeagueTable(*store, console, league);
    Check(console.ScrollCount() == scrolls);
    Check(WholeScreen(console));
    Check(shift == 0 || shift == 2);
    ScreenSnapshot table;
    console.SaveScreen(table);
    const std::size_t kept = static_cast<std::size_t>(shift + 30) * kCellBytes;
    for (int key : {1, 2, 3, 5, 8, 13, 21, 24, 25, 26, 72, 80}) {
      DrawTeamDetail(*store, console, league, key, shift);
      Check(console.ScrollCount() == scrolls);
      Check(WholeScreen(console));
      for (int row = 1; row <= kScreenRows; ++row) {
        for (std::size_t i = 0; i < kept; ++i)
          Check(console.Cells()[CellOffset(1, row) + i] == table[CellOffset(1, row) + i]);
      }
    }
  }
  return 0;
}
