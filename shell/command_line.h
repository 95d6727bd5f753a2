// The options and subcommands of a program share one parser. Each subcommand's unit adds
// its own options to it and, when the subcommand is chosen, leaves the routine that runs it.
// Used by both programs, so nothing here reaches beyond the option parser.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>

// Runs the chosen subcommand after parsing; returns the exit status (0, 1 failure, 2 usage).
using CommandRunner = std::function<int()>;

// Parses argv; with no subcommand chosen, `run` stays empty and the interactive program runs.
// Returns -1 when parsing succeeded, else the exit status (help and version print and give 0;
// an unknown option or stray argument prints a short message and the usage hint, and gives 2).
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// Text from the command line made safe to print: control characters (C0, DEL, C1) and bytes
// that are no valid UTF-8 written as \xNN, so an argument can never act on the terminal.
std::string Printable(std::string_view text);

// `--year YYYY`: four digits from 1900 to 2155, the years a season file's name can carry;
// anything else is a usage error.
CLI::Option* AddYearOption(CLI::App& app, std::string& year, const std::string& description);

// `-C DIR`: changes to it before anything runs; false, with the reason on standard error.
bool EnterDirectory(const std::string& program, const std::string& directory);
