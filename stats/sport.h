// Football or hockey, from the goals per team and match of each league.
#pragma once

#include "season/season.h"

struct SportCount {
  int football = 0, hockey = 0;  // leagues of each
};

SportCount CountSports(const Season& store);
// Sets Sport from the count: hockey when more leagues are hockey than football. Draws nothing.
void DecideSport(Season& store);
