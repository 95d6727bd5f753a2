#include "stats/form_series.h"

#include "console/screen_helpers.h"
#include "season/score.h"
#include "season/season_loader.h"

FormSeries BuildFormSeries(SeasonStore& store, int league, int team) {
  FormSeries series;
  if (league < 1 || league > kMaxLeagues || team < 1) return series;
  LoadLeagueResults(store, league);
  const int count = store.ResultCount[league];
  // Hockey folds the extra-goal mark away; in football an upper-case side names no team.
  const bool fold = store.Sport == 'H';
  auto team_of = [&](int p) {
    const char letter = static_cast<char>(store.CountedAt(league, p));
    return TeamIndex(store, league, fold ? LowerLetter(letter) : letter);
  };
  for (int p = 1; p < count; p += 4) {
    const int home = team_of(p), away = team_of(p + 1);
    if (home != team && away != team) continue;
    const int d = ScoreValue(static_cast<char>(store.CountedAt(league, p + 2))) -
                  ScoreValue(static_cast<char>(store.CountedAt(league, p + 3)));
    // A team named on both sides gets two characters, its home outcome first.
    if (home == team) series.push_back(d > 0 ? '2' : d == 0 ? '1' : '0');
    if (away == team) series.push_back(d > 0 ? '0' : d == 0 ? '1' : '2');
  }
  return series;
}
