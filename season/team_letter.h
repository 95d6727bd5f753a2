// How a season's letters are compared: a team's letter is stored lower case, and a match
// group's letters are read either exactly or with bit 0x20 set.
#pragma once

// c with bit 0x20 set: "A".."Z" become "a".."z"; lower case, digits and blank stay.
constexpr char LowerLetter(char c) {
  return static_cast<char>(static_cast<unsigned char>(c) | 0x20);
}
