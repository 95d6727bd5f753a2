// The overall ranking of the teams of all leagues: one key per ranked team, sorted.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "season/season.h"

// Rounded points percentage, Played, goal difference + 128 (held to 0..255), GoalsFor, league,
// team: compared as unsigned bytes from the first, so std::array's ordering is the ranking's.
using RankingKey = std::array<std::uint8_t, 6>;
// The team a key ranks.
constexpr int KeyLeague(const RankingKey& key) {
  return key[4];
}
constexpr int KeyTeam(const RankingKey& key) {
  return key[5];
}

// Every team of a season fits; slot 0 is unused so that 16-bit indexes never go below 0.
inline constexpr int kMaxRankedTeams = kMaxLeagues * kMaxTeams;
using RankingKeyTable = std::array<RankingKey, kMaxRankedTeams + 1>;

// A team with both home and away matches gets a key; others are not ranked.
bool IsRankedTeam(const TeamStats& stats);
RankingKey MakeRankingKey(const GroupStats& total, int league, int team);

// Sorts keys[first..last] ascending in place (last held to the span's end).
void SortRankingKeys(std::span<RankingKey> keys, std::uint16_t first, std::uint16_t last);

// The ranked teams' keys in keys[1..count], ascending: the best team is keys[count].
struct Ranking {
  RankingKeyTable keys{};
  int count = 0;
  // Position k from 1 (the best) to count.
  const RankingKey& at(int k) const { return keys[static_cast<std::size_t>(count - k + 1)]; }
};
Ranking RankTeams(const Season& store);
