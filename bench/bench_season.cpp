// The season cycle up to the first screen on a season at every limit, next to the time of
// reading its file once: the cost of validating, indexing, loading every league, the records,
// the sport and the overview, in units of one read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/limit_season.h"
#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/league_overview.h"
#include "screens/season_title.h"
#include "season/season_file.h"
#include "stats/season_load.h"
#include "stats/team_stats.h"

namespace {

LimitSeasonShape Shape(const benchmark::State& state) {
  LimitSeasonShape shape;
  shape.groups_per_line = static_cast<int>(state.range(0));
  return shape;
}

void BM_ReadSeasonFile(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(season.path(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_ReadSeasonFile)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SeasonCycleToOverview(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  BenchStore bench(season);
  TextConsole& console = bench.console;
  const Season* store = nullptr;
  for (auto _ : state) {
    const SeasonOrProblem loaded = bench.loader.Load(bench.year, season.dir.str());
    if (!loaded) {
      state.SkipWithError("the generated season is refused");
      return;
    }
    store = &*loaded;
    DrawSeasonTitle(*store, console);
    DrawLeagueOverview(*store, console);
    benchmark::DoNotOptimize(console.Cells().data());
  }
  if (store == nullptr || store->LeagueCount != kMaxLeagues ||
      store->TeamCount[kMaxLeagues] != kMaxTeams ||
      store->ResultCount[kMaxLeagues] != kMaxResultChars - 2) {
    state.SkipWithError("the generated season is not at the limits");
  }
  state.counters["lines"] = static_cast<double>(store->SeasonFile.LineCount());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_SeasonCycleToOverview)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The records alone, over a season already loaded.
void BM_ComputeTeamStats(benchmark::State& state) {
  const LimitSeasonDir season;
  BenchStore bench(season);
  const SeasonOrProblem loaded = bench.loader.Load(bench.year, season.dir.str());
  if (!loaded) {
    state.SkipWithError("the generated season is refused");
    return;
  }
  Season* store = &*loaded;
  for (auto _ : state) {
    ComputeTeamStats(*store);
    benchmark::DoNotOptimize(store->Stats.data());
  }
}
BENCHMARK(BM_ComputeTeamStats)->Unit(benchmark::kMicrosecond);

}  // namespace
