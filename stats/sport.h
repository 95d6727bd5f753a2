// Football or hockey, from the goals per team and match of each league, and the title line
// that starts the first screen.
#pragma once

#include "console/text_console.h"
#include "season/season_store.h"

struct SportCount {
  int football = 0, hockey = 0;  // leagues of each
};

SportCount CountSports(const SeasonStore& store);
// Sets Sport from the count: hockey when more leagues are hockey than football. Draws nothing.
void DecideSport(SeasonStore& store);
// Clears the screen and writes the title line from the count.
void DrawSeasonTitle(const SeasonStore& store, TextConsole& console);
// Both, as the season cycle does them.
void DetectSport(SeasonStore& store, TextConsole& console);
