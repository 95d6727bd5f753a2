// The first screen's left part: the season label after the title and one row per league with
// its key letter and matches per draw.
#pragma once

#include "console/text_console.h"
#include "season/season_store.h"

void DrawLeagueOverview(SeasonStore& store, TextConsole& console);
