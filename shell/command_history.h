// `leaguestats history TEAM` and `leaguestats h2h TEAM1 TEAM2`: a team's seasons, or every
// meeting of two teams, over all season files of the directory, as a text table, CSV or JSON.
// A file that does not validate is named on standard error and left out (exit status 1).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "shell/command_line.h"
#include "stats/club_register.h"
#include "stats/season_history.h"

void AddHistoryCommand(CLI::App& app, CommandRunner& run);
void AddH2hCommand(CLI::App& app, CommandRunner& run);

// The commands' work on a directory; format is "text", "csv" or "json"; teams are their clubs
// in `clubs` (null: every team is its entry). Returns the status.
int RunHistory(const std::string& directory, std::string_view team, std::string_view format,
               std::ostream& out, std::ostream& err, const ClubRegister* clubs = nullptr);
int RunH2h(const std::string& directory, std::string_view first, std::string_view second,
           std::string_view format, std::ostream& out, std::ostream& err,
           const ClubRegister* clubs = nullptr);

// For every command that names teams as these do: the files left out, on `err`; and the one
// team a name on the command line means, or the message that it names none or several and
// false (`command` prefixes the message).
void ReportFaults(const SeasonArchive& archive, std::ostream& err);
bool ResolveTeam(const SeasonArchive& archive, std::string_view command, std::string_view query,
                 std::string& entry, std::ostream& err);
