// The neutral form every reader turns its layout into: one league of one season as a list of
// matches with final scores, what was left out and why, and the error a reader raises for bad
// input. The season writer knows nothing of the layouts.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "season/year.h"

enum class Decided : std::uint8_t { kRegulation, kOvertime, kShootout };

struct SourceMatch {
  // Teams by their number in SourceLeague::teams: a season has a few dozen names and up to a
  // million matches, so each name is stored, converted and looked up once.
  std::uint32_t home = 0, away = 0;
  std::int16_t home_goals = 0, away_goals = 0;  // final score; a shootout counts as one goal
  Decided decided = Decided::kRegulation;
  std::int16_t minute = -1;  // kick-off in minutes of the day, -1 when the source has no time
  int day = 0;               // days since 1970-01-01
  int round = 0;             // the source's round number; 0 = none (rounds come from dates)
  int line = 0;              // where the match stands in the source, for messages
  // Kept for the match archive beside the season file: the half-time score (-1 when the
  // source has none) and where the match's odds start in SourceLeague::odds.
  std::int16_t ht_home = -1, ht_away = -1;
  std::uint32_t odds_at = 0;
};

struct SourceLeague {
  std::string file;                // as given on the command line, for messages
  std::string code;                // a well-known league code (E0, en.1), "" when none
  std::string data_name;           // the league's name from the data, "" when none
  std::string season;              // the season's label in a file of several seasons, "" otherwise
  std::vector<std::string> teams;  // UTF-8, as the source spells them
  std::vector<SourceMatch> matches;
  // Matches the source lists without a score (a season in progress): goals 0, kept for the
  // match archive only; their odds are in `odds` as a match's are.
  std::vector<SourceMatch> fixtures;
  std::vector<std::string> left_out;  // one note per reason, "5 matches without a round: ..."
  // The source's odds columns by their codes (B365H, PSCH, ...) and, per match, one value per
  // column (NaN where a field was empty): the match archive keeps them.
  std::vector<std::string> odds_columns;
  std::vector<double> odds;

  const std::string& Home(const SourceMatch& m) const { return teams[m.home]; }
  const std::string& Away(const SourceMatch& m) const { return teams[m.away]; }
};

// Numbers a league's teams by the bytes the source spells them with, so each distinct name
// is converted once, however many matches it plays.
class TeamNumbers {
 public:
  // The number of the team `raw` names in `teams`, added as `to_utf8(raw)` when new.
  template <class ToUtf8>
  std::uint32_t Of(std::string_view raw, std::vector<std::string>& teams, ToUtf8&& to_utf8) {
    if (const auto it = by_raw_.find(raw); it != by_raw_.end()) return it->second;
    const auto number = static_cast<std::uint32_t>(teams.size());
    teams.push_back(to_utf8(raw));
    by_raw_.emplace(std::string(raw), number);
    return number;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> by_raw_;
};

// No league plays this many matches in a season (a season file's league holds 657; a larger
// one is split by its conferences), so a source league of more is refused as it is read,
// before a hostile file fills the memory.
inline constexpr std::size_t kMaxSourceMatches = 5000;
// A season file's year runs from 1900 to 2155: a file of more seasons cannot be written.
inline constexpr std::size_t kMaxSourceSeasons = Year::kLast - Year::kFirst + 1;

inline std::string TooManyMatches() {
  return "more than " + std::to_string(kMaxSourceMatches) +
         " matches in one league, more than any league plays in a season; give each league and "
         "season its own file";
}

// The league's file, with its season when the file holds several: "NOR.csv (2012)".
inline std::string SourceLabel(const SourceLeague& league) {
  return league.season.empty() ? league.file : league.file + " (" + league.season + ")";
}

// "1 match", "3 matches".
inline std::string CountOf(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Bad input: `file:line: reason`, or `file: reason` when line is 0.
class ImportError : public std::runtime_error {
 public:
  ImportError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error("import error"),
        message_(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason) {}
  const char* what() const noexcept override { return message_.c_str(); }
  // The whole message: what() ends at the first NUL byte, which a source's bytes may hold.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};
