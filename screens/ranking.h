// The overall ranking of the teams of all leagues beside the overview, and its report file.
#pragma once

#include <string>

#include "console/text_console.h"
#include "season/season_store.h"

// `directory` is where the report is written (the current directory in the program).
void DrawRanking(SeasonStore& store, TextConsole& console, const std::string& directory = ".");
