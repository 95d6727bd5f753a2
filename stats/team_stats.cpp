#include "stats/team_stats.h"

#include <array>
#include <cstdint>

#include "season/score.h"
#include "season/season_loader.h"

namespace {

void AddOutcome(GroupStats& group, int outcome) {  // 2 win, 1 draw, 0 loss
  if (outcome == 2) ++group.Won;
  if (outcome == 1) ++group.Drawn;
  if (outcome == 0) ++group.Lost;
}

void Finish(GroupStats& group) {
  // 8-bit counters: the sums wrap modulo 256 as every counter does.
  group.Played = static_cast<std::uint8_t>(group.Won + group.Drawn + group.Lost);
  group.Points = static_cast<std::uint8_t>(2 * group.Won + group.Drawn);
}

}  // namespace

void ComputeTeamStats(SeasonStore& store) {
  for (auto& league : store.Stats) league.fill(TeamStats{});

  std::array<std::uint8_t, 256> score{};
  for (int c = 0; c < 256; ++c) score[c] = ScoreValue(static_cast<char>(c));

  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    // Team number by letter, both cases; only "A".."z" (65..122) can name a team.
    std::array<std::uint8_t, 256> team_of{};
    for (std::size_t t = 1; t <= store.TeamLetters[l].size(); ++t) {
      const auto letter = static_cast<unsigned char>(store.TeamLetters[l][t - 1]);
      if (letter >= 65 && letter <= 122) team_of[letter] = static_cast<std::uint8_t>(t);
      if (letter >= 'a' && letter <= 'z') team_of[letter - 32] = static_cast<std::uint8_t>(t);
    }
    LoadLeagueResults(store, l);
    const int count = store.ResultCount[l];
    auto at = [&](int p) -> unsigned char { return store.CountedAt(l, p); };
    auto& stats = store.Stats[l];
    int p = 1;
    for (;;) {
      if (p <= count && at(p) == '.') {
        store.ResultCount[l] = static_cast<std::uint16_t>(p - 1);
        break;
      }
      if (p >= count) break;
      const unsigned char h = at(p), a = at(p + 1);
      const std::uint8_t hs = score[at(p + 2)], as = score[at(p + 3)];
      const int home_outcome = HomeOutcome(hs, as);
      const std::uint8_t H = team_of[h], A = team_of[a];
      const bool home_marked = h >= 'A' && h <= 'Z';
      const bool away_marked = a >= 'A' && a <= 'Z';
      // Goals wrap modulo 256 like every counter.
      if (H != 0) {
        GroupStats& g = stats[H].Home;
        AddOutcome(g, home_outcome);
        g.GoalsFor = static_cast<std::uint8_t>(g.GoalsFor + hs + (home_marked && !away_marked));
        g.GoalsAgainst =
            static_cast<std::uint8_t>(g.GoalsAgainst + as + (away_marked && !home_marked));
      }
      if (A != 0) {
        GroupStats& g = stats[A].Away;
        AddOutcome(g, 2 - home_outcome);
        g.GoalsFor = static_cast<std::uint8_t>(g.GoalsFor + as + (away_marked && !home_marked));
        g.GoalsAgainst =
            static_cast<std::uint8_t>(g.GoalsAgainst + hs + (home_marked && !away_marked));
      }
      p += 4;
      if (p <= count && at(p) == 0xC4) p += 4;
    }
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      TeamStats& s = stats[t];
      Finish(s.Home);
      Finish(s.Away);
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
