// `leaguestats table`: a season's league tables as people know them, with headers (Pos, Team,
// P, W, D, L, GF:GA, GD, Pts) and the points rule in a note line; at home, away, or after a
// round; as text, CSV or JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "shell/command_line.h"
#include "stats/points_rule.h"
#include "stats/standings.h"

struct TableCommandOptions {
  std::string year;    // empty: the latest season
  std::string league;  // empty: every league
  Venue venue = Venue::kAll;
  int round = 0;            // 0: every round
  std::optional<int> date;  // days since 1970-01-01: the matches played by that day
  std::optional<PointsRule> points;
  std::string format = "text";
  bool bom = false;
  std::string clubs_file;
};

void AddTableCommand(CLI::App& app, CommandRunner& run);

// The command's work on the current directory; returns the status.
int RunTable(const TableCommandOptions& options, std::ostream& out, std::ostream& err);
