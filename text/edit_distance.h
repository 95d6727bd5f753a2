// How far apart two words are for a "did you mean": the least number of letters inserted,
// removed or replaced to turn one into the other (byte by byte).
#pragma once

#include <cstddef>
#include <string_view>

std::size_t EditDistance(std::string_view a, std::string_view b);
