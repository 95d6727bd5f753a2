#include "stats/season_load.h"

#include <utility>

#include "season/league_results.h"
#include "season/season_reader.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

namespace {

std::optional<SeasonProblem> AfterValidation(Season& store) {
  ReadLeagueResults(store);
  // Validation left the match groups to this walk. A group in doubt (a typo, or a second
  // separator in a row, which is none) sends the season through every rule; those refuse it
  // or accept it as before, and the records are counted again on what they left.
  if (!ComputeTeamStats(store)) {
    if (auto problem = ReadSeasonBytes(store, std::move(store.SeasonFile.bytes))) return problem;
    ReadLeagueResults(store);
    ComputeTeamStats(store);
  }
  DecideSport(store);
  return std::nullopt;
}

}  // namespace

std::optional<SeasonProblem> LoadSeason(Season& store, const std::string& directory) {
  if (auto problem = ReadSeason(store, directory, ValidationMode::kFirstRefusalButGroups)) {
    return problem;
  }
  return AfterValidation(store);
}

std::optional<SeasonProblem> LoadSeasonBytes(Season& store, std::string bytes) {
  if (auto problem =
          ReadSeasonBytes(store, std::move(bytes), ValidationMode::kFirstRefusalButGroups)) {
    return problem;
  }
  return AfterValidation(store);
}
