#include "stats/form_series.h"

#include "season/match_groups.h"
#include "season/score.h"

LeagueFormSeries BuildLeagueFormSeries(const Season& store, int league) {
  LeagueFormSeries series;
  BuildLeagueFormSeries(store, league, series);
  return series;
}

void BuildLeagueFormSeries(const Season& store, int league, LeagueFormSeries& series) {
  for (FormSeries& one : series) one.clear();
  if (league < 1 || league > kMaxLeagues) return;
  // Hockey folds the extra-goal mark away; in football an upper-case side names no team. A
  // side names the first team with its letter only, so a letter named twice serves one team.
  const TeamLookup team_of =
      MakeTeamLookup(store, league, store.Sport == 'H' ? LetterRule::kFolded : LetterRule::kExact);
  const LeagueGroups groups(store, league);
  for (const MatchGroup g : groups.Forward(1, groups.count() - 1)) {
    const int home = team_of[g.home], away = team_of[g.away];
    if (home == 0 && away == 0) continue;
    const Outcome outcome = HomeOutcome(kScoreValues[g.home_score], kScoreValues[g.away_score]);
    // A team named on both sides gets two characters, its home outcome first.
    if (home != 0) series[static_cast<std::size_t>(home)].push_back(OutcomeDigit(outcome));
    if (away != 0) {
      series[static_cast<std::size_t>(away)].push_back(OutcomeDigit(Reversed(outcome)));
    }
  }
}
