// What one key press costs in the league view of a season at every limit: the league table of
// its largest league, and a team's detail over it. Each must redraw well within a frame.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/limit_season.h"
#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/league_table.h"
#include "screens/team_detail.h"
#include "stats/season_load.h"

namespace {

struct LoadedLimitSeason {
  LoadedLimitSeason() : console(terminal) {
    const SeasonOrProblem loaded = loader.Load(season.year, season.dir.str());
    if (!loaded) throw std::runtime_error("the generated season is refused");
    store = &*loaded;
    for (int l = 1; l <= store->LeagueCount; ++l) {
      const auto size = [&](int k) { return store->ResultCount[k] * store->TeamCount[k]; };
      if (size(l) > size(largest)) largest = l;
    }
  }

  LimitSeasonDir season;
  SeasonLoader loader;
  const Season* store = nullptr;  // the loader's
  OffScreenTerminal terminal;
  TextConsole console;
  int largest = 1;
};

void BM_DrawLeagueTable(benchmark::State& state) {
  LoadedLimitSeason s;
  for (auto _ : state) {
    DrawLeagueTable(*s.store, s.console, s.largest);
    benchmark::DoNotOptimize(s.console.Cells().data());
  }
  state.counters["teams"] = s.store->TeamCount[s.largest];
  state.counters["result_chars"] = s.store->ResultCount[s.largest];
}
BENCHMARK(BM_DrawLeagueTable)->Unit(benchmark::kMicrosecond);

// Every key a-x in turn, so the figure is the mean over the league's teams.
void BM_DrawTeamDetail(benchmark::State& state) {
  LoadedLimitSeason s;
  const int shift = DrawLeagueTable(*s.store, s.console, s.largest);
  int key = 0;
  for (auto _ : state) {
    DrawTeamDetail(*s.store, s.console, s.largest, key % kMaxTeams + 1, shift);
    ++key;
    benchmark::DoNotOptimize(s.console.Cells().data());
  }
  if (s.console.ScrollCount() != 0) state.SkipWithError("the detail scrolled");
}
BENCHMARK(BM_DrawTeamDetail)->Unit(benchmark::kMicrosecond);

}  // namespace
