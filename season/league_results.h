// A validated season's result lines in memory: the index of each league's first result line,
// and every league's result characters, its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "season/season.h"
#include "season/season_format.h"

// FirstResultLine of every league from the first result lines validation found.
void SetFirstResultLines(Season& store, const std::vector<std::uint16_t>& firsts);

// Fills Results of every league that validation left without them: its result characters
// from its first result line, line by line, never past 2630.
void ReadLeagueResults(Season& store);

// The result lines from line `first` of `file` in order, as `fn(line, characters)`: the
// characters each adds to its league's results (a separator stands for one whole group, even
// when its line is shorter than four), cut so that the league holds no more than 2630. One call
// a line, the lines consecutive; a `fn` that returns false ends the walk. Inline: the load and
// validation walk it.
template <class Fn>
void ForEachResultLine(const SeasonFile& file, std::size_t first, Fn&& fn) {
  if (first == 0) return;
  constexpr auto kMax = static_cast<std::size_t>(kMaxResultChars);
  std::size_t size = 0;
  for (std::size_t i = first; i <= file.LineCount() && size < kMax; ++i) {
    const std::string_view line = file.LineText(i, 255);
    if (line.empty()) break;
    const std::string_view characters = line[0] == kSeparatorChar ? kSeparatorGroup
                                        : line.size() > 2         ? line.substr(2)
                                                                  : std::string_view{};
    const std::string_view kept = characters.substr(0, kMax - size);
    if constexpr (std::is_same_v<decltype(fn(line, kept)), bool>) {
      if (!fn(line, kept)) return;
    } else {
      fn(line, kept);
    }
    size += kept.size();
  }
}

// Every result line of a league, from its first result line.
template <class Fn>
void ForEachResultLine(const Season& store, int league, Fn&& fn) {
  ForEachResultLine(store.SeasonFile, store.FirstResultLine[static_cast<std::size_t>(league)],
                    std::forward<Fn>(fn));
}
