// A league table as people know it: each team's games, wins, draws, losses (and overtime
// losses where the rule gives them), goals and points by a points rule, ordered by points,
// goal difference, goals scored, then name; at home, away or both, after any round.
#pragma once

#include <string>
#include <vector>

#include "season/season.h"
#include "stats/match_rows.h"
#include "stats/points_rule.h"

enum class Venue { kAll, kHome, kAway };

struct StandingsChoice {
  PointsRule rule;  // resolved: never the era rule itself
  Venue venue = Venue::kAll;
  int rounds = 0;  // the league's first rounds only; 0 for all
};

struct StandingRow {
  int team = 0;      // number from 1
  int position = 0;  // from 1
  int played = 0, won = 0, drawn = 0, lost = 0;
  int overtime_lost = 0;  // only where the rule settles games after regulation; not in `lost`
  int goals_for = 0, goals_against = 0;
  long points = 0;
};

// Every team of league l of the loaded and counted season, in table order.
std::vector<StandingRow> ComputeStandings(const Season& store, int league,
                                          const StandingsChoice& choice);
// League l's team names as the file writes them (index 0 unused), for StandingsOfRows.
std::vector<std::string> LeagueTeamNames(const Season& store, int league);
// The same from a league's match rows (in file order) and its team names as the file writes
// them (index 0 unused), for callers that pick the rows themselves.
std::vector<StandingRow> StandingsOfRows(const std::vector<MatchRow>& rows,
                                         const std::vector<std::string>& names,
                                         const StandingsChoice& choice);
// How many rounds the rows hold: a new round where a result line's prefix changes.
int RoundCount(const std::vector<MatchRow>& rows);
