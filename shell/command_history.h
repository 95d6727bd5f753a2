// `leaguestats history TEAM` and `leaguestats h2h TEAM1 TEAM2`: a team's seasons, or every
// meeting of two teams, over all season files of the directory, as a text table, CSV or JSON.
// A file that does not validate is named on standard error and left out (exit status 1).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "shell/command_line.h"
#include "shell/match_archive_files.h"
#include "stats/club_register.h"
#include "stats/points_rule.h"
#include "stats/season_history.h"

void AddHistoryCommand(CLI::App& app, CommandRunner& run);
void AddH2hCommand(CLI::App& app, CommandRunner& run);

// The commands' work on a directory; format is "text", "csv" or "json"; teams are their clubs
// in `clubs` (null: every team is its entry). Returns the status.
// What the options add to the tables: a points rule, a byte order mark before CSV, and the
// totals (history) or the summary (h2h) after CSV's rows.
struct TableOptions {
  std::optional<PointsRule> points;
  bool bom = false, totals = false, summary = false;
  bool chart = false;  // history: places and points as bars, in place of the text table
  DateRange dates;     // only the matches of these days (by the seasons' match archives)
};
int RunHistory(const std::string& directory, std::string_view team, std::string_view format,
               std::ostream& out, std::ostream& err, const ClubRegister* clubs = nullptr,
               const TableOptions& options = {});
int RunH2h(const std::string& directory, std::string_view first, std::string_view second,
           std::string_view format, std::ostream& out, std::ostream& err,
           const ClubRegister* clubs = nullptr, const TableOptions& options = {});

// For every command that names teams as these do: the season files left out, on `err`.
void ReportFaults(const SeasonArchive& archive, std::ostream& err);

// The one team a name on the command line means in `archive`, as `entry`; else false, with
// the teams it could mean (or none) on `err` after "leaguestats COMMAND: ".
// Seasons as runs of years: "1964-1972, 1976-2009 (42 seasons)".
std::string YearsText(const std::vector<int>& years);
// The year of `years` (not empty) nearest to `year`, the later of two as near.
int NearestYear(const std::vector<int>& years, int year);

bool ResolveTeam(const SeasonArchive& archive, std::string_view command, std::string_view query,
                 std::string& entry, std::ostream& err);
// The same for the two teams of a command that names two (h2h, odds), which must be two;
// `name_it`: the message that they are one names that team.
bool ResolveTwoTeams(const SeasonArchive& archive, std::string_view command, std::string_view first,
                     std::string_view second, std::string (&entries)[2], std::ostream& err,
                     bool name_it);
