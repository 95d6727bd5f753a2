// `leaguestats report`: writes the season's report Info<yyyy>.txt as the program does, with
// no screen, and tells on standard error where it went or why it did not.
#pragma once

#include "screens/info_report.h"
#include "shell/command_line.h"
#include "shell/season_command.h"

void AddReportCommand(CLI::App& app, CommandRunner& run);

// "cannot write Info2024.txt: <reason>" on standard error.
void ReportNotWritten(const ReportResult& report);
