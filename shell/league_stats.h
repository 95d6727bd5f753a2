// The program's one loop: the season cycle (load, compute, draw the first screen), then the
// overview and league-view key loops. Returns on Esc from the overview; the error box and a
// closed keyboard end it with ProgramExit.
#pragma once

#include <string>

#include "console/text_console.h"
#include "season/season_store.h"

// How a run starts: the season opened first (empty: the latest) and whether each season
// cycle writes the report.
struct LeagueStatsStart {
  std::string year;
  bool write_report = true;
};

void RunLeagueStats(SeasonStore& store, TextConsole& console, const std::string& directory = ".",
                    const LeagueStatsStart& start = {});

// Steps of one season cycle, up to the saved first screen.
void RunSeasonCycle(SeasonStore& store, TextConsole& console, const std::string& directory,
                    bool write_report = true);
