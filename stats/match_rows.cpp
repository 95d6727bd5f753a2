/*
 * Turns the counted matches of a loaded season into plain rows, league by league in file order.
 * LeagueMatchRows first collects where each result line starts, then finds each match's line by
 * its position to give the row its prefix. Both walks must number the characters alike, or rows
 * get the wrong round.
 */
#include "stats/match_rows.h"

#include <algorithm>
#include <string_view>

#include "season/league_results.h"
#include "season/season_format.h"
#include "season/team_letter.h"

namespace {

// Builds the year digit by digit; one character other than 0 to 9 makes it 0, as an empty text
// does.
int YearOf(const Season& store) {
  int year = 0;
  for (char ch : store.CurrentYear.view()) {
    if (ch < '0' || ch > '9') return 0;
    year = year * 10 + (ch - '0');
  }
  return year;
}

}  // namespace

std::vector<RoundStart> RoundStarts(const Season& store, int league) {
  std::vector<RoundStart> starts;
  ForEachRoundStart(store, league, [&](int position, std::string_view prefix) {
    starts.push_back({position, std::string(prefix)});
  });
  return starts;
}

std::string RoundAt(const std::vector<RoundStart>& starts, int position) {
  // Finds the first start past the position and steps back one, which needs ascending starts: with
  // starts at 1 and 37, position 36 gives the first and 37 the second.
  const auto line =
      std::upper_bound(starts.begin(), starts.end(), position,
                       [](int p, const RoundStart& start) { return p < start.position; });
  return line != starts.begin() ? std::prev(line)->prefix : std::string();
}

std::vector<MatchRow> LeagueMatchRows(const Season& store, int league) {
  std::vector<MatchRow> rows;
  if (league < 1 || league > store.LeagueCount || league > kMaxLeagues) return rows;
  const std::vector<RoundStart> starts = RoundStarts(store, league);
  const int year = YearOf(store);
  const CountedChars chars(store, league);
  ForEachCountedMatch(store, league, MakeTeamLookup(store, league, LetterRule::kRecords),
                      [&](const CountedMatch& m) {
                        if (m.home == 0 && m.away == 0)
                          return;  // a second separator: the records count no team
                        MatchRow& row = rows.emplace_back();
                        row.year = year;
                        row.league = league;
                        row.round = RoundAt(starts, m.position);
                        // The new row is already in the list, so the first gets 1 and skipped
                        // groups leave no gap.
                        row.order = static_cast<int>(rows.size());
                        row.home = m.home;
                        row.away = m.away;
                        row.home_goals = static_cast<int>(m.home_goals);
                        row.away_goals = static_cast<int>(m.away_goals);
                        // The third and fourth characters of a group hold its score as written.
                        row.home_score = kScoreValues[chars[m.position + 2]];
                        row.away_score = kScoreValues[chars[m.position + 3]];
                        row.extra = m.extra;
                        row.home_outcome = m.home_outcome;
                      });
  return rows;
}

std::vector<MatchRow> SeasonMatchRows(const Season& store) {
  std::vector<MatchRow> rows;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    std::vector<MatchRow> league = LeagueMatchRows(store, l);
    rows.insert(rows.end(), league.begin(), league.end());
  }
  return rows;
}
