// import over a real season (the 2023-24 Bundesliga, 306 matches) as a "new leagues" CSV of
// 1, 10 and 100 seasons: reading alone and reading with every season built and checked, so
// the growth shows in one run; and the same 100 seasons through a short Python csv script
// (bench/import_reference.py) measured in the same run, the reference import's time is a
// ratio to.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "import/match_date.h"
#include "import/read_source.h"
#include "import/season_writer.h"
#include "shell/bundled_clubs.h"
#include "stats/club_register.h"
#include "support/temp_dir.h"

namespace {

// The register as the program has it: compiled in.
const ClubRegister& Clubs() {
  static const ClubRegister clubs(BundledClubTables());
  return clubs;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TwoDigits(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The real season once per year from 1920 on, each under its own Season label.
std::string SeasonsCsv(int seasons) {
  const SourceLeague real =
      ReadSource("de.1.json", ReadFile(std::string(LS_FIXTURES) + "/import/de.1.json"))[0];
  std::string csv = "Country,League,Season,Date,Time,Home,Away,HG,AG,Res\n";
  for (int s = 0; s < seasons; ++s) {
    const int shift = s - (2023 - 1920);  // years from the real season's
    const std::string label = std::to_string(2023 + shift) + "/" + std::to_string(2024 + shift);
    for (const SourceMatch& m : real.matches) {
      // The same day of the year, `shift` years away.
      const int real_year = YearOfDay(m.day);
      const int y = real_year + shift;
      int d = m.day - *DayNumber(real_year, 1, 1) + 1, mo = 1;
      static constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      for (; mo < 12 && d > kLength[mo - 1] + (mo == 2 && leap); ++mo) {
        d -= kLength[mo - 1] + (mo == 2 && leap);
      }
      const char result = m.home_goals > m.away_goals   ? 'H'
                          : m.home_goals < m.away_goals ? 'A'
                                                        : 'D';
      csv += "Germany,Bundesliga," + label + "," + TwoDigits(d) + "/" + TwoDigits(mo) + "/" +
             std::to_string(y) + ",15:30," + real.Home(m) + "," + real.Away(m) + "," +
             std::to_string(m.home_goals) + "," + std::to_string(m.away_goals) + "," + result +
             "\n";
    }
  }
  return csv;
}

const TempDir& Files() {
  static TempDir dir;
  static bool made = false;
  if (!made) {
    for (const int n : {1, 10, 100}) dir.Write("D" + std::to_string(n) + ".csv", SeasonsCsv(n));
    made = true;
  }
  return dir;
}

const std::string& Bytes(int seasons) {
  static std::map<int, std::string> bytes;
  std::string& b = bytes[seasons];
  if (b.empty()) b = Files().Read("D" + std::to_string(seasons) + ".csv");
  return b;
}

void BM_ImportRead(benchmark::State& state) {
  const std::string& bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::vector<SourceLeague> leagues = ReadSource("D.csv", bytes);
    benchmark::DoNotOptimize(leagues.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportRead)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// What import does before it writes: read the file, then build and check every season.
void BM_Import(benchmark::State& state) {
  const std::string& bytes = Bytes(static_cast<int>(state.range(0)));
  Clubs();
  for (auto _ : state) {
    const std::vector<SourceLeague> leagues = ReadSource("D.csv", bytes);
    int teams = 0;
    for (const SourceLeague& league : leagues) {
      const std::vector<LeagueToWrite> one = {{&league, "GER 1.Liga"}};
      teams += BuildSeason(one, LastMatchYear(one), nullptr, Clubs()).teams;
    }
    benchmark::DoNotOptimize(teams);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Import)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The reference: the Python script over the same file, started as a user would start it.
void BM_PythonCsvReference(benchmark::State& state) {
  Bytes(static_cast<int>(state.range(0)));
  const std::string command = "python3 " + std::string(LS_BENCH_DIR) + "/import_reference.py " +
                              Files().str() + "/D" + std::to_string(state.range(0)) +
                              ".csv > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("python3 failed");
  }
}
BENCHMARK(BM_PythonCsvReference)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
