// A season's match archive as the commands read it: the Year<yyyy>.matches.csv beside the
// season file, when there is one, checked row by row against the season's own match rows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/match_archive.h"
#include "shell/command_line.h"
#include "shell/output_writer.h"
#include "stats/match_rows.h"
#include "stats/season_history.h"

// The odds codes of the archive beside the season of `year`, read from its header alone (none
// when there is no archive or it cannot be used); `present` as for ArchiveBeside.
std::vector<std::string> ArchiveOddsCodes(const std::string& directory, int year, bool& present);

// The keys the archive's rows are checked against.
std::vector<CountedKey> CountedKeysOf(const std::vector<MatchRow>& rows);

// The archive of the season of `year` in `directory`, its rows that fit `rows`; an empty one
// when there is no file. What was left out, and why, goes into `notes` (for stderr).
// `present` (may be null) tells whether there was a file at all.
MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<MatchRow>& rows, std::vector<std::string>& notes,
                           bool* present = nullptr);
// The same, checked against keys (a season of the cross-season archive gives them). With
// `only_listed`, the keys are the only matches wanted (sorted by league and order): the
// others are passed over unread.
MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<CountedKey>& keys, std::vector<std::string>& notes,
                           bool* present = nullptr, bool only_listed = false);

// --from DATE and --to DATE: the days of matches a command keeps (days since 1970-01-01).
struct DateRange {
  std::optional<int> from, to;
};
// Adds both options to a command; a date is yyyy-mm-dd (or as results files write it).
void AddDateRangeOptions(CLI::App& command, DateRange& range);
// One such option of the table's, `name`, into `day`.
CLI::Option* AddDateOption(CLI::App& command, const std::string& name, std::optional<int>& day);

// The archive's columns after a table's own (CSV and JSON): date, time, matchday, the
// half-time score, then the odds under their codes (JSON: an object "odds").
void AddArchiveColumns(Table& table, const std::vector<std::string>& odds);
// The odds codes of `archive` not yet in `odds`, added at its end.
void AddOddsCodes(std::vector<std::string>& odds, const MatchArchive& archive);
// Where each code of `odds` stands in `archive`.
std::vector<std::optional<std::size_t>> OddsColumnsIn(const MatchArchive& archive,
                                                      const std::vector<std::string>& odds);
// The cells of those columns for the archive's row `a` (null: every one empty).
void AddArchiveCells(Row& row, const MatchArchive& archive, const ArchiveRow* a,
                     const std::vector<std::optional<std::size_t>>& odds_columns);

// The archive rows of a list of meetings (h2h): each season's archive read for those matches
// alone. `row_of` runs parallel to the meetings, null where there is none.
struct MeetingArchives {
  std::map<int, MatchArchive> of_year;
  std::vector<const ArchiveRow*> row_of;
  std::vector<const MatchArchive*> archive_of;
  std::vector<std::string> odds;  // every code of those archives
  bool any = false;               // a season of the meetings has an archive
};
MeetingArchives ArchivesOfMeetings(const std::string& directory,
                                   const std::vector<Meeting>& meetings,
                                   std::vector<std::string>& notes);
// Whether a match of this archive row is inside the range; with either end given, a match of
// no known day is not.
bool InDateRange(const ArchiveRow* row, const DateRange& range);
