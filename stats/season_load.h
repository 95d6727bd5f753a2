// One load of a season: validation (the error box on a malformed file), the file's binding,
// the line index, every team's records and the sport. Draws nothing else; the title line is
// DrawSeasonTitle's.
#pragma once

#include <string>

#include "console/text_console.h"
#include "season/season_store.h"

// Year<CurrentYear>.txt of `directory`.
void LoadSeason(SeasonStore& store, TextConsole& console, const std::string& directory = ".");
// The same on bytes already read, for tools that read many season files themselves.
void LoadSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes);
