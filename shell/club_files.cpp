/*
 * Builds the club register in layers: the bundled tables, then the user's own file if there is
 * one, then the file named on the command line. WithClubs runs its body only once the layers have
 * loaded.
 */
#include "shell/club_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "shell/bundled_clubs.h"
#include "shell/command_line.h"
#include "shell/option_table.h"

void AddClubsOption(CLI::App& command, std::string& file) {
  BindOption(command, "--clubs", file);
}

std::string UserClubFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An unset, empty or relative XDG_CONFIG_HOME falls through to HOME.
  if (config != nullptr && config[0] == '/') {
    return std::string(config) + "/leaguestats/clubs.txt";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.config/leaguestats/clubs.txt";
}

bool LoadClubs(std::string_view command, const std::string& clubs_file, ClubRegister& clubs) {
  const auto fail = [&](const std::string& reason) {
    std::fprintf(stderr, "leaguestats %s: %s\n", std::string(command).c_str(),
                 Printable(reason).c_str());
    return false;
  };
  clubs = ClubRegister(BundledClubTables());
  std::string error;
  const std::string user = UserClubFile();
  std::error_code code;
  // The user's file may be absent, and with an error code a failed lookup counts as absent instead
  // of throwing. The --clubs file below has no such test: it must load.
  if (!user.empty() && std::filesystem::exists(user, code) && !LoadUserClubs(user, clubs, error)) {
    return fail(error);
  }
  if (!clubs_file.empty() && !LoadUserClubs(clubs_file, clubs, error)) return fail(error);
  return true;
}

int WithClubs(std::string_view command, const std::string& clubs_file,
              const std::function<int(const ClubRegister&)>& body) {
  ClubRegister clubs;
  if (!LoadClubs(command, clubs_file, clubs)) return 1;
  return body(clubs);
}
