// The program's one loop: the season cycle (load, compute, draw the first screen), then the
// overview and league-view key loops. Returns on Esc from the overview; the error box and a
// closed keyboard end it with ProgramExit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/text_console.h"
#include "screens/info_report.h"
#include "season/season.h"
#include "shell/browsing.h"

enum class CycleReport { kWrite, kSkip };

// How a run starts and what it tells its caller: the season opened first (empty: the latest,
// as the program starts), whether each cycle writes the report, and every report write that
// failed (the program stays silent on screen; the caller can say why after the terminal is
// restored).
struct LeagueStatsRun {
  std::string year;
  CycleReport report = CycleReport::kWrite;
  std::function<void(const ReportResult&)> on_report_failure;
  // The directory's seasons when the caller has found them already; else they are found here.
  std::optional<SeasonChoice> seasons;
};

// The loop over `store` (the season loaded) and `browsing` (what the keys have done), which a
// caller may read once it returns or ends.
void RunLeagueStats(Season& store, Browsing& browsing, TextConsole& console,
                    const std::string& directory = ".", const LeagueStatsRun& run = {});
void RunLeagueStats(Season& store, TextConsole& console, const std::string& directory = ".",
                    const LeagueStatsRun& run = {});

// Steps of one season cycle, up to the first screen: the load of Year<CurrentYear>.txt, the
// title, the overview, the ranking and (with kWrite) the report, which is replaced only when
// its bytes changed. With kSkip no file is written (the result says kSkipped).
ReportResult RunSeasonCycle(Season& store, TextConsole& console, const std::string& directory,
                            CycleReport report = CycleReport::kWrite);
