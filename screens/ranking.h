// The overall ranking of the teams of all leagues beside the overview; its report file is
// info_report.h's.
#pragma once

#include <string>

#include "console/text_console.h"
#include "screens/info_report.h"
#include "season/season.h"
#include "stats/ranking_keys.h"

// The 25 best teams beside the overview; nothing with fewer than 25 ranked teams.
void DrawRankingList(const Season& store, TextConsole& console, const Ranking& ranking);

// The list and the report: `directory` is where the report is written (the current directory
// in the program).
void DrawRanking(const Season& store, TextConsole& console, const std::string& directory = ".");
