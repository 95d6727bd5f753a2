// Reading a season file into the store: validation (refusing a malformed file in the error
// box), the index of each league's first result line, and loading one league's result
// characters into ResultBuffer on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/text_console.h"
#include "season/season_store.h"

// Reads "Year" + CurrentYear + ".txt" from `directory` into store.SeasonFile and fills
// LeagueCount, TeamCount, TeamLetters, Names and ResultCount; ends the program in the error
// box when the file is missing or malformed.
void ValidateSeason(SeasonStore& store, TextConsole& console, const std::string& directory = ".");
// The same on bytes already read, kept as the season file's content.
void ValidateSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes);

// Binds SeasonFile to the current season's name (the bytes are those validated).
void BindSeasonFile(SeasonStore& store);
void CloseSeasonFile(SeasonStore& store);

// Fills FirstResultLine for every league.
void IndexResultLines(SeasonStore& store);

// Fills ResultBuffer from position 1 with league l's result characters; never past 2630.
void LoadLeagueResults(SeasonStore& store, int league);

// The k-th entry is the k-th line (from 1) that starts with "0" right after a line whose first
// character is "A".."z" (an empty line taking the first character of the nearest line above).
std::vector<std::uint16_t> FindFirstResultLines(const SeasonFile& file);
