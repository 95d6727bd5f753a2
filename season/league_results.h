// A validated season's result lines in memory: the index of each league's first result line,
// and every league's result characters, its own.
#pragma once

#include <cstdint>
#include <vector>

#include "season/season.h"

// Fills FirstResultLine for every league.
void IndexResultLines(Season& store);
// FirstResultLine from FindFirstResultLines' answer, for a walk that has searched the lines.
void SetFirstResultLines(Season& store, const std::vector<std::uint16_t>& firsts);

// Fills Results of every league that validation left without them: its result characters
// from its first result line, line by line, never past 2630.
void ReadLeagueResults(Season& store);
