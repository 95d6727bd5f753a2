// Every team's home, away and total record from its league's match groups, and the cut of
// each league's ResultCount at its end marker.
#pragma once

#include <array>
#include <cstdint>

#include "season/match_groups.h"
#include "season/season.h"

// True when every group counted named two teams with two score characters: the groups that
// validation's walk would pass without a look at the lines they come from.
bool ComputeTeamStats(Season& store);
