// `leaguestats matches`: one row per counted match of a season, or of every season of the
// directory, with its round and both teams' names, as CSV or JSON for analysis tools.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "shell/command_line.h"
#include "shell/match_archive_files.h"
#include "stats/club_register.h"
#include "stats/points_rule.h"

struct MatchesOptions {
  std::string year;  // empty: the latest season, unless `all`
  bool all = false;
  std::string league, team;  // empty: every one
  std::string format = "csv";
  std::optional<PointsRule> points;
  bool bom = false;
  bool chart = false;  // draws per match of each round (of each season with `all`), as bars
  std::string clubs_file;
  DateRange dates;  // --from, --to
};

void AddMatchesCommand(CLI::App& app, CommandRunner& run);

// The command's work on a directory; teams are their clubs in `clubs` (null: every team is
// its entry). Returns the status.
int RunMatches(const std::string& directory, const MatchesOptions& options, std::ostream& out,
               std::ostream& err, const ClubRegister* clubs = nullptr);

// A league the option names: its key letter (a, b, ... in file order), else a name that
// holds the option's text, names folded; every league when `wanted` is empty.
bool LeagueChosen(const std::string& wanted, int league, const std::string& name);
