// The bets a bettor asks about beyond home, draw and away, each read off the whole score grid
// of a forecast (never a grid cut at a few goals): over/under, both teams to score, double
// chance, draw no bet, Asian handicaps with quarter lines, the likeliest scores, and after a
// tie at regulation the overtime or shootout winner.
#pragma once

#include <vector>

#include "stats/goal_model.h"

// A two-way bet: the chance it wins, that the stake comes back, that it is lost.
struct BetChances {
  double win = 0, push = 0, lose = 0;
  // The decimal odds at which the bet neither wins nor loses on average; 0 when it never
  // wins.
  double FairOdds() const;
};

struct OverUnder {
  double line = 0;  // 0.5, 1.5, ...
  double over = 0, under = 0;
};

// A handicap on the home side's goals: the home bet wins when home + line > away. A quarter
// line (x.25, x.75) stakes half on each of its two neighbours.
struct AsianHandicap {
  double line = 0;
  BetChances home, away;  // a half won or lost counts half in win or lose
};

struct ScoreChance {
  int home = 0, away = 0;
  double p = 0;
};

struct ScoreMarkets {
  std::vector<OverUnder> over_under;  // total goals, lines 0.5 to 5.5
  double both_score = 0, not_both_score = 0;
  double home_or_draw = 0, home_or_away = 0, draw_or_away = 0;
  BetChances draw_no_bet_home, draw_no_bet_away;
  std::vector<AsianHandicap> handicaps;  // lines -3 to +3 by quarters, home side's
  std::vector<ScoreChance> likeliest;    // the ten likeliest, likeliest first, ties by grid order
  // The final result when a tie at regulation is played on (hockey): the regulation wins plus
  // the tie's share of the later win; with share 0 (football) the regulation chances.
  double final_home = 0, final_tie = 0, final_away = 0;
};

// Each market summed over `f`'s grid; empty when the forecast is not valid.
ScoreMarkets MarketsOf(const ScoreForecast& f);

// Over 2.5 goals and both teams to score alone, as the backtest scores them, in one pass.
void OverAndBothScore(const ScoreForecast& f, double& over, double& both_score);

// A home handicap bet's chances on one line (quarter lines split) over `f`'s grid.
BetChances HandicapChances(const ScoreForecast& f, double line);
