// `matches --all` over decades of one league (45 seasons, about 14,000 matches), once on the
// season files alone and once with a match archive beside each (dates, kick-off, matchday,
// half-time and 45 odds columns, as a football-data.co.uk download gives them): the cost of
// reading and checking the archives is the ratio of the two, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "import/match_archive.h"
#include "season/season_file.h"
#include "shell/command_matches.h"
#include "shell/match_archive_files.h"
#include "stats/match_rows.h"
#include "stats/season_load.h"
#include "support/league_decades.h"

namespace {

constexpr int kFirstYear = 1980;

// The odds codes of a 2010s Premier League download.
const char* const kBooks[] = {"B365", "BW", "GB", "IW", "LB",   "SB",
                              "WH",   "SJ", "VC", "BS", "BbMx", "BbAv"};

void WriteArchives(const TempDir& dir, int files) {
  SeasonLoader loader;
  for (int year = kFirstYear; year < kFirstYear + files; ++year) {
    std::string bytes;
    ReadWholeFile(dir.str() + "/Year" + std::to_string(year) + ".txt", bytes);
    const SeasonOrProblem store = loader.LoadBytes(std::to_string(year), bytes);
    if (!store) continue;
    MatchArchive archive;
    for (const char* book : kBooks) {
      for (const char* outcome : {"H", "D", "A"})
        archive.odds_columns.push_back(book + std::string(outcome));
    }
    for (const char* code : {"BbMx>2.5", "BbAv>2.5", "BbMx<2.5", "BbAv<2.5", "BbAHh", "BbMxAHH",
                             "BbAvAHH", "BbMxAHA", "BbAvAHA"}) {
      archive.odds_columns.push_back(code);
    }
    int k = 0;
    for (const MatchRow& row : SeasonMatchRows(*store)) {
      ArchiveRow& a = archive.rows.emplace_back();
      a.league = row.league;
      a.order = row.order;
      a.home = row.home;
      a.away = row.away;
      a.home_goals = row.home_goals;
      a.away_goals = row.away_goals;
      a.day = 3650 + (year - 1970) * 365 + 200 + k / 9 * 7;
      a.minute = 900;
      a.matchday = k / 9 + 1;
      a.ht_home = row.home_goals / 2;
      a.ht_away = row.away_goals / 2;
      for (std::size_t c = 0; c < archive.odds_columns.size(); ++c) {
        archive.odds.push_back(1.5 + static_cast<double>((k * 7 + c * 13) % 400) / 100);
      }
      ++k;
    }
    std::ofstream(dir.str() + "/" + ArchiveFileName(year), std::ios::binary)
        << WriteMatchArchive(archive);
  }
}

// One directory per kind, made once for the whole run.
const TempDir& Seasons(bool archives) {
  static std::map<bool, std::unique_ptr<TempDir>> made;
  std::unique_ptr<TempDir>& dir = made[archives];
  if (!dir) {
    dir = std::make_unique<TempDir>();
    WriteLeagueDecades(*dir, kFirstYear, 45);
    if (archives) WriteArchives(*dir, 45);
  }
  return *dir;
}

void BM_MatchesWithArchives(benchmark::State& state) {
  const TempDir& dir = Seasons(state.range(0) != 0);
  MatchesOptions options;
  options.all = true;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunMatches(dir.str(), options, out, err) != 0) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out.str().data());
  }
}
BENCHMARK(BM_MatchesWithArchives)
    ->ArgName("archive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The archives alone: each read and checked against its season's rows (the rows made outside
// the time), the part of the run above that `matches` pays for its archives.
void BM_ReadArchives(benchmark::State& state) {
  const TempDir& dir = Seasons(true);
  std::vector<std::vector<CountedKey>> keys;
  SeasonLoader loader;
  for (int year = kFirstYear; year < kFirstYear + 45; ++year) {
    std::string bytes;
    ReadWholeFile(dir.str() + "/Year" + std::to_string(year) + ".txt", bytes);
    const SeasonOrProblem store = loader.LoadBytes(std::to_string(year), bytes);
    if (!store) continue;
    keys.push_back(CountedKeysOf(SeasonMatchRows(*store)));
  }
  for (auto _ : state) {
    for (std::size_t s = 0; s < keys.size(); ++s) {
      std::vector<std::string> notes;
      const MatchArchive archive =
          ArchiveBeside(dir.str(), kFirstYear + static_cast<int>(s), keys[s], notes);
      benchmark::DoNotOptimize(archive.rows.data());
    }
  }
}
BENCHMARK(BM_ReadArchives)->Unit(benchmark::kMillisecond);
