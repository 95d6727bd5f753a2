// history and h2h over decades of one league (45 seasons, about 14,000 matches), next to one
// read of the same files: the commands' cost in units of reading, for 15, 30 and 45 files, so
// the growth with the number of files shows in one run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "season/season_file.h"
#include "shell/command_history.h"
#include "support/league_decades.h"

namespace {

// One directory per number of files, made once for the whole run.
const TempDir& Seasons(int files) {
  static std::map<int, std::unique_ptr<TempDir>> made;
  std::unique_ptr<TempDir>& dir = made[files];
  if (!dir) {
    dir = std::make_unique<TempDir>();
    WriteLeagueDecades(*dir, 1980, files);
  }
  return *dir;
}

void BM_ReadSeasonFiles(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const TempDir& dir = Seasons(files);
  std::string bytes;
  for (auto _ : state) {
    for (int year = 1980; year < 1980 + files; ++year) {
      ReadWholeFile(dir.str() + "/Year" + std::to_string(year) + ".txt", bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_ReadSeasonFiles)->Arg(15)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

void BM_History(benchmark::State& state) {
  const TempDir& dir = Seasons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunHistory(dir.str(), "Slovan", "text", out, err) != 0) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out.str().data());
  }
}
BENCHMARK(BM_History)->Arg(15)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

void BM_H2h(benchmark::State& state) {
  const TempDir& dir = Seasons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunH2h(dir.str(), "Slovan", "Inter", "text", out, err) != 0) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out.str().data());
  }
}
BENCHMARK(BM_H2h)->Arg(15)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

}  // namespace
