// Reading a season file into the store: validation, refusing a malformed file in the error
// box. The line index and the loads of one league's results are league_results.h's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_console.h"
#include "season/league_results.h"
#include "season/season_store.h"
#include "season/season_validation.h"

// Reads "Year" + CurrentYear + ".txt" from `directory` into store.SeasonFile and fills
// LeagueCount, TeamCount, TeamLetters, Names and ResultCount; ends the program in the error
// box when the file is missing or malformed (by the rules of `mode`, never kEveryProblem).
void ValidateSeason(SeasonStore& store, TextConsole& console, const std::string& directory = ".",
                    ValidationMode mode = ValidationMode::kFirstRefusal);
// The same on bytes already read, kept as the season file's content.
void ValidateSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes,
                         ValidationMode mode = ValidationMode::kFirstRefusal);

// The k-th entry is the k-th line (from 1) that starts with "0" right after a line whose first
// character is "A".."z" (an empty line taking the first character of the nearest line above).
// Lines past the 15000th are not searched.
std::vector<std::uint16_t> FindFirstResultLines(const SeasonFile& file);

// The same rule a line at a time, for a walk over the lines that does more with them.
class FirstResultLineRule {
 public:
  // Line `text` (at least its first character) is the next line: true when it starts results.
  bool Starts(std::string_view text) {
    const unsigned char first = text.empty() ? previous_ : static_cast<unsigned char>(text[0]);
    const bool starts =
        !text.empty() && first == '0' && has_previous_ && previous_ >= 65 && previous_ <= 122;
    previous_ = first;  // an empty line passes on the one above
    has_previous_ = true;
    return starts;
  }

 private:
  unsigned char previous_ = 0;  // first character of the line before; none before line 1
  bool has_previous_ = false;
};
