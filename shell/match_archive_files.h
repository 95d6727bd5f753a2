// A season's match archive as the commands read it: the Year<yyyy>.matches.csv beside the
// season file, when there is one, checked row by row against the season's own match rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/match_archive.h"
#include "shell/command_line.h"
#include "stats/match_rows.h"

// The keys the archive's rows are checked against.
std::vector<CountedKey> CountedKeysOf(const std::vector<MatchRow>& rows);

// The archive of the season of `year` in `directory`, its rows that fit `rows`; an empty one
// when there is no file. What was left out, and why, goes into `notes` (for stderr).
// `present` (may be null) tells whether there was a file at all.
MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<MatchRow>& rows, std::vector<std::string>& notes,
                           bool* present = nullptr);
// The same, checked against keys (a season of the cross-season archive gives them).
MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<CountedKey>& keys, std::vector<std::string>& notes,
                           bool* present = nullptr);

// --from DATE and --to DATE: the days of matches a command keeps (days since 1970-01-01).
struct DateRange {
  std::optional<int> from, to;
};
// Adds both options to a command; a date is yyyy-mm-dd (or as results files write it).
void AddDateRangeOptions(CLI::App& command, DateRange& range);
