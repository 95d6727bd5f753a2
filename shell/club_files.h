// Where the commands find the club register: the bundled one, compiled into the program,
// then the user's own clubs file ($XDG_CONFIG_HOME/leaguestats/clubs.txt, else
// ~/.config/leaguestats/clubs.txt), then the file given with --clubs; a later one wins.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "stats/club_register.h"

// `--clubs FILE` of the commands that name teams by their clubs.
void AddClubsOption(CLI::App& command, std::string& file);

// The bundled register and the user's files; false, with the reason on standard error
// (prefixed "leaguestats COMMAND: "), when one of them cannot be read.
bool LoadClubs(std::string_view command, const std::string& clubs_file, ClubRegister& clubs);

// `body` with the register loaded; 1 when it cannot be, with the reason as LoadClubs gives it.
int WithClubs(std::string_view command, const std::string& clubs_file,
              const std::function<int(const ClubRegister&)>& body);

// The user's clubs file, whether or not it exists; empty without a home.
std::string UserClubFile();
