// One load of a season: reading and validating its file, every team's records and the sport.
// Draws nothing and ends nothing: a refused season comes back as its problem.
#pragma once

#include <optional>
#include <string>

#include "season/season.h"
#include "season/season_validation.h"

// Year<CurrentYear>.txt of `directory`.
std::optional<SeasonProblem> LoadSeason(Season& store, const std::string& directory = ".");
// The same on bytes already read, for tools that read many season files themselves.
std::optional<SeasonProblem> LoadSeasonBytes(Season& store, std::string bytes);
