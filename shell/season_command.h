// What the commands that read one season (print, export, report) share: the --year option,
// finding that season's file, running the program's routines off screen, and telling why a
// season was refused.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "console/program_exit.h"
#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "season/season_store.h"

// `--year YYYY` of the commands that read one season.
void AddYearOption(CLI::App& command, std::string& year);

// The seasons of the current directory with `year` selected (empty: the latest, as the
// program starts). Null, with the reason on standard error, when that season has no file.
std::unique_ptr<SeasonStore> FindSeason(const std::string& year);

// Why the program stopped on this season, on standard error: where in the file and why when
// the refusal says so, else the error box's text.
void ReportRefusedSeason(const SeasonStore& store, const ProgramExit& exit);

// A console with no terminal behind it, for running the program's routines off screen.
struct OffScreen {
  ScriptedTerminal terminal;
  TextConsole console{terminal};
};
