// The key numbers leaguestats works with, as the key reader leaves them in LastKey and
// ArrowIndicator.
#pragma once

#include <cstdint>

inline constexpr int kEscape = 27;
// An extended key comes as 0 and then its scan code.
inline constexpr int kExtendedKeyPrefix = 0;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;

// ArrowIndicator after a key: Up, Down, or neither.
inline constexpr std::uint8_t kArrowUp = 24;
inline constexpr std::uint8_t kArrowDown = 25;
inline constexpr std::uint8_t kArrowNone = 32;

// A letter's key number 1..26: its code minus these ("a" - 1 and "A" - 1); a key number plus
// kLowerLetterOffset is the lower-case letter again.
inline constexpr int kLowerLetterOffset = 96;
inline constexpr int kUpperLetterOffset = 64;
