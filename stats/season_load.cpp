#include "stats/season_load.h"

#include <utility>

#include "season/league_results.h"
#include "season/season_loader.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

namespace {

void AfterValidation(SeasonStore& store) {
  BindSeasonFile(store);
  store.SeasonFile.open = true;  // validation has indexed the first result lines
  ComputeTeamStats(store);
  DecideSport(store);
}

}  // namespace

void LoadSeason(SeasonStore& store, TextConsole& console, const std::string& directory) {
  ValidateSeason(store, console, directory);
  AfterValidation(store);
}

void LoadSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes) {
  ValidateSeasonBytes(store, console, std::move(bytes));
  AfterValidation(store);
}
