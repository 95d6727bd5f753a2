/*
 * Builds a league table in one pass over the match rows. StandingsOfRows seeds a row per team, has
 * Count add each chosen match to the home side, the away side or both, then gives the sums to
 * RulePositions and sorts by the positions that come back. ComputeStandings feeds it from a loaded
 * season, and RoundCount counts rounds by the same comparison of neighbours. Teams are numbered
 * from 1, so names keep an empty slot 0 while team t sits at table[t - 1] until the sort.
 */
#include "stats/standings.h"

#include <algorithm>
#include <iterator>

#include "stats/season_history.h"

namespace {

// The column each result is counted in, in RuleResult's order.
constexpr int StandingRow::*kCountedIn[] = {&StandingRow::won, &StandingRow::drawn,
                                            &StandingRow::lost, &StandingRow::overtime_lost};
static_assert(std::size(kCountedIn) == static_cast<std::size_t>(RuleResult::kOvertimeLoss) + 1);

void Count(StandingRow& side, const PointsRule& rule, const MatchRow& m, bool home) {
  const int scored = home ? m.home_goals : m.away_goals;
  const int conceded = home ? m.away_goals : m.home_goals;
  side.played += 1;
  side.goals_for += scored;
  side.goals_against += conceded;
  // The row keeps the outcome from the home side's view, so the away side needs it reversed, just
  // as its goals are swapped above.
  const RuleResult result =
      ResultFor(rule, home ? m.home_outcome : Reversed(m.home_outcome), m.extra, scored, conceded);
  side.points += PointsFor(rule, result);
  ++(side.*kCountedIn[static_cast<std::size_t>(result)]);
}

}  // namespace

int RoundCount(const std::vector<MatchRow>& rows) {
  int rounds = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Compares neighbours only: prefixes 1, 1, 2, 1 make three rounds.
    if (i == 0 || rows[i].round != rows[i - 1].round) ++rounds;
  }
  return rounds;
}

std::vector<StandingRow> StandingsOfRows(const std::vector<MatchRow>& rows,
                                         const std::vector<std::string>& names,
                                         const StandingsChoice& choice) {
  const int teams = names.empty() ? 0 : static_cast<int>(names.size()) - 1;
  std::vector<StandingRow> table(static_cast<std::size_t>(teams));
  for (int t = 1; t <= teams; ++t) table[static_cast<std::size_t>(t - 1)].team = t;
  int round = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MatchRow& m = rows[i];
    if (i == 0 || m.round != rows[i - 1].round) ++round;
    // Stopping here relies on file order: with a limit of 2, the first match of round 3 ends the
    // count.
    if (choice.rounds > 0 && round > choice.rounds) break;
    // A side whose number names no team is skipped, while its opponent still gets the match.
    if (choice.venue != Venue::kAway && m.home >= 1 && m.home <= teams) {
      Count(table[static_cast<std::size_t>(m.home - 1)], choice.rule, m, true);
    }
    if (choice.venue != Venue::kHome && m.away >= 1 && m.away <= teams) {
      Count(table[static_cast<std::size_t>(m.away - 1)], choice.rule, m, false);
    }
  }
  std::vector<RuleStanding> weighed;
  for (const StandingRow& row : table) {
    weighed.push_back({row.points, long{row.goals_for} - row.goals_against, row.goals_for,
                       ClubNameOf(names[static_cast<std::size_t>(row.team)]).entry});
  }
  const std::vector<int> positions = RulePositions(weighed);
  for (std::size_t i = 0; i < table.size(); ++i) table[i].position = positions[i];
  std::sort(table.begin(), table.end(),
            [](const StandingRow& a, const StandingRow& b) { return a.position < b.position; });
  return table;
}

std::vector<StandingRow> ComputeStandings(const Season& store, int league,
                                          const StandingsChoice& choice) {
  // Must come first: LeagueTeamNames indexes the season's arrays by league without a check of its
  // own.
  if (league < 1 || league > store.LeagueCount || league > kMaxLeagues) return {};
  return StandingsOfRows(LeagueMatchRows(store, league), LeagueTeamNames(store, league), choice);
}

std::vector<std::string> LeagueTeamNames(const Season& store, int league) {
  std::vector<std::string> names(1);
  for (int t = 1; t <= store.TeamCount[league] && t <= kMaxTeams; ++t) {
    names.emplace_back(store.Names[league][t].view());
  }
  return names;
}
