/*
 * Derives betting markets from a forecast's grid of score chances, where a cell holds the chance
 * of one home and away score. Totals, both-score and handicap chances are sums over cells, while
 * double chance, draw no bet and the final result combine the forecast's own home, draw and away
 * chances. OverAndBothScore is a leaner path for two of the sums.
 */
#include "stats/score_markets.h"

#include <algorithm>
#include <cmath>

namespace {

// One whole or half line, in quarters of a goal.
BetChances PlainLine(const ScoreForecast& f, int quarters) {
  BetChances c;
  for (int h = 0; h < f.size; ++h) {
    for (int a = 0; a < f.size; ++a) {
      // Whole numbers keep the push exact: at line -1, quarters is -4, so 1-0 gives 0 and the
      // stake comes back; at -0.5 it gives 2 and wins.
      const int margin = 4 * (h - a) + quarters;
      (margin > 0 ? c.win : margin == 0 ? c.push : c.lose) += f.At(h, a);
    }
  }
  return c;
}

}  // namespace

double BetChances::FairOdds() const {
  // A push leaves the stake as it was and so drops out: win 0.5, push 0.25, lose 0.25 gives 1.5.
  return win > 0 ? 1 + lose / win : 0.0;
}

BetChances HandicapChances(const ScoreForecast& f, double line) {
  const int quarters = static_cast<int>(std::lround(line * 4));
  // An odd count is a quarter line, for negative lines too, since the remainder is compared with
  // 0. Line -0.25 is -1 and averages the lines -0.5 and 0: at 0-0 half the stake is lost and half
  // comes back.
  if (quarters % 2 == 0) return PlainLine(f, quarters);
  const BetChances below = PlainLine(f, quarters - 1), above = PlainLine(f, quarters + 1);
  return {(below.win + above.win) / 2, (below.push + above.push) / 2,
          (below.lose + above.lose) / 2};
}

void OverAndBothScore(const ScoreForecast& f, double& over, double& both_score) {
  over = both_score = 0;
  if (f.size <= 0 || f.grid.size() < static_cast<std::size_t>(f.size) * f.size) return;
  // Each sum over its cells in the grid's order, row by row, without a test a cell, in
  // locals that the compiler can keep apart from the grid.
  double over_sum = 0, both_sum = 0;
  for (int h = 0; h < f.size; ++h) {
    const double* row = &f.grid[static_cast<std::size_t>(h * f.size)];
    // Three goals or more are over 2.5: with h = 1 the row starts at a = 2, from h = 3 on at 0.
    for (int a = std::max(0, 3 - h); a < f.size; ++a) over_sum += row[a];
    if (h == 0) continue;
    for (int a = 1; a < f.size; ++a) both_sum += row[a];
  }
  over = over_sum;
  both_score = both_sum;
}

ScoreMarkets MarketsOf(const ScoreForecast& f) {
  ScoreMarkets m;
  if (!f.valid) return m;
  for (int k = 0; k <= 5; ++k) m.over_under.push_back({k + 0.5, 0, 0});
  std::vector<ScoreChance> scores;
  for (int h = 0; h < f.size; ++h) {
    for (int a = 0; a < f.size; ++a) {
      const double p = f.At(h, a);
      for (OverUnder& ou : m.over_under) (h + a > ou.line ? ou.over : ou.under) += p;
      (h > 0 && a > 0 ? m.both_score : m.not_both_score) += p;
      scores.push_back({h, a, p});
    }
  }
  m.home_or_draw = f.home_win + f.draw;
  m.home_or_away = f.home_win + f.away_win;
  m.draw_or_away = f.draw + f.away_win;
  m.draw_no_bet_home = {f.home_win, f.draw, f.away_win};
  m.draw_no_bet_away = {f.away_win, f.draw, f.home_win};
  for (int q = -12; q <= 12; ++q) {
    const BetChances home = HandicapChances(f, q / 4.0);
    m.handicaps.push_back({q / 4.0, home, {home.lose, home.push, home.win}});
  }
  std::stable_sort(scores.begin(), scores.end(),
                   [](const ScoreChance& x, const ScoreChance& y) { return x.p > y.p; });
  scores.resize(std::min<std::size_t>(scores.size(), 10));
  m.likeliest = std::move(scores);
  // The part of the draws that is played to a winner: draw 0.25 and share 0.8 give 0.2, which
  // overtime_home splits between the sides, leaving 0.05 as a tie. The three final chances keep
  // the sum of the regulation ones.
  const double later = f.draw * f.overtime_share;
  m.final_home = f.home_win + later * f.overtime_home;
  m.final_away = f.away_win + later * (1 - f.overtime_home);
  m.final_tie = f.draw - later;
  return m;
}
