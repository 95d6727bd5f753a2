// The match archive beside a season file: written and read back, hostile rows left out, and
// rows that no longer fit a season edited by hand named and dropped.
#include "import/match_archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

MatchArchive TwoMatches() {
  MatchArchive a;
  a.odds_columns = {"B365H", "B365D", "B365A", "BbAHh"};
  a.rows = {{1, 1, 3, 20, 1, 2, 15199, 900, 1, 1, 1, 0},
            {1, 2, 7, 2, 0, 0, 15199, -1, 1, -1, -1, 0}};
  a.odds = {2.2, 3.2, 3.5, -0.5, 1.83, kNone, 4, kNone};
  return a;
}

std::vector<CountedKey> KeysOf(const MatchArchive& a) {
  std::vector<CountedKey> keys;
  for (const ArchiveRow& r : a.rows) {
    keys.push_back({r.league, r.order, r.home, r.away, r.home_goals, r.away_goals});
  }
  return keys;
}

TEST(MatchArchive, IsWrittenAsOneHeaderAndOneRowPerMatchAndReadsBack) {
  const std::string bytes = WriteMatchArchive(TwoMatches());
  EXPECT_EQ(bytes,
            "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
            "ht_away,B365H,B365D,B365A,BbAHh\r\n"
            "1,a,1,c,t,1,2,2011-08-13,15:00,1,1,1,2.2,3.2,3.5,-0.5\r\n"
            "1,a,2,g,b,0,0,2011-08-13,,1,,,1.83,,4,\r\n");
  std::vector<std::string> notes;
  const MatchArchive read = ReadMatchArchive("Y.csv", bytes, notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.odds_columns, TwoMatches().odds_columns);
  EXPECT_EQ(read.rows[0].day, 15199);
  EXPECT_EQ(read.rows[0].minute, 900);
  EXPECT_EQ(read.rows[1].minute, -1);
  EXPECT_EQ(read.rows[1].ht_home, -1);
  EXPECT_EQ(read.OddsOf(1)[0], 1.83);
  EXPECT_TRUE(std::isnan(read.OddsOf(1)[1]));
  EXPECT_EQ(WriteMatchArchive(read), bytes);
  ASSERT_NE(read.Find(1, 2), nullptr);
  EXPECT_EQ(read.Find(1, 2)->home, 7);
  EXPECT_EQ(read.Find(2, 1), nullptr);
}

TEST(MatchArchive, RowsThatNoLongerFitTheSeasonAreNamedOnceAndLeftOut) {
  MatchArchive a = TwoMatches();
  std::vector<CountedKey> season = KeysOf(a);
  season[1].away_goals = 1;  // the second result edited by hand
  season.push_back({1, 3, 4, 5, 2, 2});
  std::vector<std::string> notes;
  FitArchiveToSeason("Year2012.matches.csv", a, season, notes);
  ASSERT_EQ(a.rows.size(), 1u);
  EXPECT_EQ(a.odds.size(), 4u);
  EXPECT_EQ(a.rows[0].order, 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "Year2012.matches.csv: 1 of 2 matches no longer fit its season file (edited since?) "
            "and is left out: row 0");
}

TEST(MatchArchive, HostileRowsAreLeftOutAndAForeignFileIsNotUsed) {
  const std::string header =
      "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,ht_away,"
      "PSH\r\n";
  const struct {
    const char* row;
  } kBad[] = {{"1,a,1,c,t,1,2,2011-02-30,,1,,,2\r\n"},
              {"1,a,1,c,t,1,2,,25:00,,,,2\r\n"},
              {"1,A,1,c,t,1,2,,,,,,2\r\n"},
              {"1,a,0,c,t,1,2,,,,,,2\r\n"},
              {"1,a,1,c,t,-1,2,,,,,,2\r\n"},
              {"1,a,1,c,t,1,2,,,,,,inf\r\n"},
              {"1,a,1,c,t,1,2,,,,,\r\n"},
              {"1,a,1,c,z,1,2,,,,,,2\r\n"}};
  for (const auto& bad : kBad) {
    std::vector<std::string> notes;
    const MatchArchive read =
        ReadMatchArchive("x.csv", header + bad.row + "1,a,2,c,d,0,0,,,,,,1.5\r\n", notes);
    EXPECT_EQ(read.rows.size(), 1u) << bad.row;
    ASSERT_EQ(notes.size(), 1u) << bad.row;
    EXPECT_EQ(notes[0], "x.csv: row 2 does not read as a match of the archive and is left out");
  }
  // Strings, not pointers: a temporary's c_str() would not outlive the list.
  for (const std::string& text :
       std::vector<std::string>{"", "a,b\r\n1,2\r\n", "version,league\r\n", "\"unclosed\r\n",
                                header + "3,a,1,c,t,1,2,,,,,,2\r\n"}) {
    std::vector<std::string> notes;
    EXPECT_TRUE(ReadMatchArchive("x.csv", text, notes).rows.empty()) << text;
    EXPECT_EQ(notes.size(), 1u) << text;
  }
}

