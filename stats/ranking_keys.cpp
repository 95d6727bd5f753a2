#include "stats/ranking_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The key's bytes as one number, the first byte highest: numbers compare as the byte arrays do.
std::uint64_t Packed(const RankingKey& key) {
  std::uint64_t value = 0;
  for (const std::uint8_t byte : key) value = value << 8 | byte;
  return value;
}

}  // namespace

bool IsRankedTeam(const TeamStats& stats) {
  return stats.Home.Played != 0 && stats.Away.Played != 0;
}

RankingKey MakeRankingKey(const GroupStats& total, int league, int team) {
  // Total Played can wrap to 0 (or below Points) in a season of over 255 matches; such a
  // team counts as 0 % rather than dividing by zero, and a share above 100 % stays the top.
  int percentage = 0;
  if (total.Played != 0) {
    percentage = (100 * total.Points + total.Played) / (2 * total.Played);
  }
  const int difference = total.GoalsFor - total.GoalsAgainst + 128;
  return {static_cast<std::uint8_t>(std::min(percentage, 255)),
          total.Played,
          static_cast<std::uint8_t>(std::clamp(difference, 0, 255)),
          total.GoalsFor,
          static_cast<std::uint8_t>(league),
          static_cast<std::uint8_t>(team)};
}

void SortRankingKeys(std::span<RankingKey> keys, std::uint16_t first, std::uint16_t last) {
  if (keys.empty()) return;
  const std::size_t lo = first;
  const std::size_t hi = std::min<std::size_t>(last, keys.size() - 1);
  if (lo >= hi) return;
  // A sorted range of values is one and the same whatever the algorithm: keys that compare
  // equal are equal. Sorted as packed numbers, which compare faster than byte arrays.
  std::vector<std::uint64_t> packed;
  packed.reserve(hi - lo + 1);
  for (std::size_t i = lo; i <= hi; ++i) packed.push_back(Packed(keys[i]));
  std::sort(packed.begin(), packed.end());
  for (std::size_t i = lo; i <= hi; ++i) {
    std::uint64_t value = packed[i - lo];
    for (std::size_t b = keys[i].size(); b-- > 0; value >>= 8) {
      keys[i][b] = static_cast<std::uint8_t>(value);
    }
  }
}

Ranking RankTeams(const Season& store) {
  Ranking ranking;
  int& count = ranking.count;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      if (IsRankedTeam(store.Stats[l][t])) {
        ranking.keys[static_cast<std::size_t>(++count)] =
            MakeRankingKey(store.Stats[l][t].Total, l, t);
      }
    }
  }
  if (count > 0) SortRankingKeys(ranking.keys, 1, static_cast<std::uint16_t>(count));
  return ranking;
}
