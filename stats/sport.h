// Football or hockey, from the goals per team and match of each league.
#pragma once

#include "season/season_store.h"

struct SportCount {
  int football = 0, hockey = 0;  // leagues of each
};

SportCount CountSports(const SeasonStore& store);
// Sets Sport from the count: hockey when more leagues are hockey than football. Draws nothing.
void DecideSport(SeasonStore& store);
