// What `leaguestats check --fix` mends in a season file, because it needs no guess: line ends
// to CR LF, UTF-8 text to code page 437, a UTF-8 byte order mark, blank lines at the end.
// Everything else stays byte for byte, the bytes after an end-of-file byte 26 included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct MendedSeason {
  std::string bytes;
  std::vector<std::string> changes;  // what was changed, for the user
  std::vector<std::string> left;     // what looked mendable but was left as it was, and why
};

MendedSeason MendSeasonText(std::string_view bytes);
