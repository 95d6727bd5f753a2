// The whole season cycle of the limit season (576 ranked teams), the ranking and its report
// included, and the ranking and the report's safe replacement alone; compare with
// BM_ReadSeasonFile, one read of the same file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/limit_season.h"
#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "screens/ranking.h"
#include "shell/league_stats.h"

namespace {

LimitSeasonShape Shape(const benchmark::State& state) {
  LimitSeasonShape shape;
  shape.groups_per_line = static_cast<int>(state.range(0));
  return shape;
}

std::size_t ReportEntries(const TempDir& dir, const std::string& year) {
  const std::string report = dir.Read("Info" + year + ".txt");
  std::size_t entries = 0;
  for (std::size_t at = report.find("\r\n #"); at != std::string::npos;
       at = report.find("\r\n #", at + 1)) {
    ++entries;
  }
  return entries;
}

void BM_SeasonCycleWithRanking(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store->CurrentYear.assign(season.year);
  for (auto _ : state) {
    RunSeasonCycle(*store, console, season.dir.str());
    benchmark::DoNotOptimize(store->ScreenSnapshot.data());
  }
  if (ReportEntries(season.dir, season.year) != kMaxRankedTeams) {
    state.SkipWithError("the report does not hold every team of the limit season");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_SeasonCycleWithRanking)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DrawRanking(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store->CurrentYear.assign(season.year);
  RunSeasonCycle(*store, console, season.dir.str());
  for (auto _ : state) {
    DrawRanking(*store, console, season.dir.str());
    benchmark::DoNotOptimize(console.Cells().data());
  }
}
BENCHMARK(BM_DrawRanking)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

// The report's write alone: temporary file, flush to the disk, rename.
void BM_ReplaceReport(benchmark::State& state) {
  const LimitSeasonDir season;
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store->CurrentYear.assign(season.year);
  RunSeasonCycle(*store, console, season.dir.str());
  const std::string report = season.dir.Read("Info" + season.year + ".txt");
  for (auto _ : state) {
    if (!ReplaceFileSafely(season.dir.str(), "Info" + season.year + ".txt", report)) {
      state.SkipWithError("the report could not be written");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(BM_ReplaceReport)->Unit(benchmark::kMicrosecond);

}  // namespace
