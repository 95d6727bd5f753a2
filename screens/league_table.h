// The league view: every team of one league on its row, best first, with runs, form and the
// strip of results; sets ColumnShift for the team detail.
#pragma once

#include "console/text_console.h"
#include "season/season_store.h"

void DrawLeagueTable(SeasonStore& store, TextConsole& console, int league);
