// The PC attributes the screens draw with, by what they mean (foreground in the low four bits,
// background in the next three).
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kTextColour = 7;    // grey: ordinary text
inline constexpr std::uint8_t kKeyColour = 15;    // white: the letter that opens a league/team
inline constexpr std::uint8_t kTitleColour = 3;   // cyan: the title line
inline constexpr std::uint8_t kWinColour = 14;    // yellow: wins, an unbeaten run
inline constexpr std::uint8_t kDrawColour = 2;    // green: draws, a drawing league
inline constexpr std::uint8_t kLossColour = 4;    // red: losses, a winless run
inline constexpr std::uint8_t kRuleColour = 1;    // blue: a separator in the match list
inline constexpr std::uint8_t kLeadColour = 6;    // brown: the leader's lead
inline constexpr std::uint8_t kMarkColour = 112;  // black on grey: the last result's cell
inline constexpr std::uint8_t kHiddenColour = 0;  // black on black: the cell under the cursor
