// The options and subcommands of leaguestats share one parser. Each subcommand's unit adds
// its own options to it and, when the subcommand is chosen, leaves the routine that runs it.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

// Runs the chosen subcommand after parsing; returns the exit status (0, 1 failure, 2 usage).
using CommandRunner = std::function<int()>;

// Parses argv; with no subcommand chosen, `run` stays empty and the interactive program runs.
// Returns -1 when parsing succeeded, else the exit status (help and version print and give 0;
// an unknown option or stray argument prints a short message and the usage hint, and gives 2).
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv);
