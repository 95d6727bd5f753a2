// Which season a league's matches are: a season that starts in July to December of Y is
// Y/Y+1, one that starts in January to June and ends in the same year is the calendar season
// Y, and a season's file is Year<its last year>.txt, whether it is finished or in progress.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// 2024/25 (first 2024, last 2025) or the calendar season 2025 (first 0, last 2025).
struct SeasonYears {
  int first = 0, last = 0;
  bool operator==(const SeasonYears&) const = default;
};

// A season as users and files write it: "2013", "2012/13", "2012/2013", "2012-2013", "12/13".
std::optional<SeasonYears> ParseSeason(std::string_view text);
// "2024/25" or "2025".
std::string SeasonText(const SeasonYears& season);
// One of the two may leave its first year open (a bare "2013" asked for the season 2012/13).
bool SameSeason(const SeasonYears& asked, const SeasonYears& label);

struct DatedSeason {
  SeasonYears season;
  std::string guess;    // why this season was taken where the rule had to guess; "" when sure
  std::string problem;  // the matches span more than one season; "" when they do not
};

// The season of matches played from `first_day` to `last_day` (days since 1970-01-01), with
// at most `longest_break` days between two match days.
DatedSeason SeasonOfDays(int first_day, int last_day, int longest_break = 0);
