// A validated season's result lines in memory: the index of each league's first result line,
// and one league's result characters at a time in ResultBuffer.
#pragma once

#include <cstdint>
#include <vector>

#include "season/season_store.h"

// Binds SeasonFile to the current season's name (the bytes are those validated).
void BindSeasonFile(SeasonStore& store);
void CloseSeasonFile(SeasonStore& store);

// Fills FirstResultLine for every league; no league's results are loaded after it.
void IndexResultLines(SeasonStore& store);
// FirstResultLine from FindFirstResultLines' answer, for a walk that has searched the lines.
void SetFirstResultLines(SeasonStore& store, const std::vector<std::uint16_t>& firsts);

// Fills ResultBuffer from position 1 with league l's result characters, line by line; never
// past 2630. Nothing is copied when the buffer already holds league l; a league that
// validation kept or that was loaded before is copied from LoadedResults in one piece.
void LoadLeagueResults(SeasonStore& store, int league);
