// The one set of rules a season file must keep. The program stops at the first refusal (and
// its shell shows it in the error box); `leaguestats check` lists every refusal and, beyond them,
// what loads but is probably not meant (warnings). Each problem says where: line and column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "season/season.h"
#include "season/season_file.h"
#include "system/terminal_text.h"

enum class Severity { kRefusal, kWarning };

struct SeasonProblem {
  Severity severity = Severity::kRefusal;
  std::size_t line = 0;    // from 1; 0 when the problem is the whole file's
  std::size_t column = 0;  // from 1; 0 when it is the whole line's
  std::string box;         // a refusal's text in the error box; empty in check's listing
  std::string reason;      // English, printable ASCII only: it goes to a terminal
  std::string file;        // the file's name, when a load refused it
};

enum class ValidationMode {
  kFirstRefusal,  // the program: stop at the first refusal, no warnings
  kEveryProblem,  // check: every refusal and every warning
  // kFirstRefusal without the walk over the match groups, for a caller that walks the same
  // groups anyway (ForEachCountedGroup) and runs kFirstRefusal when that walk finds a group in
  // doubt (SeasonLoader: the records). Kept for speed: the season cycle's load
  // (BM_SeasonCycleToOverview) would otherwise walk every group twice.
  kFirstRefusalButGroups,
};

struct SeasonSummary {
  int leagues = 0, teams = 0, matches = 0;
  std::size_t refusals = 0, warnings = 0;  // all of them, listed or not
};

// Applies the rules to `file` (its lines indexed) and fills LeagueCount, TeamCount,
// TeamLetters, Names and ResultCount as the program reads them, and FirstResultLine once the
// first result lines are accepted. The refusals the program has
// always made come first, in their old order, so a file refused before keeps its message;
// the match-group rules (score characters, letters that name no team) follow.
std::vector<SeasonProblem> ValidateSeasonRules(Season& store, const SeasonFile& file,
                                               ValidationMode mode,
                                               SeasonSummary* summary = nullptr);

// "file:line:column: reason", leaving out a line or column of 0; warnings say so.
std::string FormatProblem(std::string_view file_name, const SeasonProblem& problem);

// Why a file that ReadWholeFile refused cannot be read ("Permission denied", "not a regular
// file", "larger than 64 MB", ...).
std::string ReadFailureReason(const std::string& path);
