// A season cut to the matches of some days: its file written again with only the match groups
// whose archive rows fall inside the range, so that records, places and form of the cut are
// counted by the program's own rules, as of those days.
#pragma once

#include <optional>
#include <string>

#include "import/match_archive.h"
#include "season/season.h"
#include "shell/match_archive_files.h"
#include "stats/season_history.h"

struct SeasonCut {
  std::string bytes;
  int kept = 0, matches = 0;  // the groups kept, of all the season counts
};

// Nothing when a league would be left without a match (its records of those days are none);
// a match of no known day is outside any range.
std::optional<SeasonCut> CutSeasonToDays(const Season& store, const MatchArchive& archive,
                                         const DateRange& range);

// The archive's seasons as of the range: a season wholly inside stays, one the range cuts is
// counted again from its cut, one without a match of those days (or without a match archive,
// whose days are not known) is left out; `left_out` counts those.
void CutArchiveToDays(const std::string& directory, SeasonArchive& archive,
                      const ClubRegister* clubs, const DateRange& range, int& left_out);
