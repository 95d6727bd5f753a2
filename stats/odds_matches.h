// The counted matches as the goal model and its backtest read them: per season and league the
// teams (their keys across seasons and the names output gives them) and every match at its
// regulation score with its round. The one place that knows where the matches come from.
#pragma once

#include <string>
#include <vector>

#include "stats/season_history.h"

struct OddsMatch {
  int home = 0, away = 0;              // team numbers, from 0
  int home_goals = 0, away_goals = 0;  // at the end of regulation
  int round = -1;                      // the result line's prefix, -1 when not two digits
  int extra_winner = 0;  // level at regulation and decided later: 1 the home side won, 2 away
  int day = 0;           // days since 1970-01-01 when its date is known, else 0
};

struct OddsLeague {
  std::string name;                // UTF-8
  std::vector<std::string> keys;   // each team across seasons (SeasonTeam::key)
  std::vector<std::string> names;  // UTF-8: its club's name, else its full name
  std::vector<OddsMatch> matches;  // in file order
};

struct OddsSeason {
  int year = 0;
  std::vector<OddsLeague> leagues;
};

// 0 a home win, 1 a draw, 2 an away win: a forecast's three probabilities are in this order.
inline int OutcomeIndex(int home_goals, int away_goals) {
  return home_goals > away_goals ? 0 : home_goals == away_goals ? 1 : 2;
}

// A match decided after regulation counts at its regulation score: the marked side's extra
// goal taken off.
void RegulationScore(const SeasonMatch& match, int& home_goals, int& away_goals);

std::vector<OddsSeason> OddsSeasonsOf(const SeasonArchive& archive);
