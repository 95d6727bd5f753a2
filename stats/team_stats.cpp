#include "stats/team_stats.h"

#include <array>
#include <cstdint>

#include "season/match_groups.h"
#include "season/score.h"

namespace {

// Per venue one word, so a match costs one addition: wins, draws and losses in 10 bits each,
// goals against in 18 and goals for in the top 16. A league has at most 658 groups, and a side
// at most 256 goals (255 for a character that is no score, and a mark), so no field carries
// into the next (goals for may overflow off the top); the fields are cut to 8 bits at the end,
// and sums modulo 256 are the same as 8-bit sums wrapping at every addition.
constexpr int kWonShift = 0, kDrawnShift = 10, kLostShift = 20, kAgainstShift = 30, kForShift = 48;
constexpr std::array<std::uint64_t, 3> kOutcomeUnit = {
    std::uint64_t{1} << kLostShift, std::uint64_t{1} << kDrawnShift, std::uint64_t{1} << kWonShift};
static_assert(static_cast<int>(Outcome::kLoss) == 0 && static_cast<int>(Outcome::kDraw) == 1 &&
              static_cast<int>(Outcome::kWin) == 2);

std::uint64_t MatchCounts(Outcome outcome, std::uint64_t goals_for, std::uint64_t goals_against) {
  return kOutcomeUnit[static_cast<std::size_t>(outcome)] | goals_for << kForShift |
         goals_against << kAgainstShift;
}
struct TeamCounts {
  std::uint64_t home = 0, away = 0;
};

GroupStats Finish(std::uint64_t c) {
  auto field = [c](int shift) { return static_cast<std::uint8_t>(c >> shift); };
  GroupStats group;
  group.Won = field(kWonShift);
  group.Drawn = field(kDrawnShift);
  group.Lost = field(kLostShift);
  group.GoalsFor = field(kForShift);
  group.GoalsAgainst = field(kAgainstShift);
  // 8-bit counters: the sums wrap modulo 256 as every counter does.
  group.Played = static_cast<std::uint8_t>(group.Won + group.Drawn + group.Lost);
  group.Points = static_cast<std::uint8_t>(2 * group.Won + group.Drawn);
  return group;
}

}  // namespace

bool ComputeTeamStats(Season& store) {
  store.Stats = {};
  bool sound = true;
  // Goals of a score character read at most 36 (35 and the mark); one that is no score reads
  // 255 or 256.
  constexpr std::uint32_t kNoScoreBits = 0x180;

  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    const TeamLookup team_of = MakeTeamLookup(store, l, LetterRule::kRecords);
    // Counted in a local table: a byte written into the store could alias the characters read.
    std::array<TeamCounts, kMaxTeams + 1> counts{};
    std::uint32_t goal_bits = 0;
    const int marker = ForEachCountedMatch(store, l, team_of, [&](const CountedMatch& m) {
      // A side that names no team counts into slot 0, which no team reads.
      counts[m.home].home += MatchCounts(m.home_outcome, m.home_goals, m.away_goals);
      counts[m.away].away += MatchCounts(Reversed(m.home_outcome), m.away_goals, m.home_goals);
      goal_bits |= m.home_goals | m.away_goals;
    });
    // A side that named no team counted a win, draw or loss into slot 0 (at most 658 of them:
    // the fields below the goals never carry).
    constexpr std::uint64_t kOutcomeFields = (std::uint64_t{1} << kAgainstShift) - 1;
    sound = sound && ((counts[0].home | counts[0].away) & kOutcomeFields) == 0 &&
            (goal_bits & kNoScoreBits) == 0;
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
  return sound;
}
