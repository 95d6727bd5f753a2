#include "season/league_results.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/glyphs.h"
#include "season/season_discovery.h"
#include "season/season_loader.h"

void BindSeasonFile(SeasonStore& store) {
  store.SeasonFile.name = SeasonFileName(store.CurrentYear.view());
  store.LoadedLeague = 0;
}

void CloseSeasonFile(SeasonStore& store) {
  store.SeasonFile.open = false;
}

void IndexResultLines(SeasonStore& store) {
  store.SeasonFile.open = true;
  SetFirstResultLines(store, FindFirstResultLines(store.SeasonFile));
}

void SetFirstResultLines(SeasonStore& store, const std::vector<std::uint16_t>& firsts) {
  for (std::size_t k = 0; k < firsts.size() && k < kMaxLeagues; ++k) {
    store.FirstResultLine[k + 1] = firsts[k];
  }
}

void LoadLeagueResults(SeasonStore& store, int league) {
  if (league < 1 || league > store.LeagueCount || league > kMaxLeagues) return;
  SeasonFile& file = store.SeasonFile;
  file.open = true;
  const std::size_t first = store.FirstResultLine[league];
  if (first == 0) return;
  // The load is a function of the league alone: loading it again would copy the same bytes.
  if (store.LoadedLeague == league) return;
  std::string& results = store.LoadedResults[static_cast<std::size_t>(league)];
  if (results.empty()) {
    results.reserve(kMaxResultChars);
    for (std::size_t i = first; i <= file.LineCount() && results.size() < kMaxResultChars; ++i) {
      const std::string_view line = file.LineText(i, 255);
      if (line.empty()) break;
      // A separator stands for one whole group, even when its line is shorter than four.
      const std::string_view contribution = line[0] == kRuleGlyph ? kNoFigure
                                            : line.size() > 2     ? line.substr(2)
                                                                  : std::string_view{};
      results.append(contribution.substr(0, kMaxResultChars - results.size()));
    }
  }
  std::memcpy(&store.ResultBuffer[1], results.data(), results.size());
  store.LoadedLeague = static_cast<std::uint8_t>(league);
}
