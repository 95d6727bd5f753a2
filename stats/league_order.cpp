/*
 * Rates each team of a league from its season totals and returns the team numbers sorted by that
 * rating; an unusable league number or team count gives an empty list.
 */
#include "stats/league_order.h"

#include <algorithm>
#include <array>

std::vector<int> LeagueTableOrder(const Season& store, int league) {
  std::vector<int> order;
  if (league < 1 || league > kMaxLeagues) return order;
  const int n = std::min<int>(store.TeamCount[league], kMaxTeams);
  if (n <= 0) return order;
  const auto& stats = store.Stats[league];
  std::array<double, kMaxTeams + 1> rating{};
  for (int t = 1; t <= n; ++t) {
    const GroupStats& total = stats[t].Total;
    if (total.Played == 0) {
      rating[t] = 10000;
    } else {
      // With 40 points from 20 matches and goals 30 to 20: 2 * 5000 + 10 + 0.3 = 10010.3. The cast
      // keeps the points share from being cut to a whole number.
      rating[t] = static_cast<double>(total.Points) / total.Played * 5000 + total.GoalsFor -
                  total.GoalsAgainst + 0.01 * total.GoalsFor;
    }
  }
  // Best first; ties go to the lower team number (a stable sort of the numbers in order).
  order.resize(static_cast<std::size_t>(n));
  for (int t = 1; t <= n; ++t) order[static_cast<std::size_t>(t - 1)] = t;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rating[a] > rating[b]; });
  return order;
}
