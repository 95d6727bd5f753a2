// The whole season cycle of the limit season (576 ranked teams): with its report unchanged,
// changed, built but not written, and without it; the floor of any implementation (one read,
// one safe write of a report-sized file); the ranking and the report's replacement alone.
// Compare with BM_ReadSeasonFile, one read of the same file, in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "bench/limit_season.h"
#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/info_report.h"
#include "screens/ranking.h"
#include "season/season_file.h"
#include "shell/league_stats.h"

namespace {

LimitSeasonShape Shape(const benchmark::State& state) {
  LimitSeasonShape shape;
  shape.groups_per_line = static_cast<int>(state.range(0));
  return shape;
}

// The size of the limit season's report.
std::size_t ReportSize(const LimitSeasonDir& season) {
  BenchStore bench(season);
  TextConsole& console = bench.console;
  const Season& store =
      RunSeasonCycle(bench.loader, bench.year, console, season.dir.str(), CycleReport::kSkip)
          .season;
  return BuildInfoReport(store, RankTeams(store)).size();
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

// The cycle as the program runs it when a season is opened again: the report on disk already
// holds the new bytes, so it is read and compared but not written.
void BM_SeasonCycleWithRanking(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  BenchStore bench(season);
  TextConsole& console = bench.console;
  RunSeasonCycle(bench.loader, bench.year, console, season.dir.str());
  for (auto _ : state) {
    if (RunSeasonCycle(bench.loader, bench.year, console, season.dir.str()).report.status !=
        ReportStatus::kUnchanged) {
      state.SkipWithError("the report was written again");
      break;
    }
    benchmark::DoNotOptimize(console.Cells().data());
  }
  if (ReportEntries(season.dir, season.year) != kMaxRankedTeams) {
    state.SkipWithError("the report does not hold every team of the limit season");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_SeasonCycleWithRanking)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

// The cycle when the report changes: before every cycle (outside the time) the report on disk
// is made to differ, so the cycle replaces it (temporary file, fsync, rename).
void BM_SeasonCycleReportChanged(benchmark::State& state) {
  const LimitSeasonDir season;
  BenchStore bench(season);
  TextConsole& console = bench.console;
  const std::string name = "Info" + season.year + ".txt";
  for (auto _ : state) {
    state.PauseTiming();
    season.dir.Write(name, "old");
    // On the disk, as a report of an earlier cycle would be: the cycle's flush is then its own.
    const int fd = ::open((season.dir.str() + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("the old report could not be flushed");
    if (fd >= 0) ::close(fd);
    state.ResumeTiming();
    if (RunSeasonCycle(bench.loader, bench.year, console, season.dir.str()).report.status !=
        ReportStatus::kWritten) {
      state.SkipWithError("the report was not written");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_SeasonCycleReportChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The cycle's computation alone: load, records, sport, screens, ranking; no report at all.
void BM_SeasonCycleNoReport(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  BenchStore bench(season);
  TextConsole& console = bench.console;
  for (auto _ : state) {
    RunSeasonCycle(bench.loader, bench.year, console, season.dir.str(), CycleReport::kSkip);
    benchmark::DoNotOptimize(console.Cells().data());
  }
  if (season.dir.Exists("Info" + season.year + ".txt")) state.SkipWithError("a report was written");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * season.text.size()));
}
BENCHMARK(BM_SeasonCycleNoReport)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

// The cycle's computation with the report's text, but no file touched: what any
// implementation must compute.
void BM_SeasonCycleReportText(benchmark::State& state) {
  const LimitSeasonDir season;
  BenchStore bench(season);
  TextConsole& console = bench.console;
  for (auto _ : state) {
    const Season& store =
        RunSeasonCycle(bench.loader, bench.year, console, season.dir.str(), CycleReport::kSkip)
            .season;
    const std::string report = BuildInfoReport(store, RankTeams(store));
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(BM_SeasonCycleReportText)->Unit(benchmark::kMicrosecond);

// The floor of any implementation of the cycle: one read of the season file and one write of
// a report-sized file through a temporary file, fsync and rename.
void BM_Floor(benchmark::State& state) {
  const LimitSeasonDir season;
  const std::string report(ReportSize(season), 'x');
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(season.path(), bytes);
    benchmark::DoNotOptimize(bytes.data());
    if (WriteFileAtomically(season.dir.str(), "Floor.txt", report).status != FileWrite::kWritten) {
      state.SkipWithError("the file could not be written");
      break;
    }
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawRanking(benchmark::State& state) {
  const LimitSeasonDir season(Shape(state));
  BenchStore bench(season);
  TextConsole& console = bench.console;
  const Season& store = RunSeasonCycle(bench.loader, bench.year, console, season.dir.str()).season;
  for (auto _ : state) {
    DrawRanking(store, console, season.dir.str());
    benchmark::DoNotOptimize(console.Cells().data());
  }
}
BENCHMARK(BM_DrawRanking)->Arg(12)->Arg(2)->Unit(benchmark::kMicrosecond);

// The report's write alone: temporary file, flush to the disk, rename.
void BM_ReplaceReport(benchmark::State& state) {
  const LimitSeasonDir season;
  BenchStore bench(season);
  TextConsole& console = bench.console;
  RunSeasonCycle(bench.loader, bench.year, console, season.dir.str());
  const std::string report = season.dir.Read("Info" + season.year + ".txt");
  for (auto _ : state) {
    if (WriteFileAtomically(season.dir.str(), "Info" + season.year + ".txt", report).status !=
        FileWrite::kWritten) {
      state.SkipWithError("the report could not be written");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(BM_ReplaceReport)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
