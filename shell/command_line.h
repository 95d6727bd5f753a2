// The options and subcommands of a program share one parser. Each subcommand's unit adds
// its own options to it and, when the subcommand is chosen, leaves the routine that runs it.
// Used by both programs, so nothing here reaches beyond the option parser.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/option_table.h"
#include "system/terminal_text.h"

// Runs the chosen subcommand after parsing; returns the exit status (0, 1 failure, 2 usage).
using CommandRunner = std::function<int()>;

// A command of the table under `app`, with `details` under its help when given. Once it is
// chosen, `run` becomes `body`, which reads what the command's own options were bound to.
CLI::App* AddCommand(CLI::App& app, CommandRunner& run, std::string_view name, CommandRunner body,
                     const char* details = nullptr);

// Help in the programs' own words ("-h, --help", no parser type names) and one help flag,
// for the program and every subcommand added after this.
void ConfigureParser(CLI::App& app);

// Parses argv; with no subcommand chosen, `run` stays empty and the interactive program runs.
// Returns -1 when parsing succeeded, else the exit status (help and version print and give 0;
// an unknown option or stray argument prints a short message, the nearest option or command
// when one is close, and the usage hint of the command it was given to, and gives 2).
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// `help [COMMAND]`: the program's help, or one command's.
void AddHelpCommand(CLI::App& app, CommandRunner& run);

// `-C DIR`, which may be given again; EnterDirectory acts on what it gathers.
void AddDirectoryOption(CLI::App& app, std::vector<std::string>& directories);

// `-C DIR`: changes to each in turn, as git does (a relative one from the one before), before
// anything runs; false, with the reason on standard error.
bool EnterDirectory(const std::string& program, const std::vector<std::string>& directories);

// "`who`: cannot write the output: REASON", the reason (errno's text) left out when `error` is 0.
std::string OutputNotWritten(std::string_view who, int error);
// Writes a command's output to standard output and flushes it; false, with "`who`: cannot
// write the output" and the reason on standard error, when any of it could not be written.
bool WriteStandardOutput(std::string_view who, std::string_view bytes);
// What `main` returns: `status`, unless standard output holds a write that failed unseen (help
// text to a full disk, say), which is said then and gives 1.
int FinishStandardOutput(std::string_view program, int status);

// The name among `names` nearest to `typed` by edit distance, when it is close enough to be
// a likely slip (at most 2 edits, and fewer than half its letters); "" otherwise.
std::string NearestName(std::string_view typed, const std::vector<std::string>& names);

// A program's option given before the command (`leaguestats --year 2024 matches`), handed to
// the chosen command as if it came after its name. -1 when handed on (or when no command was
// chosen or the option was not given), else 2 after a usage message: the command takes no
// such option, or it was given both before and after with different values.
int HandOptionToCommand(CLI::App& app, const std::string& name, const std::string& value);
