// The program's one loop: the season cycle (load, compute, draw the first screen), then the
// overview and league-view key loops. Returns on Esc from the overview; the error box and a
// closed keyboard end it with ProgramExit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.h"
#include "screens/info_report.h"
#include "season/season.h"
#include "shell/browsing.h"
#include "stats/season_load.h"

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

// The loop over the seasons `loader` loads and `browsing` (what the keys have done), which a
// caller may read once it returns or ends (its seasons' year is the season shown last).
void RunLeagueStats(SeasonLoader& loader, Browsing& browsing, TextConsole& console,
                    const std::string& directory = ".", const LeagueStatsRun& run = {});
void RunLeagueStats(SeasonLoader& loader, TextConsole& console, const std::string& directory = ".",
                    const LeagueStatsRun& run = {});

// One season cycle, up to the first screen: the load of Year<year>.txt, the title, the
// overview, the ranking and (with kWrite) the report, which is replaced only when its bytes
// changed. With kSkip no file is written (the report says kSkipped). A refused season ends in
// the error box.
struct SeasonCycle {
  Season& season;  // the season drawn, the loader's until its next load
  ReportResult report;
};
SeasonCycle RunSeasonCycle(SeasonLoader& loader, std::string_view year, TextConsole& console,
                           const std::string& directory, CycleReport report = CycleReport::kWrite);
