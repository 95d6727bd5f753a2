// Every match a season's records count, as one plain row: the teams by number, the goals as
// counted and as written, and where it stands in the file (its result line's prefix, its
// place in the league). Commands that list or weigh single matches read these rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "season/league_results.h"
#include "season/match_groups.h"
#include "season/season.h"
#include "season/season_format.h"

struct MatchRow {
  int year = 0;
  int league = 0;          // from 1, in file order
  std::string round;       // its result line's two-character prefix, code page 437 bytes
  int order = 0;           // from 1 among its league's rows, in file order
  int home = 0, away = 0;  // team numbers from 1; 0 for a side the records read as no team
  int home_goals = 0, away_goals = 0;  // as counted: the extra goal included
  int home_score = 0, away_score = 0;  // the regulation score: the score characters' values
  bool extra = false;                  // exactly one letter in upper case: decided after regulation
  Outcome home_outcome = Outcome::kDraw;  // by the regulation score
};

// Where each result line's characters start among league `league`'s Results, with its prefix
// (the round of the groups from there), in file order; separator lines have none.
struct RoundStart {
  int position = 0;
  std::string prefix;
};
std::vector<RoundStart> RoundStarts(const Season& store, int league);
// The same starts to visit(position, prefix), in file order, for a caller that keeps them in
// its own form.
template <typename Visit>
void ForEachRoundStart(const Season& store, int league, Visit&& visit) {
  // The same walk over the lines as the load that copies them, so positions agree.
  int position = 1;
  ForEachResultLine(store, league, [&](std::string_view line, std::string_view characters) {
    if (line[0] != kSeparatorChar) visit(position, line.substr(0, 2));
    position += static_cast<int>(characters.size());
  });
}
// The prefix of the line that holds the group at `position`; empty before the first line.
std::string RoundAt(const std::vector<RoundStart>& starts, int position);

// The rows of one league of the loaded and counted season, in file order: every group the
// records count where at least one letter names a team.
std::vector<MatchRow> LeagueMatchRows(const Season& store, int league);
// Every league's rows, leagues in file order.
std::vector<MatchRow> SeasonMatchRows(const Season& store);
