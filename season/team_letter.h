// How a season's letters name its teams, in one place. A team's letter is stored lower case;
// a match group's letters are read by one of the rules below, each screen and the records
// keeping the one they have always read by.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// c with bit 0x20 set: "A".."Z" become "a".."z"; lower case, digits and blank stay.
constexpr char LowerLetter(char c) {
  return static_cast<char>(static_cast<unsigned char>(c) | 0x20);
}

// Team numbers by character, 0 for no team.
using TeamLookup = std::array<std::uint8_t, 256>;
enum class LetterRule {
  kExact,   // the first team whose letter is the character itself
  kFolded,  // the first team whose letter is the character with bit 0x20 set
  // The records' and validation's: a letter "A".."z" (65..122) names its team, "a".."z" in
  // both cases, and of two teams with one letter the later.
  kRecords,
};
// `letters` holds team 1's letter first.
TeamLookup MakeTeamLookup(std::string_view letters, LetterRule rule);

// Whether a group's letter names the team of `team_letter` itself, in either case (so a
// letter two teams share names both).
constexpr bool NamesTeamLetter(char group_letter, char team_letter) {
  return LowerLetter(group_letter) == team_letter;
}
