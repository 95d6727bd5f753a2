#include "stats/league_order.h"

#include <algorithm>
#include <array>

std::vector<int> LeagueTableOrder(const Season& store, int league) {
  std::vector<int> order;
  if (league < 1 || league > kMaxLeagues) return order;
  const int n = std::min<int>(store.TeamCount[league], kMaxTeams);
  const auto& stats = store.Stats[league];
  std::array<double, kMaxTeams + 1> rating{};
  for (int t = 1; t <= n; ++t) {
    const GroupStats& total = stats[t].Total;
    if (total.Played == 0) {
      rating[t] = 10000;
    } else {
      rating[t] = static_cast<double>(total.Points) / total.Played * 5000 + total.GoalsFor -
                  total.GoalsAgainst + 0.01 * total.GoalsFor;
    }
  }
  // Selection of the best left; a chosen team drops below every rating (-500 < -255).
  order.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    int best = 1;
    for (int t = 2; t <= n; ++t) {
      if (rating[t] > rating[best]) best = t;  // ties go to the lower team number
    }
    order.push_back(best);
    rating[best] = -500;
  }
  return order;
}
