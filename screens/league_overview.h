// The first screen's left part: the season label after the title and one row per league with
// its key letter and matches per draw.
#pragma once

#include <string>
#include <string_view>

#include "console/text_console.h"
#include "season/season.h"

// "2004/05" for 2005: the year before, then the last two characters of the year's text.
std::string SeasonLabel(std::string_view year);

void DrawLeagueOverview(const Season& store, TextConsole& console);
