#include "stats/sport.h"

#include <cstdint>

SportCount CountSports(const Season& store) {
  // 8-bit counts, as the title shows them; a season has at most 24 leagues.
  std::uint8_t football = 0, hockey = 0;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    std::uint16_t goals = 0;
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      goals = static_cast<std::uint16_t>(goals + store.Stats[l][t].Total.GoalsFor);
    }
    const int matches = store.ResultCount[l] / 4;
    // A league without a match has no average; it counts as football.
    const bool is_hockey = matches > 0 && static_cast<double>(goals) / matches / 2 >= 2.05;
    if (is_hockey) {
      ++hockey;
    } else {
      ++football;
    }
  }
  return {football, hockey};
}

void DecideSport(Season& store) {
  const SportCount count = CountSports(store);
  store.Sport = count.football < count.hockey ? 'H' : 'F';
}
