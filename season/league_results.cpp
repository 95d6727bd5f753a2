/*
 * Loads each league's result characters in two steps: the start lines are stored first, because
 * the second function finds each league's text through them.
 */
#include "season/league_results.h"

#include <algorithm>
#include <string_view>

#include "season/season_format.h"

void SetFirstResultLines(Season& store, const std::vector<std::uint16_t>& firsts) {
  for (std::size_t k = 0; k < firsts.size() && k < kMaxLeagues; ++k) {
    store.FirstResultLine[k + 1] = firsts[k];
  }
}

void ReadLeagueResults(Season& store) {
  for (int league = 1; league <= store.LeagueCount && league <= kMaxLeagues; ++league) {
    std::string& results = store.Results[static_cast<std::size_t>(league)];
    // A league without a start line is passed over, and one already filled is not appended to
    // twice.
    if (store.FirstResultLine[static_cast<std::size_t>(league)] == 0 || !results.empty()) {
      continue;
    }
    results.reserve(kMaxResultChars);
    ForEachResultLine(store, league, [&results](std::string_view, std::string_view characters) {
      results.append(characters);
    });
  }
}
