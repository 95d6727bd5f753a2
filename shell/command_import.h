// `leaguestats import`: season files from downloaded result files (football-data.co.uk CSV,
// openfootball JSON, hockey-reference schedules), one league per FILE, all leagues of a call
// in one season file (one per season for files that hold several).
#pragma once

#include "shell/command_line.h"

void AddImportCommand(CLI::App& app, CommandRunner& run);
