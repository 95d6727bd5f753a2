// Football or hockey, from the goals per team and match of each league, and the title line
// that starts the first screen.
#pragma once

#include "console/text_console.h"
#include "season/season_store.h"

void DetectSport(SeasonStore& store, TextConsole& console);
