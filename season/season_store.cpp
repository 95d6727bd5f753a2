/*
 * Looks up a team's number, from 1, by its stored letter; 0 means none.
 */
#include "season/season_store.h"

int TeamIndex(const SeasonStore& store, int league, char ch) {
  if (league < 1 || league > kMaxLeagues) return 0;
  const auto& letters = store.TeamLetters[league];
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Case counts, and the first duplicate wins: in "aba", 'a' gives 1.
    if (letters[i] == ch) return static_cast<int>(i) + 1;
  }
  return 0;
}
