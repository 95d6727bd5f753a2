// The title line that starts the first screen: the sport of the season's leagues.
#pragma once

#include "console/text_console.h"
#include "season/season_store.h"

// Clears the screen and writes the title line from the sports of the leagues.
void DrawSeasonTitle(const SeasonStore& store, TextConsole& console);
// DecideSport and the title, as the season cycle does them.
void DetectSport(SeasonStore& store, TextConsole& console);
