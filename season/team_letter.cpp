/*
 * Builds the table that turns a character into a team number with one array read; characters that
 * name no team stay 0.
 */
#include "season/team_letter.h"

TeamLookup MakeTeamLookup(std::string_view letters, LetterRule rule) {
  TeamLookup team_of{};
  if (rule == LetterRule::kRecords) {
    // Upwards, so a later team overwrites an earlier one with the same letter.
    for (std::size_t t = 1; t <= letters.size(); ++t) {
      const auto letter = static_cast<unsigned char>(letters[t - 1]);
      if (letter >= 65 && letter <= 122) team_of[letter] = static_cast<std::uint8_t>(t);
      if (letter >= 'a' && letter <= 'z') team_of[letter - 32] = static_cast<std::uint8_t>(t);
    }
    return team_of;
  }
  // From the last team back, so a letter named twice ends with its first team.
  for (std::size_t t = letters.size(); t >= 1; --t) {
    team_of[static_cast<unsigned char>(letters[t - 1])] = static_cast<std::uint8_t>(t);
  }
  if (rule == LetterRule::kExact) return team_of;
  TeamLookup folded{};
  // Entry 65 ('A') takes entry 97 ('a').
  for (int c = 0; c < 256; ++c) folded[static_cast<std::size_t>(c)] = team_of[c | 0x20];
  return folded;
}
