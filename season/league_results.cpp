#include "season/league_results.h"

#include <algorithm>
#include <string_view>

#include "season/first_result_lines.h"
#include "season/season_format.h"

void IndexResultLines(Season& store) {
  SetFirstResultLines(store, FindFirstResultLines(store.SeasonFile));
}

void SetFirstResultLines(Season& store, const std::vector<std::uint16_t>& firsts) {
  for (std::size_t k = 0; k < firsts.size() && k < kMaxLeagues; ++k) {
    store.FirstResultLine[k + 1] = firsts[k];
  }
}

void ReadLeagueResults(Season& store) {
  const SeasonFile& file = store.SeasonFile;
  for (int league = 1; league <= store.LeagueCount && league <= kMaxLeagues; ++league) {
    std::string& results = store.Results[static_cast<std::size_t>(league)];
    const std::size_t first = store.FirstResultLine[static_cast<std::size_t>(league)];
    if (first == 0 || !results.empty()) continue;
    results.reserve(kMaxResultChars);
    for (std::size_t i = first; i <= file.LineCount() && results.size() < kMaxResultChars; ++i) {
      const std::string_view line = file.LineText(i, 255);
      if (line.empty()) break;
      // A separator stands for one whole group, even when its line is shorter than four.
      const std::string_view contribution = line[0] == kSeparatorChar ? kSeparatorGroup
                                            : line.size() > 2         ? line.substr(2)
                                                                      : std::string_view{};
      results.append(contribution.substr(0, kMaxResultChars - results.size()));
    }
  }
}
