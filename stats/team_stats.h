// Every team's home, away and total record from its league's match groups, and the cut of
// each league's ResultCount at its end marker.
#pragma once

#include "season/season_store.h"

void ComputeTeamStats(SeasonStore& store);
