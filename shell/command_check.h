// `leaguestats check [FILE...] [--fix [--force]]`: every problem of season files (by default every
// Year<yyyy>.txt of the directory) as file:line:column: reason, then a summary line per file;
// --fix mends what needs no guess, keeping the old file as FILE~, in files named
// Year<yyyy>.txt (any file with --force) that are not plainly something else.
#pragma once

#include <string>
#include <vector>

#include "shell/command_line.h"

void AddCheckCommand(CLI::App& app, CommandRunner& run);

// The command's work, with its listing appended to `out` (one line each, "\n" ended). Names
// are taken relative to `directory`; none means every Year<yyyy>.txt there. Returns 0 when
// every file loads, 1 otherwise.
int CheckSeasonFiles(const std::string& directory, const std::vector<std::string>& names, bool fix,
                     std::string& out);

struct CheckOptions {
  bool fix = false;
  bool force = false;  // mend files of any name
};
int CheckSeasonFiles(const std::string& directory, const std::vector<std::string>& names,
                     const CheckOptions& options, std::string& out);
