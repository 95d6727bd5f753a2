// What a season file already on disk is to the season about to be written: the same, an
// earlier state of it (every match still there with the same result: a season in progress,
// updated without being asked), the same season with other results (a correction or a hand
// edit: replaced only when asked), or another season (never replaced).
#pragma once

#include <string>

#include "stats/club_register.h"

enum class OnDisk { kSame, kGrown, kChanged, kOtherSeason, kUnreadable };

struct DiskComparison {
  OnDisk kind = OnDisk::kSame;
  int old_matches = 0, new_matches = 0;
  std::string detail;  // UTF-8: what differs, for the message
};

// `year` is the file's. Both are whole season files' bytes; the new ones load.
DiskComparison CompareWithDisk(const std::string& old_bytes, const std::string& new_bytes, int year,
                               const ClubRegister& clubs);
