// `leaguestats print`: the program run off screen on a list of keys, and the screen as it
// stands when the keys run out (or the program ends) written as text, ANSI or HTML.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/season_command.h"

void AddPrintCommand(CLI::App& app, CommandRunner& run);

// The key events of a --keys text: printable characters as themselves, and <esc>, <up>,
// <down>, <enter>. Nothing (and the reason in `error`) for anything else.
std::optional<std::vector<int>> ParseKeys(std::string_view text, std::string& error);
