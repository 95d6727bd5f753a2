// Arbitrary bytes as a season file, through the whole season cycle up to the first screen:
// the season's load (a refusal is a normal end), every league's characters read again, the
// records a second time, the title and the overview. Aborts when a counted position is not the
// league's own or a second pass over the records changes them. The same bytes go through `check`'s
// full listing and --fix's mending, which must agree with the program on whether the file loads,
// and no group the records count may hold a typo.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/league_overview.h"
#include "screens/season_title.h"
#include "season/league_results.h"
#include "season/match_groups.h"
#include "season/score.h"
#include "season/season.h"
#include "season/season_mend.h"
#include "season/season_validation.h"
#include "stats/season_load.h"
#include "stats/team_stats.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every position up to the league's count must be the league's own: held by it, and the same
// when its characters are read from the lines again.
void CheckLoad(Season& store, int league) {
  const int count = store.ResultCount[league];
  Check(count <= kMaxResultChars);
  std::string& results = store.Results[static_cast<std::size_t>(league)];
  Check(static_cast<std::size_t>(count) <= results.size());
  static std::string kept;  // one buffer for every league of every input
  kept = results;
  results.clear();
  ReadLeagueResults(store);
  Check(results.compare(0, static_cast<std::size_t>(count), kept, 0,
                        static_cast<std::size_t>(count)) == 0);
  results = kept;
}

// Every match group the records read (as they walk a league) either names two teams with two
// score characters, or names no team at all and so changes nothing: no typo reaches a record.
void CheckNoTypoIsCounted(Season& store, int league) {
  const TeamLookup team_of = MakeTeamLookup(store, league, LetterRule::kRecords);
  const LeagueGroups groups(store, league);
  bool after_match = false;
  for (const MatchGroup g : groups.Forward(1, groups.count())) {
    if (g.end_marker() || g.position >= groups.count()) break;
    if (after_match && g.separator()) {
      after_match = false;
      continue;
    }
    after_match = true;
    const bool sound = team_of[g.home] && team_of[g.away] && ScoreValue(g.home_score) != 255 &&
                       ScoreValue(g.away_score) != 255;
    Check(sound || (!team_of[g.home] && !team_of[g.away]));
  }
}

// Not traced for coverage: the harness's own loop over every reason would cost more than the
// listing it checks.
__attribute__((no_sanitize("coverage"))) bool Printable(const std::string& text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// Whether check finds a refusal in these bytes; every reason is printable ASCII. One store
// for every call, as the program reloads its one store.
bool CheckerRefuses(const std::string& bytes) {
  static const std::unique_ptr<Season> store = std::make_unique<Season>();
  store->SeasonFile.bytes = bytes;
  store->SeasonFile.IndexLines();
  bool refused = false;
  for (const SeasonProblem& problem :
       ValidateSeasonRules(*store, store->SeasonFile, ValidationMode::kEveryProblem)) {
    Check(Printable(problem.reason));
    refused = refused || problem.severity == Severity::kRefusal;
  }
  return refused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input's bytes in buffers that live from input to input, as a fresh one for each input
  // cost more than the checks of a short one.
  static std::string bytes;
  bytes.assign(reinterpret_cast<const char*>(data), size);
  const bool check_refuses = CheckerRefuses(bytes);
  const MendedSeason mended = MendSeasonText(bytes);
  // Bytes the mending left as they were were listed just now.
  if (mended.bytes != bytes) CheckerRefuses(mended.bytes);

  static SeasonLoader loader;  // one for every input, as the program keeps one
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  const SeasonOrProblem loaded = loader.LoadBytes("2005", bytes);
  if (!loaded) {
    const SeasonProblem& refused = loaded.problem();
    Check(refused.severity == Severity::kRefusal);
    Check(check_refuses);
    Check(Printable(FormatProblem(refused.file, refused)));
    return 0;
  }
  Season* const store = &*loaded;
  Check(!check_refuses);
  Check(store->LeagueCount <= kMaxLeagues);
  for (int l = 1; l <= store->LeagueCount; ++l) {
    Check(store->TeamCount[l] <= kMaxTeams);
    Check(store->TeamLetters[l].size() == store->TeamCount[l]);
  }
  for (int l = 1; l <= store->LeagueCount; ++l) CheckLoad(*store, l);
  for (int l = 1; l <= store->LeagueCount; ++l) CheckNoTypoIsCounted(*store, l);

  const auto stats = store->Stats;
  const auto counts = store->ResultCount;
  ComputeTeamStats(*store);
  Check(std::memcmp(&stats, &store->Stats, sizeof stats) == 0);
  Check(counts == store->ResultCount);
  for (int l = 1; l <= store->LeagueCount; ++l) CheckLoad(*store, l);

  Check(store->Sport == 'F' || store->Sport == 'H');
  DrawSeasonTitle(*store, console);
  DrawLeagueOverview(*store, console);
  return 0;
}
