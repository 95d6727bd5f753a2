// The odds backtest over 10, 20 and 40 seasons of one league (18 clubs, 306 matches a season),
// the seasons loaded outside the time: its growth with the seasons shows in one run. Then one
// fit of a season's matches (cold, and warm from the fit a round before, as the backtest
// steps) next to one load of that season's file, the unit the fit is read against.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "stats/odds_backtest.h"
#include "stats/season_history.h"
#include "support/league_decades.h"

namespace {

const std::vector<OddsSeason>& Seasons(int count) {
  static std::map<int, std::vector<OddsSeason>> made;
  std::vector<OddsSeason>& seasons = made[count];
  if (seasons.empty()) {
    TempDir dir;
    WriteLeagueDecades(dir, 1980, count);
    seasons = OddsSeasonsOf(LoadSeasonArchive(dir.str()));
  }
  return seasons;
}

void BM_OddsBacktest(benchmark::State& state) {
  const std::vector<OddsSeason>& seasons = Seasons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const BacktestReport report = RunOddsBacktest(seasons);
    benchmark::DoNotOptimize(report.model.rps);
  }
  state.counters["forecasts"] = static_cast<double>(RunOddsBacktest(seasons).forecasts.size());
}
BENCHMARK(BM_OddsBacktest)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// The same with the goal model alone, as it was before the club ratings, the ties' inflation
// and the newcomers' priors: the reference the whole model's cost is read against.
void BM_OddsBacktestGoalModelOnly(benchmark::State& state) {
  const std::vector<OddsSeason>& seasons = Seasons(static_cast<int>(state.range(0)));
  OddsOptions plain;
  plain.rating_weight = 0;
  plain.promoted_prior = false;
  plain.fit.fit_draws = false;
  for (auto _ : state) {
    const BacktestReport report = RunOddsBacktest(seasons, 0, plain);
    benchmark::DoNotOptimize(report.model.rps);
  }
}
BENCHMARK(BM_OddsBacktestGoalModelOnly)->Arg(40)->Unit(benchmark::kMillisecond);

// The nested walk-forward: every scored season tuned on the five before it, nine backtests
// each; its time per season should stay flat too.
void BM_OddsBacktestTuned(benchmark::State& state) {
  const std::vector<OddsSeason>& seasons = Seasons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const BacktestReport report = RunTunedOddsBacktest(seasons);
    benchmark::DoNotOptimize(report.model.rps);
  }
}
BENCHMARK(BM_OddsBacktestTuned)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// One season file, for the load that the fit is set against.
const TempDir& OneSeason() {
  static const std::unique_ptr<TempDir> dir = [] {
    auto made = std::make_unique<TempDir>();
    WriteLeagueDecades(*made, 1981, 1);
    return made;
  }();
  return *dir;
}

void BM_LoadOneSeason(benchmark::State& state) {
  for (auto _ : state) {
    const SeasonArchive archive = LoadSeasonArchive(OneSeason().str());
    benchmark::DoNotOptimize(archive.seasons.data());
  }
}
BENCHMARK(BM_LoadOneSeason)->Unit(benchmark::kMicrosecond);

// The fit on a whole season and the two before it, as `odds` makes it at a season's end.
void BM_FitOneSeason(benchmark::State& state) {
  const std::vector<OddsSeason>& seasons = Seasons(10);
  const std::size_t last = seasons.size() - 1;
  const std::size_t played = seasons[last].leagues[0].matches.size();
  const std::vector<ModelMatch> input = FitInput(seasons, last, 0, played);
  const int teams = static_cast<int>(seasons[last].leagues[0].keys.size());
  const GoalFit before = FitGoalModel(teams, FitInput(seasons, last, 0, played - 9));
  const bool warm = state.range(0) == 1;
  for (auto _ : state) {
    const GoalFit fit = FitGoalModel(teams, input, warm ? &before : nullptr);
    benchmark::DoNotOptimize(fit.rho);
  }
  state.counters["matches"] = static_cast<double>(input.size());
  state.counters["steps"] = FitGoalModel(teams, input, warm ? &before : nullptr).iterations;
}
BENCHMARK(BM_FitOneSeason)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
