// The title line that starts the first screen: the sport of the season's leagues.
#pragma once

#include "console/text_console.h"
#include "season/season.h"

// Clears the screen and writes the title line from the sports of the leagues.
void DrawSeasonTitle(const Season& store, TextConsole& console);
