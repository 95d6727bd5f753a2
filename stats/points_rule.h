// Points by a rule other than the program's own (2 a win, 1 a draw), as analysts compare
// tables: 3-1-0 and the like, and the table order it gives: points, then goal difference,
// then goals scored, then name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/match_groups.h"
#include "season/season.h"

struct PointsRule {
  int win = 2, draw = 1, loss = 0;
  // "era": each league by its rule of the season's time (stats/points_era), resolved per season
  // before anything is counted.
  bool era = false;
  // A game settled after regulation (one letter in upper case) is a win for the one and an
  // overtime loss for the other, worth `overtime_loss`; else the records' draw.
  bool overtime = false;
  int overtime_loss = 0;
};

// Games of a team settled after regulation, which the 8-bit records count as draws.
struct OvertimeTally {
  int won = 0, lost = 0;
};

// "W-D-L", each a whole number from 0 to 99, "W-D-L-OTL" with an overtime loss's points (games
// settled after regulation then count as wins and overtime losses), or "era"; nullopt for
// anything else.
std::optional<PointsRule> ParsePointsRule(std::string_view text);
// "3-1-0", "2-1-0-1" with an overtime loss's points, "era".
std::string PointsRuleText(const PointsRule& rule);
// Wide: counted from the 8-bit tallies, never wrapped again.
long RulePoints(const PointsRule& rule, long won, long drawn, long lost);
long RulePoints(const PointsRule& rule, const GroupStats& g);
// With the games settled after regulation moved out of the draws, where the rule says so.
long RulePoints(const PointsRule& rule, const GroupStats& g, const OvertimeTally& overtime);
// One side's result of one match: by the score characters, except that a game level after
// regulation and settled by the extra goal is a win or an overtime loss where the rule says so.
enum class RuleResult { kWin, kDraw, kLoss, kOvertimeLoss };
RuleResult ResultFor(const PointsRule& rule, Outcome by_score, bool extra, int scored,
                     int conceded);
long PointsFor(const PointsRule& rule, RuleResult result);

// One match for its home or away side: counted when regulation ended level (`home_outcome`, by
// the score characters) and the extra goal decided it.
void AddOvertime(OvertimeTally& tally, bool extra, Outcome home_outcome, bool home_side,
                 int home_goals, int away_goals);

// One team of a league as the rule's order weighs it.
struct RuleStanding {
  long points = 0, goal_difference = 0, goals_for = 0;
  std::string name;  // the last key: byte order
};
// Each team's position, from 1, in the order points, goal difference, goals scored, name;
// position[i] is the team at index i. Teams equal in all four share no place: the earlier
// index goes first.
std::vector<int> RulePositions(const std::vector<RuleStanding>& teams);
// The same for league l of a counted season, by team number (index 0 unused), names as the
// full names of the file.
std::vector<int> RulePositions(const Season& store, int league, const PointsRule& rule);
