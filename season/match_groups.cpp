/*
 * Checks the league number before indexing TeamLetters, then leaves the work to the letter-based
 * overload.
 */
#include "season/match_groups.h"

TeamLookup MakeTeamLookup(const Season& store, int league, LetterRule rule) {
  if (league < 1 || league > kMaxLeagues) return {};
  return MakeTeamLookup(store.TeamLetters[static_cast<std::size_t>(league)].view(), rule);
}
