// Reading a season file into the store and validating it: a season the program can browse, or
// the problem that refuses it. Draws nothing and ends nothing; the caller says no.
#pragma once

#include <optional>
#include <string>

#include "season/season.h"
#include "season/season_validation.h"

// Reads "Year" + CurrentYear + ".txt" from `directory` into store.SeasonFile and fills
// LeagueCount, TeamCount, TeamLetters, Names, ResultCount and FirstResultLine; the first
// refusal (by the rules of `mode`, never kEveryProblem) when the file is missing or malformed.
std::optional<SeasonProblem> ReadSeason(Season& store, const std::string& directory = ".",
                                        ValidationMode mode = ValidationMode::kFirstRefusal);
// The same on bytes already read, kept as the season file's content.
std::optional<SeasonProblem> ReadSeasonBytes(Season& store, std::string bytes,
                                             ValidationMode mode = ValidationMode::kFirstRefusal);
