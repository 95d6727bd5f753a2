#include "stats/season_load.h"

#include <optional>
#include <utility>

#include "season/league_results.h"
#include "season/season_reader.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

namespace {

SeasonOrProblem AfterValidation(Season& store, std::optional<SeasonProblem> problem) {
  if (problem) return SeasonOrProblem(std::move(*problem));
  ReadLeagueResults(store);
  // Validation left the match groups to this walk. A group in doubt (a typo, or a second
  // separator in a row, which is none) sends the season through every rule; those refuse it
  // or accept it as before, and the records are counted again on what they left.
  if (!ComputeTeamStats(store)) {
    if (auto refused = ReadSeasonBytes(store, std::move(store.SeasonFile.bytes))) {
      return SeasonOrProblem(std::move(*refused));
    }
    ReadLeagueResults(store);
    ComputeTeamStats(store);
  }
  DecideSport(store);
  return SeasonOrProblem(store);
}

}  // namespace

SeasonLoader::SeasonLoader() : store_(std::make_unique<Season>()) {}
SeasonLoader::~SeasonLoader() = default;
SeasonLoader::SeasonLoader(SeasonLoader&&) noexcept = default;
SeasonLoader& SeasonLoader::operator=(SeasonLoader&&) noexcept = default;

SeasonOrProblem SeasonLoader::Load(std::string_view year, const std::string& directory) {
  Season& store = *store_;
  store.CurrentYear.assign(year);
  return AfterValidation(store,
                         ReadSeason(store, directory, ValidationMode::kFirstRefusalButGroups));
}

SeasonOrProblem SeasonLoader::LoadBytes(std::string_view year, std::string bytes) {
  Season& store = *store_;
  store.CurrentYear.assign(year);
  return AfterValidation(
      store, ReadSeasonBytes(store, std::move(bytes), ValidationMode::kFirstRefusalButGroups));
}
