// The season a league's dates give: the file it goes to, and what is said where the rule had
// to guess.
#include "import/season_of_dates.h"

#include <gtest/gtest.h>

#include "import/match_date.h"

namespace {

TEST(SeasonOfDates, TheFirstMatchDecidesTheSeasonAndItsFile) {
  const struct {
    const char* first;
    const char* last;
    std::string season;  // as written, "" when refused
    bool guessed;
    int longest_break = 30;
  } cases[] = {
      {"2024-08-16", "2025-05-25", "2024/25", false},  // August to May
      {"2024-08-16", "2024-12-30", "2024/25", true},   // cut in December: in progress
      {"2024-08-16", "2024-08-16", "2024/25", true},   // one round played
      {"2025-07-19", "2026-05-30", "2025/26", false},  // a July start
      {"2019-08-09", "2020-07-26", "2019/20", false},  // a season that ran into the summer
      {"2025-03-29", "2025-11-30", "2025", false},     // a calendar season
      {"2026-04-05", "2026-06-14", "2026", false},     // a calendar season in progress
      {"2025-01-04", "2025-05-25", "2025", false},     // January to May: the calendar year
      {"2024-02-10", "2025-03-01", "2024/25", true},   // a spring start that runs on
      {"2023-03-01", "2024-11-30", "", false, 110},    // two calendar seasons
      {"2023-08-11", "2025-05-25", "", false},         // two seasons
      {"2024-03-01", "2026-03-01", "", false},
  };
  for (const auto& c : cases) {
    const DatedSeason dated =
        SeasonOfDays(*ParseIsoDate(c.first), *ParseIsoDate(c.last), c.longest_break);
    const std::string what = std::string(c.first) + " to " + c.last;
    if (c.season.empty()) {
      EXPECT_NE(dated.problem, "") << what;
      continue;
    }
    EXPECT_EQ(dated.problem, "") << what;
    EXPECT_EQ(SeasonText(dated.season), c.season) << what;
    EXPECT_EQ(ParseSeason(c.season), dated.season) << what;
    EXPECT_EQ(!dated.guess.empty(), c.guessed) << what << ": " << dated.guess;
  }
  EXPECT_EQ(SeasonOfDays(*ParseIsoDate("2024-08-16"), *ParseIsoDate("2024-12-30")).guess,
            "its matches run from August to December 2024: taken as the season 2024/25 in "
            "progress; give --season 2024 if it is the calendar season");
}

TEST(SeasonOfDates, SeasonsAsUsersWriteThem) {
  const struct {
    const char* text;
    int first, last;  // last 0: refused
  } cases[] = {{"2013", 0, 2013},
               {"2012/13", 2012, 2013},
               {"2012/2013", 2012, 2013},
               {"2012-2013", 2012, 2013},
               {"99/00", 1999, 2000},
               {"12/13", 2012, 2013},
               {"2012/14", 0, 0},
               {"13", 0, 0},
               {"20x3", 0, 0}};
  for (const auto& c : cases) {
    const std::optional<SeasonYears> season = ParseSeason(c.text);
    if (c.last == 0) {
      EXPECT_FALSE(season) << c.text;
    } else {
      EXPECT_EQ(season, (SeasonYears{c.first, c.last})) << c.text;
    }
  }
}

}  // namespace
