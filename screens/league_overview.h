// The first screen's left part: the season label after the title and one row per league with
// its key letter and matches per draw.
#pragma once

#include <string>
#include <string_view>

#include "console/text_console.h"
#include "season/season.h"
#include "season/year.h"

void DrawLeagueOverview(const Season& store, TextConsole& console);
