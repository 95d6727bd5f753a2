#include "stats/sport.h"

#include <cstdint>
#include <string>

void DetectSport(SeasonStore& store, TextConsole& console) {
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
  console.SetTextMode();
  console.SetWindow(1, 1, 80, 25);
  console.ClearWindow();
  console.CurrentAttribute = 3;
  console.WriteText("Euro");
  if (football == store.LeagueCount) {
    console.WriteText(".Fotbal");
  } else if (hockey == store.LeagueCount) {
    console.WriteText("p.Hokej");
  } else {
    console.MoveCursor(1, 1);
    console.WriteText("FOT:" + std::to_string(football) + " HO:" + std::to_string(hockey));
  }
  store.Sport = football < hockey ? 'H' : 'F';
}
