#include "stats/form_series.h"

#include "console/screen_helpers.h"
#include "season/score.h"
#include "season/season_loader.h"

FormSeries BuildFormSeries(SeasonStore& store, int league, int team) {
  FormSeries series;
  if (league < 1 || league > kMaxLeagues || team < 1) return series;
  LoadLeagueResults(store, league);
  const int count = store.ResultCount[league];
  const auto& letters = store.TeamLetters[league];
  if (static_cast<std::size_t>(team) > letters.size()) return series;
  // A side is this team when its letter's first occurrence among the team letters is this
  // team's: one comparison per side instead of a search of the letters.
  const char letter = letters[static_cast<std::size_t>(team) - 1];
  if (TeamIndex(store, league, letter) != team) return series;
  // Hockey folds the extra-goal mark away; in football an upper-case side names no team.
  const bool fold = store.Sport == 'H';
  auto is_team = [&](int p) {
    const char ch = static_cast<char>(store.CountedAt(league, p));
    return (fold ? LowerLetter(ch) : ch) == letter;
  };
  for (int p = 1; p < count; p += 4) {
    const bool home = is_team(p), away = is_team(p + 1);
    if (!home && !away) continue;
    const int outcome = HomeOutcome(ScoreValue(static_cast<char>(store.CountedAt(league, p + 2))),
                                    ScoreValue(static_cast<char>(store.CountedAt(league, p + 3))));
    // A team named on both sides gets two characters, its home outcome first.
    if (home) series.push_back(static_cast<char>('0' + outcome));
    if (away) series.push_back(static_cast<char>('0' + 2 - outcome));
  }
  return series;
}
