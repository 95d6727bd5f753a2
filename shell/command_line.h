// The options and subcommands of leaguestats share one parser. Each subcommand's unit adds
// its own options to it and, when the subcommand is chosen, leaves the routine that runs it.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>

#include "console/program_exit.h"
#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "season/season_store.h"

// Runs the chosen subcommand after parsing; returns the exit status (0, 1 failure, 2 usage).
using CommandRunner = std::function<int()>;

// Parses argv; with no subcommand chosen, `run` stays empty and the interactive program runs.
// Returns -1 when parsing succeeded, else the exit status (help and version print and give 0;
// an unknown option or stray argument prints a short message and the usage hint, and gives 2).
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// `--year YYYY` of the commands that read one season.
void AddYearOption(CLI::App& command, std::string& year);

// The seasons of the current directory with `year` selected (empty: the latest, as the
// program starts). Null, with the reason on standard error, when that season has no file.
std::unique_ptr<SeasonStore> FindSeason(const std::string& year);

// Why the program stopped on this season (the error box's reason), on standard error.
void ReportRefusedSeason(const SeasonStore& store, const ProgramExit& exit);

// A console with no terminal behind it, for running the program's routines off screen.
struct OffScreen {
  ScriptedTerminal terminal;
  TextConsole console{terminal};
};
