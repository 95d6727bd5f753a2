// Matchdays from fixtures alone, for sources that date their matches but do not number their
// rounds: every club plays once per matchday, and a match moved in time keeps its matchday
// (the one where both its clubs have a gap), not the date it was played on.
#pragma once

#include <vector>

struct DatedFixture {
  int home = 0, away = 0;  // team numbers, from 1
  int day = 0;             // days since 1970-01-01
  int minute = -1;         // kick-off, -1 when not known
};

// The matchday of each fixture (from 1, in the order of the calendar), or nothing when the
// fixtures are no round robin (a pair meets twice at the same ground, as in a league split in
// groups after some rounds, or in hockey): their rounds are then no matchdays to infer.
std::vector<int> InferMatchdays(const std::vector<DatedFixture>& fixtures, int teams);
