// How score characters read: "0".."9" are 0..9 and "A".."Z" are 10..35; the 39-character
// alphabet shows a number 0..38 as one character.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view ScoreAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ...";

// 255 for every character that is no score.
constexpr std::uint8_t ScoreValue(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 10);
  return 255;
}

// ScoreValue of every byte, for the walks that read a score per match group.
inline constexpr std::array<std::uint8_t, 256> kScoreValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (int c = 0; c < 256; ++c)
    values[static_cast<std::size_t>(c)] = ScoreValue(static_cast<char>(c));
  return values;
}();

// Position in ScoreAlphabet counted from 0 ("." is 36), 255 when it does not occur.
constexpr std::uint8_t AlphabetValue(char ch) {
  return ch == '.' ? 36 : ScoreValue(ch);
}
