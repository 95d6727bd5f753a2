#include "stats/season_load.h"

#include <utility>

#include "season/league_results.h"
#include "season/season_loader.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

namespace {

void AfterValidation(SeasonStore& store, TextConsole& console) {
  ReadLeagueResults(store);
  // Validation left the match groups to this walk. A group in doubt (a typo, or a second
  // separator in a row, which is none) sends the season through every rule; those refuse it
  // or accept it as before, and the records are counted again on what they left.
  if (!ComputeTeamStats(store)) {
    ValidateSeasonBytes(store, console, std::move(store.SeasonFile.bytes));
    ReadLeagueResults(store);
    ComputeTeamStats(store);
  }
  DecideSport(store);
}

}  // namespace

void LoadSeason(SeasonStore& store, TextConsole& console, const std::string& directory) {
  ValidateSeason(store, console, directory, ValidationMode::kFirstRefusalButGroups);
  AfterValidation(store, console);
}

void LoadSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes) {
  ValidateSeasonBytes(store, console, std::move(bytes), ValidationMode::kFirstRefusalButGroups);
  AfterValidation(store, console);
}
