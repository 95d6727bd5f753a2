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

// The list and, with `write_report`, the report, as the season cycle draws them: `directory` is
// where the report is written (the current directory in the program). Silent on failure: the
// result says what became of the report (kSkipped without `write_report`).
ReportResult DrawRanking(const Season& store, TextConsole& console,
                         const std::string& directory = ".", bool write_report = true);
