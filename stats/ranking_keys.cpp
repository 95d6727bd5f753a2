#include "stats/ranking_keys.h"

#include <algorithm>
#include <utility>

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
  int lo = first, hi = std::min<int>(last, static_cast<int>(keys.size()) - 1);
  // The same partitions as a plain recursion into both parts, but only the smaller part is a
  // recursive call and the larger is looped on: sorted keys would otherwise recurse once per
  // key, while this stays within log2 of the count.
  while (lo < hi) {
    const std::uint64_t pivot_value = Packed(keys[static_cast<std::size_t>(lo)]);
    int m = lo;
    for (int i = lo + 1; i <= hi; ++i) {
      if (Packed(keys[static_cast<std::size_t>(i)]) < pivot_value) {
        ++m;
        std::swap(keys[static_cast<std::size_t>(m)], keys[static_cast<std::size_t>(i)]);
      }
    }
    std::swap(keys[static_cast<std::size_t>(lo)], keys[static_cast<std::size_t>(m)]);
    if (m - lo < hi - m) {
      if (m - 1 > lo) {
        SortRankingKeys(keys, static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(m - 1));
      }
      lo = m + 1;
    } else {
      if (m + 1 < hi) {
        SortRankingKeys(keys, static_cast<std::uint16_t>(m + 1), static_cast<std::uint16_t>(hi));
      }
      hi = m - 1;
    }
  }
}

Ranking RankTeams(const SeasonStore& store) {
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
