// Every team's home, away and total record from its league's match groups, and the cut of
// each league's ResultCount at its end marker.
#pragma once

#include <array>
#include <cstdint>

#include "season/match_groups.h"
#include "season/score.h"
#include "season/season_store.h"

// True when every group counted named two teams with two score characters: the groups that
// validation's walk would pass without a look at the lines they come from.
bool ComputeTeamStats(SeasonStore& store);

// A match group as the records count it.
struct CountedMatch {
  int position = 0;                              // of its home letter
  std::uint8_t home = 0, away = 0;               // team numbers, 0 for a letter of no team
  std::uint32_t home_goals = 0, away_goals = 0;  // the extra goal included
  bool extra = false;                            // one letter alone in upper case
  Outcome home_outcome = Outcome::kDraw;         // by the score characters alone
};

// Team numbers by letter as the records read them: both cases, only "A".."z" (65..122), and
// of two teams with one letter the later.
TeamLookup RecordsTeamLookup(const SeasonStore& store, int league);

// Every match group of the loaded league that the records count, in file order, to
// visit(const CountedMatch&): a separator right after a match is passed over, any other group
// read as a match (a separator's characters name no team), nothing from the end marker on.
// Returns the end marker's position, 0 without one.
template <typename Visit>
int ForEachCountedMatch(const SeasonStore& store, int league, const TeamLookup& team_of,
                        Visit&& visit) {
  // A plain loop over positions rather than a range: this walk is the records' whole cost,
  // and the range's iterator kept the position in memory.
  const CountedChars chars(store, league);
  const int count = chars.count();
  bool after_match = false;
  for (int p = 1; p <= count; p += 4) {
    const MatchGroup g = chars.GroupAt(p);
    if (g.end_marker()) return g.position;
    if (g.position >= count) break;
    if (after_match && g.separator()) {
      after_match = false;
      continue;
    }
    after_match = true;
    const std::uint8_t home_score = kScoreValues[g.home_score];
    const std::uint8_t away_score = kScoreValues[g.away_score];
    // An upper-case letter alone marks a goal more for its side.
    const bool home_marked = g.home >= 'A' && g.home <= 'Z';
    const bool away_marked = g.away >= 'A' && g.away <= 'Z';
    visit(CountedMatch{g.position, team_of[g.home], team_of[g.away],
                       static_cast<std::uint32_t>(home_score + (home_marked && !away_marked)),
                       static_cast<std::uint32_t>(away_score + (away_marked && !home_marked)),
                       home_marked != away_marked, HomeOutcome(home_score, away_score)});
  }
  return 0;
}
