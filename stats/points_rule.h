// Points by a rule other than the program's own (2 a win, 1 a draw), as analysts compare
// tables: 3-1-0 and the like, and the table order it gives: points, then goal difference,
// then goals scored, then name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/season.h"

struct PointsRule {
  int win = 2, draw = 1, loss = 0;
};

// "W-D-L", each a whole number from 0 to 99; nullopt for anything else.
std::optional<PointsRule> ParsePointsRule(std::string_view text);
std::string PointsRuleText(const PointsRule& rule);
// Wide: counted from the 8-bit tallies, never wrapped again.
long RulePoints(const PointsRule& rule, long won, long drawn, long lost);
long RulePoints(const PointsRule& rule, const GroupStats& g);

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
