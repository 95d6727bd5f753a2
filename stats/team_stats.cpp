#include "stats/team_stats.h"

#include <array>
#include <cstdint>

#include "season/match_groups.h"
#include "season/score.h"
#include "season/season_loader.h"

namespace {

// Per venue two words, so a match costs two additions: losses, draws and wins in 16 bits each
// (shifted by 16 x Outcome), and goals for and against in 32 bits each. A league has at most
// 657 groups, so no field overflows; the fields are cut to 8 bits at the end, and sums modulo
// 256 are the same as 8-bit sums wrapping at every addition.
struct VenueCounts {
  std::uint64_t outcomes = 0;
  std::uint64_t goals = 0;
  void Add(Outcome outcome, std::uint32_t goals_for, std::uint32_t goals_against) {
    outcomes += std::uint64_t{1} << (16 * static_cast<int>(outcome));
    goals += goals_for | std::uint64_t{goals_against} << 32;
  }
};
struct TeamCounts {
  VenueCounts home, away;
};

GroupStats Finish(const VenueCounts& c) {
  auto field = [](std::uint64_t word, int shift) {
    return static_cast<std::uint8_t>(word >> shift);
  };
  GroupStats group;
  group.Won = field(c.outcomes, 16 * static_cast<int>(Outcome::kWin));
  group.Drawn = field(c.outcomes, 16 * static_cast<int>(Outcome::kDraw));
  group.Lost = field(c.outcomes, 16 * static_cast<int>(Outcome::kLoss));
  group.GoalsFor = field(c.goals, 0);
  group.GoalsAgainst = field(c.goals, 32);
  // 8-bit counters: the sums wrap modulo 256 as every counter does.
  group.Played = static_cast<std::uint8_t>(group.Won + group.Drawn + group.Lost);
  group.Points = static_cast<std::uint8_t>(2 * group.Won + group.Drawn);
  return group;
}

}  // namespace

TeamLookup RecordsTeamLookup(const SeasonStore& store, int league) {
  TeamLookup team_of{};
  if (league < 1 || league > kMaxLeagues) return team_of;
  const auto& letters = store.TeamLetters[static_cast<std::size_t>(league)];
  for (std::size_t t = 1; t <= letters.size(); ++t) {
    const auto letter = static_cast<unsigned char>(letters[t - 1]);
    if (letter >= 65 && letter <= 122) team_of[letter] = static_cast<std::uint8_t>(t);
    if (letter >= 'a' && letter <= 'z') team_of[letter - 32] = static_cast<std::uint8_t>(t);
  }
  return team_of;
}

void ComputeTeamStats(SeasonStore& store) {
  for (auto& league : store.Stats) league.fill(TeamStats{});

  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    const TeamLookup team_of = RecordsTeamLookup(store, l);
    LoadLeagueResults(store, l);
    // Counted in a local table: a byte written into the store could alias the characters read.
    std::array<TeamCounts, kMaxTeams + 1> counts{};
    const int marker = ForEachCountedMatch(store, l, team_of, [&](const CountedMatch& m) {
      if (m.home != 0) counts[m.home].home.Add(m.home_outcome, m.home_goals, m.away_goals);
      if (m.away != 0) {
        counts[m.away].away.Add(Reversed(m.home_outcome), m.away_goals, m.home_goals);
      }
    });
    if (marker != 0) store.ResultCount[l] = static_cast<std::uint16_t>(marker - 1);
    auto& stats = store.Stats[l];
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      TeamStats& s = stats[t];
      s.Home = Finish(counts[t].home);
      s.Away = Finish(counts[t].away);
      auto sum = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + y); };
      s.Total.Won = sum(s.Home.Won, s.Away.Won);
      s.Total.Drawn = sum(s.Home.Drawn, s.Away.Drawn);
      s.Total.Lost = sum(s.Home.Lost, s.Away.Lost);
      s.Total.GoalsFor = sum(s.Home.GoalsFor, s.Away.GoalsFor);
      s.Total.GoalsAgainst = sum(s.Home.GoalsAgainst, s.Away.GoalsAgainst);
      s.Total.Played = sum(s.Home.Played, s.Away.Played);
      s.Total.Points = sum(s.Home.Points, s.Away.Points);
    }
  }
}