// A season in progress: the fixtures after the matches, version 2 on every row, read back as
// written; a fixture whose teams the season does not give its league is named and left out.
// Read for a few matches, a row of another match is passed over by its first three fields;
// a row whose first fields do not read that way is read in full and judged.
TEST(MatchArchive, ReadForSomeMatchesPassesOverTheOthersByTheirFirstFields) {
  const std::string header =
      "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
      "ht_away,B365H\n";
  const std::string rows[] = {
      "1,a,2,c,d,0,0,,,,,,1.5",    // 2: listed, read
      "1,a,3,c,d,x,0,,,,,,1.5",    // 3: not listed, passed over though broken
      "1,b,0002,c,d,x,0,,,,,,",    // 4: league b's 2, not listed
      "1,a,zz,c,d,0,0,,,,,,",      // 5: judged
      "1,a,,c,d,0,0,,,,,,",        // 6: judged
      "1,a,1234567,c,d,0,0,,,,,",  // 7: judged: an order has at most 6 digits
      "1,a,-4,c,d,0,0,,,,,,",      // 8: judged
      "1,ab,4,c,d,0,0,,,,,,",      // 9: judged
      "1,,4,c,d,0,0,,,,,,",        // 10: judged
      "1,a,4",                     // 11: judged
      "1,a,000005,c,d,1,1,,,,,,",  // 12: listed as 5, read
      "1,a,0,c,d,0,0,,,,,,",       // 13: judged: orders start at 1
  };
  for (const char* end : {"\n", "\r\n"}) {
    std::string text = header;
    for (const std::string& row : rows) text += row + end;
    const std::vector<std::pair<int, int>> only = {{1, 2}, {1, 5}};
    std::vector<std::string> notes;
    const MatchArchive read = ReadMatchArchive("x.csv", text, notes, &only);
    ASSERT_EQ(read.rows.size(), 2u) << end;
    EXPECT_EQ(read.rows[0].order, 2);
    EXPECT_EQ(read.rows[1].order, 5);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0],
              "x.csv: rows 5, 6, 7, 8, 9 and 3 more do not read as a match of the archive and "
              "are left out");
  }
}

TEST(MatchArchive, FixturesComeAfterTheMatchesAndAreCheckedAgainstTheLeaguesTeams) {
  MatchArchive a = TwoMatches();
  a.fixtures = {{1, 0, 3, 7, -1, -1, 15206, 900, 2, -1, -1, 0},
                {1, 0, 20, 2, -1, -1, -1, -1, 0, -1, -1, 0},
                {1, 0, 3, 5, -1, -1, 15207, -1, 0, -1, -1, 0},
                {2, 0, 1, 2, -1, -1, 15207, -1, 0, -1, -1, 0}};
  a.fixture_odds = {2.5, 3.1, 2.9, 0, kNone, kNone, kNone, kNone, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::string bytes = WriteMatchArchive(a);
  EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2),
            "2,a,1,c,t,1,2,2011-08-13,15:00,1,1,1,2.2,3.2,3.5,-0.5\r\n"
            "2,a,2,g,b,0,0,2011-08-13,,1,,,1.83,,4,\r\n"
            "2,a,,c,g,,,2011-08-20,15:00,2,,,2.5,3.1,2.9,0\r\n"
            "2,a,,t,b,,,,,,,,,,,\r\n"
            "2,a,,c,e,,,2011-08-21,,,,,1,2,3,4\r\n"
            "2,b,,a,b,,,2011-08-21,,,,,5,6,7,8\r\n");
  std::vector<std::string> notes;
  MatchArchive read = ReadMatchArchive("Y.csv", bytes, notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(read.rows.size(), 2u);
  ASSERT_EQ(read.fixtures.size(), 4u);
  EXPECT_EQ(WriteMatchArchive(read), bytes);
  EXPECT_EQ(read.fixtures[0].matchday, 2);
  EXPECT_EQ(read.FixtureOddsOf(3)[3], 8);
  // Teams c, t, g, b play in league a's matches; e does not, and league b has none.
  FitArchiveToSeason("Y.csv", read, KeysOf(TwoMatches()), notes);
  EXPECT_EQ(read.fixtures.size(), 2u);
  EXPECT_EQ(read.fixture_odds.size(), 8u);
  EXPECT_EQ(notes, std::vector<std::string>{
                       "Y.csv: 2 of 4 fixtures name no two teams of its league in the season file "
                       "(edited since?) and are left out: rows 6, 7"});
  // Without fixtures the file is version 1 again, as readers of version 1 read it.
  read.fixtures.clear();
  read.fixture_odds.clear();
  EXPECT_EQ(WriteMatchArchive(read), WriteMatchArchive(TwoMatches()));
  // A fixture's row with a half-time score, or a version 1 row without goals, is no row.
  const std::string header = bytes.substr(0, bytes.find("\r\n") + 2);
  for (const char* bad :
       {"2,a,,c,g,,,,,,1,0,,,,\r\n", "1,a,,c,g,,,,,,,,,,,\r\n", "2,a,,c,g,1,,,,,,,,,,\r\n"}) {
    notes.clear();
    const MatchArchive hostile = ReadMatchArchive("x.csv", header + bad, notes);
    EXPECT_TRUE(hostile.fixtures.empty() && hostile.rows.empty()) << bad;
    EXPECT_EQ(notes.size(), 1u) << bad;
  }
}

