#include "season/match_groups.h"

TeamLookup MakeTeamLookup(const SeasonStore& store, int league, LetterRule rule) {
  TeamLookup exact{};
  if (league < 1 || league > kMaxLeagues) return exact;
  const auto& letters = store.TeamLetters[static_cast<std::size_t>(league)];
  // From the last team back, so a letter named twice ends with its first team.
  for (std::size_t t = letters.size(); t >= 1; --t) {
    exact[static_cast<unsigned char>(letters[t - 1])] = static_cast<std::uint8_t>(t);
  }
  if (rule == LetterRule::kExact) return exact;
  TeamLookup folded{};
  for (int c = 0; c < 256; ++c) folded[static_cast<std::size_t>(c)] = exact[c | 0x20];
  return folded;
}
