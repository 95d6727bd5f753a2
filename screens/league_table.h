// The league view: every team of one league on its row, best first, with runs, form and the
// strip of results.
#pragma once

#include "console/text_console.h"
#include "season/season.h"

// Returns the column shift the team detail over this table takes: 2 when a team has 110
// goals or more for or against, else 0.
int DrawLeagueTable(const Season& store, TextConsole& console, int league);
