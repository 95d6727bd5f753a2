// The order in which the league table lists a league's teams: by rating (points share, goal
// difference, goals), best first, ties to the lower team number; a team without a match rates
// as a perfect share with no goals.
#pragma once

#include <vector>

#include "season/season.h"

// Team numbers 1..TeamCount in table order; empty for a league out of range.
std::vector<int> LeagueTableOrder(const Season& store, int league);
