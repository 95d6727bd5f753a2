/*
 * Checks how season years are gathered from file names, how stepping moves between them, and how a
 * team's short name is cut. FindSeasons takes a directory or a list of names and gives a
 * SeasonChoice: an ascending list with one byte per season, and the chosen year as text.
 * SwitchSeason then changes that year in place, wrapping at both ends of the list. Twenty seasons
 * at most are kept, chosen around the year asked for, or the latest ones if none is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "season/season_discovery.h"
#include "season/team_short_name.h"
#include "support/temp_dir.h"

namespace {

// A season is stored as its year minus 1900, so 2003 is 103. The cast through unsigned char
// matters from 2028 on: where char is signed, code 130 for 2030 would otherwise come out negative.
std::vector<int> Codes(const SeasonChoice& store) {
  std::vector<int> codes;
  for (char c : store.list.view()) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

TEST(FindSeasons, ListsYearsAscendingAndSelectsTheLatest) {
  TempDir dir;
  for (const char* name : {"Year2003.txt", "Year2005.txt", "Year2004.txt"}) dir.Write(name, "");
  SeasonChoice store = FindSeasons(dir.str());
  EXPECT_EQ(Codes(store), (std::vector<int>{103, 104, 105}));
  EXPECT_EQ(store.year.view(), "2005");
}

TEST(FindSeasons, UpAndDownCycleThroughTheList) {
  TempDir dir;
  for (const char* name : {"Year2003.txt", "Year2005.txt", "Year2004.txt"}) dir.Write(name, "");
  SeasonChoice store = FindSeasons(dir.str());
  // The steps build on each other, starting from 2005. The third step back leaves the first season
  // and lands on 2005 again; the fourth line up goes the other way, from 2005 to 2003.
  const std::pair<int, const char*> steps[] = {{24, "2004"}, {24, "2003"}, {24, "2005"},
                                               {25, "2003"}, {25, "2004"}, {25, "2005"}};
  for (auto [arrow, year] : steps) {
    SwitchSeason(store, arrow == 24 ? SeasonStep::kEarlier : SeasonStep::kLater);
    EXPECT_EQ(store.year.view(), year);
  }
}

// One byte above 1900 reaches 1900 + 255 = 2155, which sets both limits. The other names each
// break one rule: letter case, number of digits, a blank among them, or extra text before or after
// the extension.
TEST(FindSeasons, OnlyRegularFilesWithAFourDigitYearFrom1900To2155) {
  TempDir dir;
  for (const char* name : {"Year1950.txt", "YearABCD.txt", "Year05.txt", "Year1899.txt",
                           "Year2156.txt", "year2001.txt", "Year2002.TXT", "Year2003.txt.bak",
                           "Year2005x.txt", "Year2006 kopia.txt", "Year 204.txt"}) {
    dir.Write(name, "");
  }
  // A directory with a perfectly good season name, so the name alone must not be enough.
  std::filesystem::create_directory(dir.path() / "Year2010.txt");
  SeasonChoice store = FindSeasons(dir.str());
  EXPECT_EQ(Codes(store), (std::vector<int>{50}));
  EXPECT_EQ(store.year.view(), "1950");
}

// With an empty list the year falls back to the base of the codes, 1900, instead of being blank.
TEST(FindSeasons, NoSeasonGivesAnEmptyListAnd1900) {
  TempDir dir;
  SeasonChoice store = FindSeasons(dir.str());
  EXPECT_TRUE(store.list.empty());
  EXPECT_EQ(store.year.view(), "1900");
}

// Thirty seasons exist and the ten oldest are dropped, leaving codes 90 to 109. Stepping later
// from 2009 wraps to 1990, the first one kept, not to 1980.
TEST(FindSeasons, MoreThanTwentyKeepsTheTwentyLatestSoTheCurrentOneIsListed) {
  TempDir dir;
  for (int year = 1980; year <= 2009; ++year) dir.Write("Year" + std::to_string(year) + ".txt", "");
  dir.Write("Year2009b.txt", "");  // not a season's exact name: no second 2009
  SeasonChoice store = FindSeasons(dir.str());
  ASSERT_EQ(store.list.size(), 20u);
  EXPECT_EQ(Codes(store).front(), 90);
  EXPECT_EQ(Codes(store).back(), 109);
  EXPECT_EQ(store.year.view(), "2009");
  SwitchSeason(store, SeasonStep::kLater);
  EXPECT_EQ(store.year.view(), "1990");
}

// A year asked for keeps the 20 seasons nearest to it: the run around it, the earlier side
// first where both are as near, cut at either end of the directory's seasons.
TEST(FindSeasons, AYearAskedForKeepsTheTwentyNearestAndUpDownGoOnFromIt) {
  TempDir dir;
  for (int year = 1964; year <= 2009; ++year) dir.Write("Year" + std::to_string(year) + ".txt", "");
  dir.Write("Year2030.txt", "");  // far off: only ever the last of the list
  const struct {
    const char* year;
    int first, last;  // years of the list's ends
    const char* up;
    const char* down;
  } cases[] = {
      {"1975", 1965, 1984, "1974", "1976"},  // 1965 and 1985 are as near: the earlier stays
      {"1964", 1964, 1983, "1983", "1965"},  // at the start: Up wraps to the list's end
      {"1966", 1964, 1983, "1965", "1967"},
      {"2009", 1990, 2009, "2008", "1990"},  // 2030 is further than 1990
      {"2030", 1991, 2030, "2009", "1991"},
      {"1990", 1980, 1999, "1989", "1991"},
      {"2020", 1991, 2030, "2030", "1991"},  // no such season: 2030 (10 away) before 2009
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const SeasonChoice choice = FindSeasons(dir.str(), c.year);
    ASSERT_EQ(choice.list.size(), 20u);
    EXPECT_EQ(Codes(choice).front() + 1900, c.first);
    EXPECT_EQ(Codes(choice).back() + 1900, c.last);
    EXPECT_EQ(choice.year.view(), c.year);
    // Each direction starts from its own copy, because SwitchSeason changes the choice it is
    // given.
    SeasonChoice up = choice, down = choice;
    SwitchSeason(up, SeasonStep::kEarlier);
    SwitchSeason(down, SeasonStep::kLater);
    EXPECT_EQ(up.year.view(), c.up);
    EXPECT_EQ(down.year.view(), c.down);
  }
  // Fewer than 20 seasons: all of them, whichever is asked for.
  const SeasonChoice few = FindSeasons({"Year2003.txt", "Year2005.txt", "Year2004.txt"}, "2004");
  EXPECT_EQ(Codes(few), (std::vector<int>{103, 104, 105}));
  // The year asked for is kept even when there is nothing to list; 1900 is used only when no year
  // is named.
  EXPECT_EQ(FindSeasons(std::vector<std::string>{}, "1950").year.view(), "1950");
}

// A semicolon ends the short name wherever it stands, with no limit of fifteen: an empty name
// results when it comes first, and a longer one is kept whole. Only a name without a semicolon is
// cut.
TEST(TeamShortName, PartBeforeSemicolonOrFirstFifteen) {
  Season store;
  struct Case {
    const char* name;
    const char* short_name;
  };
  const Case cases[] = {{"Man United;Manchester United", "Man United"},
                        {"Twelve chars;rest", "Twelve chars"},
                        {"Twenty characters..", "Twenty characte"},
                        {";Leading", ""},
                        {"A name of twenty-seven chs;x", "A name of twenty-seven chs"},
                        {"Short", "Short"}};
  for (const Case& c : cases) {
    store.Names[3][5].assign(c.name);
    EXPECT_EQ(TeamShortName(store, 3, 5), c.short_name) << c.name;
  }
  // Entry 0 holds the league's own name and follows the same rule as the teams.
  store.Names[3][0].assign("A league name longer;x");
  EXPECT_EQ(TeamShortName(store, 3, 0), "A league name longer");
  store.Names[3][0].assign("A league name longer");
  EXPECT_EQ(TeamShortName(store, 3, 0), "A league name l");
}

}  // namespace
