// The program's one loop: the season cycle (load, compute, draw the first screen), then the
// overview and league-view key loops. Returns on Esc from the overview; the error box and a
// closed keyboard end it with ProgramExit.
#pragma once

#include <string>

#include "console/text_console.h"
#include "screens/info_report.h"
#include "season/season_store.h"

void RunLeagueStats(SeasonStore& store, TextConsole& console, const std::string& directory = ".");

enum class CycleReport { kWrite, kSkip };

// Steps of one season cycle, up to the saved first screen: the season's load, the title, the
// overview, the ranking and (with kWrite) the report, which is replaced only when its bytes
// changed. With kSkip no file is written (the result says kSkipped).
ReportResult RunSeasonCycle(SeasonStore& store, TextConsole& console, const std::string& directory,
                            CycleReport report = CycleReport::kWrite);
