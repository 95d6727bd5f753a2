// What a season file already on disk is to the season about to be written: the same, an
// earlier state of it (every match still there with the same result: a season in progress,
// updated without being asked), the same season with other results (a correction or a hand
// edit: replaced only when asked), or another season (never replaced). Leagues of the file
// that the import does not bring are kept.
#pragma once

#include <string>
#include <vector>

#include "stats/club_register.h"

enum class OnDisk { kSame, kGrown, kChanged, kOtherSeason, kUnreadable };

struct DiskComparison {
  OnDisk kind = OnDisk::kSame;
  int old_matches = 0, new_matches = 0;
  std::string detail;  // UTF-8: what differs, for the message
  // What to write: the file's leagues in its order, each one the import brings in its new
  // state, the others kept as they are, then the import's other leagues; "" when the new
  // season is written as it is (the file does not load).
  std::string bytes;
  std::vector<int> leagues;  // of `bytes`: n > 0 the new season's league n, -l the file's l
  std::vector<std::string> kept, added;  // UTF-8 league names, for the message
};

// `year` is the file's. Both are whole season files' bytes; the new ones load.
DiskComparison CompareWithDisk(const std::string& old_bytes, const std::string& new_bytes, int year,
                               const ClubRegister& clubs);

// The match archive of the bytes CompareWithDisk gave, from the file's archive (may be empty)
// and the new season's: each league's rows from where its league came, odds columns of both.
std::string MergeArchives(const std::string& old_archive, const std::string& new_archive,
                          const std::vector<int>& leagues);
