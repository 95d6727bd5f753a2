// What the rules cost on a season at every limit, next to one read of its file in the same
// run: the program's pass (stop at the first refusal, match groups included) and check's
// (every problem and every warning).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/limit_season.h"
#include "season/season_file.h"
#include "season/season_validation.h"

namespace {

void BM_ReadLimitSeason(benchmark::State& state) {
  const LimitSeasonDir season;
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(season.path(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadLimitSeason)->Unit(benchmark::kMicrosecond);

void Rules(benchmark::State& state, ValidationMode mode) {
  const LimitSeasonDir season;
  auto store = std::make_unique<Season>();
  store->SeasonFile.bytes = season.text;
  store->SeasonFile.IndexLines();
  for (auto _ : state) {
    const auto problems = ValidateSeasonRules(*store, store->SeasonFile, mode);
    if (!problems.empty()) state.SkipWithError("the limit season has a problem");
    benchmark::DoNotOptimize(problems.data());
  }
}

void BM_ProgramRules(benchmark::State& state) {
  Rules(state, ValidationMode::kFirstRefusal);
}
BENCHMARK(BM_ProgramRules)->Unit(benchmark::kMicrosecond);

void BM_CheckRules(benchmark::State& state) {
  Rules(state, ValidationMode::kEveryProblem);
}
BENCHMARK(BM_CheckRules)->Unit(benchmark::kMicrosecond);

}  // namespace
