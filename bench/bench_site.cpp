// The season site of 46 seasons of one league, next to `matches --all` of the same files (the
// unit of the ratio): written into an empty folder, and written again over itself, when every
// page is compared and none replaced.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "shell/command_matches.h"
#include "shell/command_site.h"
#include "support/league_decades.h"

namespace {

constexpr int kSeasons = 46;

const TempDir& Seasons() {
  static const auto dir = [] {
    auto made = std::make_unique<TempDir>();
    WriteLeagueDecades(*made, 1979, kSeasons);
    return made;
  }();
  return *dir;
}

void BM_MatchesAll(benchmark::State& state) {
  const TempDir& dir = Seasons();
  MatchesOptions options;
  options.all = true;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunMatches(dir.str(), options, out, err) != 0) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out.str().data());
  }
}
BENCHMARK(BM_MatchesAll)->Unit(benchmark::kMillisecond);

void BM_SiteIntoEmptyFolder(benchmark::State& state) {
  const TempDir& dir = Seasons();
  TempDir out;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out.path() / "site");
    state.ResumeTiming();
    std::ostringstream err;
    if (RunSite(dir.str(), out.str() + "/site", {}, err) != 0) state.SkipWithError("failed");
  }
}
BENCHMARK(BM_SiteIntoEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SiteAgain(benchmark::State& state) {
  const TempDir& dir = Seasons();
  TempDir out;
  std::ostringstream first;
  RunSite(dir.str(), out.str(), {}, first);
  for (auto _ : state) {
    std::ostringstream err;
    SiteWrite counts;
    if (RunSite(dir.str(), out.str(), {}, err, nullptr, &counts) != 0 || counts.written != 0) {
      state.SkipWithError("failed");
    }
  }
}
BENCHMARK(BM_SiteAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
