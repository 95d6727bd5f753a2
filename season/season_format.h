// The characters the season format gives a meaning beyond their text.
#pragma once

#include <string_view>

// A line starting with it is a separator: one whole match group of four of it.
inline constexpr char kSeparatorChar = static_cast<char>(0xC4);
inline constexpr std::string_view kSeparatorGroup = "\xC4\xC4\xC4\xC4";
