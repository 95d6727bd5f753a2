// `leaguestats examples DIR`: copies the sample seasons installed with the programs into a
// directory of the user's, where the program can write its reports beside them.
#pragma once

#include <string>

#include "shell/command_line.h"

void AddExamplesCommand(CLI::App& app, CommandRunner& run);

// Copies every folder of seasons under `from` into `to` (made, or empty): all or nothing.
// The status, with what it did or why not in `said`, a line each.
int CopyExamples(const std::string& from, const std::string& to, std::string& said);
