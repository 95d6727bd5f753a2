/*
 * Turns an archive of seasons into the plain season, league and match records that forecasting
 * reads. Archive order is kept throughout, and each match passes through the score reduction
 * before it is stored. Team numbers shift from one-based to zero-based on the way, so they index
 * the league's key and name lists directly.
 */
#include "stats/odds_matches.h"

#include <algorithm>

#include "text/cp437.h"

void RegulationScore(const SeasonMatch& match, int& home_goals, int& away_goals) {
  home_goals = match.home_goals;
  away_goals = match.away_goals;
  if (!match.extra) return;
  switch (match.home_outcome) {
    case Outcome::kDraw:  // the usual case: equal characters, the winner one goal more
      // Taking the smaller count levels the score whichever side won: 3:2 becomes 2:2.
      home_goals = away_goals = std::min(home_goals, away_goals);
      break;
    // A mark on a match its characters already decide: either side may hold the goal; it is
    // taken from the winner when the winner stays the winner.
    case Outcome::kWin:
    case Outcome::kLoss: {
      const bool home_won = match.home_outcome == Outcome::kWin;
      int& winner = home_won ? home_goals : away_goals;
      int& loser = home_won ? away_goals : home_goals;
      // With home marked as winner, 4:2 becomes 3:2, but 3:2 would become level, so the loser
      // gives up the goal instead: 3:1.
      if (winner - 1 > loser) {
        --winner;
      } else {
        --loser;
      }
      break;
    }
  }
  // A loser on 0 drops to -1 above, so 1:0 with a marked winner ends as 1:0 again.
  home_goals = std::max(home_goals, 0);
  away_goals = std::max(away_goals, 0);
}

std::vector<OddsSeason> OddsSeasonsOf(const SeasonArchive& archive) {
  std::vector<OddsSeason> seasons;
  for (const ArchivedSeason& archived : archive.seasons) {
    OddsSeason& season = seasons.emplace_back();
    season.year = archived.year;
    for (const SeasonLeague& archived_league : archived.leagues) {
      OddsLeague& league = season.leagues.emplace_back();
      league.name = GlyphsAsUtf8(archived_league.name);
      for (const SeasonTeam& team : archived_league.teams) {
        league.keys.push_back(team.key.empty() ? team.name.entry : team.key);
        const ArchiveTeam* known = TeamOfKey(archive, league.keys.back());
        league.names.push_back(known != nullptr ? known->name : GlyphsAsUtf8(team.name.entry));
      }
      const int teams = static_cast<int>(archived_league.teams.size());
      for (const SeasonMatch& m : archived_league.matches) {
        // Skipped before anything is appended, since a number outside 1 to `teams` would index
        // past the team lists.
        if (m.home < 1 || m.away < 1 || m.home > teams || m.away > teams) continue;
        OddsMatch& match = league.matches.emplace_back();
        match.home = m.home - 1;
        match.away = m.away - 1;
        const std::string& prefix = m.round;
        const bool numbered = prefix.size() == 2 && prefix[0] >= '0' && prefix[0] <= '9' &&
                              prefix[1] >= '0' && prefix[1] <= '9';
        match.round = numbered ? (prefix[0] - '0') * 10 + (prefix[1] - '0') : -1;
        RegulationScore(m, match.home_goals, match.away_goals);
        // Needs the recorded score as well as the reduced one: 3:2 cut to 2:2 gives 1, while a
        // score recorded level names no winner and leaves 0.
        if (m.extra && match.home_goals == match.away_goals && m.home_goals != m.away_goals) {
          match.extra_winner = m.home_goals > m.away_goals ? 1 : 2;
        }
      }
    }
  }
  return seasons;
}
