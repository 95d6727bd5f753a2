// What a command pays for the club register before it looks up its first name: the register
// compiled into the program against the same register read from its text (data/clubs), each
// with one lookup, in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/bundled_clubs.h"
#include "stats/club_register.h"

namespace {

void BM_ClubRegisterFromText(benchmark::State& state) {
  for (auto _ : state) {
    ClubRegister clubs;
    std::string error;
    if (!LoadClubDirectory(std::string(LS_DATA) + "/clubs", clubs, error)) {
      state.SkipWithError(error.c_str());
    }
    benchmark::DoNotOptimize(clubs.Find("Borussia Moenchengladbach").club);
  }
}
BENCHMARK(BM_ClubRegisterFromText)->Unit(benchmark::kMillisecond);

void BM_ClubRegisterCompiled(benchmark::State& state) {
  for (auto _ : state) {
    const ClubRegister clubs(BundledClubTables());
    benchmark::DoNotOptimize(clubs.Find("Borussia Moenchengladbach").club);
  }
}
BENCHMARK(BM_ClubRegisterCompiled)->Unit(benchmark::kMicrosecond);

}  // namespace
