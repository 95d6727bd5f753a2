// What `leaguestats check --fix` mends in a season file, because it needs no guess: line ends
// to CR LF, UTF-8 text to code page 437, a UTF-8 byte order mark, blanks at the end of a line,
// a tab after a team letter, "----" or "====" for a separator, blank lines at the start, at the
// end or more than one in a row, a missing final line end.
// Everything else stays byte for byte, the bytes after an end-of-file byte 26 included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the line that starts at `from` ends: its CR or LF, or text.size().
std::size_t FindLineEnd(std::string_view text, std::size_t from);

struct MendedSeason {
  std::string bytes;
  std::vector<std::string> changes;  // what was changed, for the user
  std::vector<std::string> left;     // what looked mendable but was left as it was, and why
};

MendedSeason MendSeasonText(std::string_view bytes);

// Whether --fix turns this line from UTF-8 into code page 437; else `missing` is the first
// character code page 437 lacks, or 0 when the line holds bytes that are no UTF-8.
bool Utf8LineMends(std::string_view line, char32_t& missing);

// The slips --fix mends a line at a time, which check names where they are: one mend for both,
// so they see the same lines.
struct LineMend {
  bool tab = false;        // "b<TAB>Blitz": the tab where a team line has its space
  std::size_t kept = 0;    // the line's length before its blanks at the end went
  std::size_t blanks = 0;  // blanks cut from the end; the letter and its space always stay
  bool separator = false;  // "----" or "====" (three or more) typed for the separator line
};

// Mends a file's lines in order: whether a tab after a letter is a team line's depends on the
// lines before it (a league's name and team lines come before its results).
class LineMender {
 public:
  LineMend Mend(std::string& line);

 private:
  bool team_lines_ = true;
};
