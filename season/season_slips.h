// What `leaguestats check` lists for a file: first the everyday slips of a hand-written season
// (LF line ends, a tab after a team letter, a missing blank line, blanks at the end of a line,
// a colon in a score, "----" for a separator, a blank line before the results), each once where
// it happened, then the rules' findings of the file read as if those slips were mended, so that
// nothing is listed that only follows from a slip. Whether the file is refused is decided by
// the program's own rules on the bytes as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "season/season_validation.h"

struct CheckListing {
  std::string other;  // "looks like ...; use ...", when the file is plainly no season file
  std::vector<SeasonProblem> problems;
  // leagues, teams and matches as the program reads the file; refusals and warnings as listed,
  // those past the cap included.
  SeasonSummary summary;
  bool refused = false;  // exactly when the program refuses the bytes
};

CheckListing ListSeasonProblems(std::string_view bytes);

// For a file the program refuses and that plainly is something else (a results CSV, JSON,
// HTML, binary data): what it looks like and the command that reads it; "" otherwise.
std::string OtherFileKind(std::string_view bytes);

// The column (from 1) an editor shows for the byte at `byte_column` (from 1) of a line: a
// well-formed UTF-8 sequence is one character. Bytes past the line count one each.
std::size_t EditorColumn(std::string_view line, std::size_t byte_column);
