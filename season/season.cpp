/*
 * Answers from a freshly built lookup; the unsigned cast keeps high characters from becoming
 * negative indexes.
 */
#include "season/season.h"

#include "season/team_letter.h"

int TeamIndex(const Season& store, int league, char ch) {
  if (league < 1 || league > kMaxLeagues) return 0;
  return MakeTeamLookup(store.TeamLetters[league].view(),
                        LetterRule::kExact)[static_cast<unsigned char>(ch)];
}