// The next round of a league: its lowest matchday where the source numbers them, else the
// earliest fixtures by date, each team once, up to the first team already in.
TEST(MatchArchive, TheNextRoundIsTheLowestMatchdayOrTheEarliestFixturesEachTeamOnce) {
  const auto fixture = [](int league, int home, int away, int day, int matchday) {
    return ArchiveRow{league, 0, home, away, -1, -1, day, -1, matchday, -1, -1, 0};
  };
  const struct {
    const char* what;
    std::vector<ArchiveRow> fixtures;
    std::vector<std::size_t> round;
  } kCases[] = {
      {"matchdays: the postponed one of matchday 3 first",
       {fixture(1, 1, 2, 30, 5), fixture(1, 3, 4, 31, 5), fixture(1, 5, 6, 10, 3),
        fixture(1, 1, 3, 37, 6)},
       {2}},
      {"by date: up to the club that plays again",
       {fixture(1, 1, 2, 31, 0), fixture(1, 3, 4, 30, 0), fixture(1, 5, 6, 32, 0),
        fixture(1, 2, 5, 37, 0), fixture(1, 7, 8, 38, 0)},
       {1, 0, 2}},
      {"an undated fixture after the dated; another league's are not counted",
       {fixture(1, 1, 2, -1, 0), fixture(2, 1, 2, 20, 1), fixture(1, 3, 4, 30, 0)},
       {2, 0}},
      {"a fixture without a matchday: by date",
       {fixture(1, 1, 2, 31, 4), fixture(1, 3, 4, 30, 0)},
       {1, 0}},
      {"no fixture", {fixture(2, 1, 2, 30, 1)}, {}},
  };
  for (const auto& c : kCases) {
    MatchArchive a;
    a.fixtures = c.fixtures;
    EXPECT_EQ(NextRound(a, 1), c.round) << c.what;
  }
  // A fixture dated before the league's last result was put off: the round starts after it.
  MatchArchive a;
  a.rows = {{1, 1, 5, 6, 1, 0, 29, -1, 0, -1, -1, 0}, {2, 1, 1, 2, 0, 0, 40, -1, 0, -1, -1, 0}};
  a.fixtures = {fixture(1, 7, 8, 20, 0), fixture(1, 3, 4, 30, 0), fixture(1, 1, 2, 30, 0)};
  EXPECT_EQ(NextRound(a, 1), (std::vector<std::size_t>{1, 2, 0}));
  a.rows.erase(a.rows.begin());  // no result of league 1 yet: by date alone
  EXPECT_EQ(NextRound(a, 1), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(MatchArchive, KnowsOddsColumnsFromStatistics) {
  for (const char* odds : {"B365H", "PSCH", "AvgCA", "BbAv>2.5", "Max<2.5", "BbAHh", "AHh", "AHCh",
                           "B365AHH", "PCAHA", "PH", "PD", "PA", "GBAH", "BWD"}) {
    EXPECT_TRUE(IsOddsColumn(odds)) << odds;
  }
  for (const char* other : {"HS", "AS", "HST", "HY", "AR", "HHW", "FTHG", "FTR", "HomeTeam",
                            "AwayTeam", "Bb1X2", "BbOU", "BbAH", "Date", "Referee", "H", "D"}) {
    EXPECT_FALSE(IsOddsColumn(other)) << other;
  }
}

}  // namespace

namespace {

// Dates and kick-offs as the archive writes them: every day number of the years a season file
// holds and beyond, every minute of a day and past it.
TEST(MatchArchive, DatesAndTimesAreWrittenAsIsoText) {
  const struct {
    int day;
    const char* text;
  } dates[] = {{0, "1970-01-01"},       {-25567, "1900-01-01"},  {11016, "2000-02-29"},
               {67643, "2155-03-15"},   {-719162, "0001-01-01"}, {-354286, "0999-12-31"},
               {2932896, "9999-12-31"}, {19723, "2024-01-01"}};
  for (const auto& c : dates) EXPECT_EQ(IsoDateText(c.day), c.text) << c.day;
  EXPECT_EQ(TimeText(0), "00:00");
  EXPECT_EQ(TimeText(9 * 60 + 5), "09:05");
  EXPECT_EQ(TimeText(23 * 60 + 59), "23:59");
  EXPECT_EQ(TimeText(24 * 60 + 61), "01:01");
}

}  // namespace
