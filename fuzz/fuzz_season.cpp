// Arbitrary bytes as a season file, through the whole season cycle up to the first screen:
// the season's load (the error box is a normal end), every league's load again, the records
// a second time, the title and the overview. Aborts when a load leaves a counted position unloaded
// or a second pass over the records changes them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/program_exit.h"
#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "screens/league_overview.h"
#include "season/league_results.h"
#include "season/season_store.h"
#include "stats/season_load.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every position up to the league's count must come from the load itself, never from what
// was in the buffer before: two loads over different fillings must agree there.
void CheckLoad(SeasonStore& store, int league) {
  const int count = store.ResultCount[league];
  Check(count <= kMaxResultChars);
  store.ResultBuffer.fill('\0');
  store.LoadedLeague = 0;  // the buffer was overwritten here
  LoadLeagueResults(store, league);
  const auto first = store.ResultBuffer;
  store.ResultBuffer.fill('\xFF');
  store.LoadedLeague = 0;
  LoadLeagueResults(store, league);
  Check(std::memcmp(&first[1], &store.ResultBuffer[1], static_cast<std::size_t>(count)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store->CurrentYear.assign("2005");
  try {
    LoadSeasonBytes(*store, console, std::string(reinterpret_cast<const char*>(data), size));
  } catch (const ProgramExit& exit) {
    Check(exit.status == 1);
    return 0;
  }
  Check(store->LeagueCount <= kMaxLeagues);
  for (int l = 1; l <= store->LeagueCount; ++l) {
    Check(store->TeamCount[l] <= kMaxTeams);
    Check(store->TeamLetters[l].size() == store->TeamCount[l]);
  }
  for (int l = 1; l <= store->LeagueCount; ++l) CheckLoad(*store, l);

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
