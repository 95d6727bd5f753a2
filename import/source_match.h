// The neutral form every reader turns its layout into: one league of one season as a list of
// matches with final scores, what was left out and why, and the error a reader raises for bad
// input. The season writer knows nothing of the layouts.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

enum class Decided { kRegulation, kOvertime, kShootout };

struct SourceMatch {
  std::string home, away;              // UTF-8, as the source spells them
  int home_goals = 0, away_goals = 0;  // final score; a shootout counts as one goal
  Decided decided = Decided::kRegulation;
  int day = 0;      // days since 1970-01-01
  int minute = -1;  // kick-off in minutes of the day, -1 when the source has no time
  int round = 0;    // the source's round number; 0 = none (rounds are calendar weeks then)
  int line = 0;     // where the match stands in the source, for messages
};

struct SourceLeague {
  std::string file;       // as given on the command line, for messages
  std::string code;       // a well-known league code (E0, en.1), "" when none
  std::string data_name;  // the league's name from the data, "" when none
  std::string season;     // the season's label in a file of several seasons, "" otherwise
  std::vector<SourceMatch> matches;
  std::vector<std::string> left_out;  // one note per reason, "5 matches without a round: ..."
};

// The league's file, with its season when the file holds several: "NOR.csv (2012)".
inline std::string SourceLabel(const SourceLeague& league) {
  return league.season.empty() ? league.file : league.file + " (" + league.season + ")";
}

// Bad input: `file:line: reason`, or `file: reason` when line is 0.
class ImportError : public std::runtime_error {
 public:
  ImportError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                           reason) {}
};
