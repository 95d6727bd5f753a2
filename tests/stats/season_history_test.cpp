/*
 * Checks how season texts become an archive and how club questions are answered from it. Small
 * inline seasons go through ArchiveSeason to pin matches, rounds, positions and refusals, while
 * LoadSeasonArchive is run on temporary directories of season files. The DecadesTest cases share
 * one generated set of 45 seasons, loaded once with matches and once with result characters, and
 * compare histories and meetings with values worked out separately from the same files or from the
 * generator's match list. Those cases only read the shared objects, so their order does not
 * matter.
 */
#include "stats/season_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "season/season_file.h"
#include "support/counted_season.h"
#include "support/league_decades.h"

namespace {

// The split is at the first ";" and both halves are trimmed, so " Inter ; Inter Bratislava " gives
// "Inter" and "Inter Bratislava". A name without ";" has an empty short name, and a missing full
// name is replaced by the short one, so the entry is filled in all these cases.
TEST(ClubNameOf, FullNameOfShortAndFullElseTheWholeName) {
  struct Case {
    const char* stored;
    const char* entry;
    const char* short_name;
  };
  const Case cases[] = {
      {"Slovan;Slovan Bratislava", "Slovan Bratislava", "Slovan"},
      {"Sparta Praha", "Sparta Praha", ""},
      {" Inter ; Inter Bratislava ", "Inter Bratislava", "Inter"},
      {"Slovan;", "Slovan", "Slovan"},  // no full name: the short one stands for it
      {";Dukla Praha", "Dukla Praha", ""},
      {"A;B;C", "B;C", "A"},  // the first ";" splits
  };
  for (const Case& c : cases) {
    const ClubName name = ClubNameOf(c.stored);
    EXPECT_EQ(name.entry, c.entry) << c.stored;
    EXPECT_EQ(name.short_name, c.short_name) << c.stored;
  }
}

// One season from inline text, through the same load as every file.
ArchivedSeason Archived(const std::string& text) {
  SeasonLoader loader;
  ArchivedSeason season;
  std::string reason;
  // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
  // returns a value. After a refusal the test therefore carries on with whatever the season holds,
  // and the printed reason is the thing to read first.
  EXPECT_TRUE(ArchiveSeason(loader, 2005, text, season, reason)) << reason;
  return season;
}

TEST(ArchiveSeason, MatchesAreTheGroupsTheRecordsCount) {
  const ArchivedSeason season = Archived(CrLf({
      "L Liga", "a Lipa", "b Javor", "c Dub",
      "01aB22Ab31",  // the away side, then the home side credited one goal more
      "\xC4\xC4\xC4\xC4",
      "02AB31",   // both marked: no extra goal
      "03ca0A.",  // "A" counts ten; the end marker stops the league here
      "04ab90",   // loaded, never counted
  }));
  ASSERT_EQ(season.leagues.size(), 1u);
  const std::vector<SeasonMatch>& m = season.leagues[0].matches;
  struct Expected {
    int home, away, home_goals, away_goals;
    bool extra;
    int home_outcome;
  };
  // The goals include the credited extra goal, but the outcome follows the written digits: "aB22"
  // is stored as 2-3 and still has outcome 1, a draw. "Ab31" becomes 4-1 with outcome 2, a home
  // win, and "ca0A" has outcome 0, a home loss.
  const Expected expected[] = {
      {1, 2, 2, 3, true, 1},
      {1, 2, 4, 1, true, 2},
      {1, 2, 3, 1, false, 2},
      {3, 1, 0, 10, false, 0},
  };
  // Four expected matches: the separator adds none and the group after the "." is missing. The
  // size is asserted before the loop because the loop indexes m by the expected count.
  ASSERT_EQ(m.size(), std::size(expected));
  for (std::size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m[i].home, expected[i].home);
    EXPECT_EQ(m[i].away, expected[i].away);
    EXPECT_EQ(m[i].home_goals, expected[i].home_goals);
    EXPECT_EQ(m[i].away_goals, expected[i].away_goals);
    EXPECT_EQ(m[i].extra, expected[i].extra);
    EXPECT_EQ(static_cast<int>(m[i].home_outcome), expected[i].home_outcome);
  }
}

// Points and positions come from the counted records and not from the kept match list, so they
// must be equal with and without it. One loader reads both texts, so the second load must also be
// unaffected by the first.
TEST(ArchiveSeason, LeftOutMatchesChangeNothingElse) {
  const std::string text = CrLf({"L Liga", "a Lipa", "b Javor", "01ab21ba00"});
  SeasonLoader loader;
  ArchivedSeason kept, left_out;
  std::string reason;
  ASSERT_TRUE(ArchiveSeason(loader, 2005, text, kept, reason));
  ASSERT_TRUE(ArchiveSeason(loader, 2005, text, left_out, reason, ArchiveMatches::kLeaveOut));
  EXPECT_EQ(kept.leagues[0].matches.size(), 2u);
  EXPECT_TRUE(left_out.leagues[0].matches.empty());
  ASSERT_EQ(left_out.leagues[0].teams.size(), 2u);
  for (std::size_t t = 0; t < 2; ++t) {
    EXPECT_EQ(left_out.leagues[0].teams[t].position, kept.leagues[0].teams[t].position);
    EXPECT_EQ(left_out.leagues[0].teams[t].total.Points, kept.leagues[0].teams[t].total.Points);
  }
}

TEST(ArchiveSeason, EachMatchHasItsResultLinesPrefixAsItsRound) {
  const ArchivedSeason season = Archived(CrLf({
      "L Liga",
      "a Lipa",
      "b Javor",
      "c Dub",
      "01ab21ca00",                // two matches of round 1
      "\xC4\xC4\xC4\xC4\xC4\xC4",  // a separator stands for one group, whatever its length
      "07bc13",                    // rounds as written, not counted
      "1xab11",                    // a prefix that is no number
      "12ca22.",
  }));
  // Rounds are compared as text, which keeps the leading zero of "01" and lets "1x" through. Five
  // entries for five matches also show that the separator between rounds 01 and 07 leaves no entry
  // of its own.
  std::vector<std::string> rounds;
  for (const SeasonMatch& m : season.leagues[0].matches) rounds.push_back(m.round);
  EXPECT_EQ(rounds, (std::vector<std::string>{"01", "01", "07", "1x", "12"}));
}

TEST(ArchiveSeason, PositionsFollowTheTableRating) {
  // a wins both and rates above d and e, who have not played (d first); c beats b.
  const ArchivedSeason season = Archived(CrLf({
      "L Liga",
      "a Lipa",
      "b Javor",
      "c Dub",
      "d Buk",
      "e Jasen",
      "01ab10ca03cb20",
  }));
  const std::vector<SeasonTeam>& teams = season.leagues[0].teams;
  // Listed by club letter, not in table order. Club c has a win and goals 2-3, yet is fourth,
  // below d and e who have not played: a win alone does not lift a club above an unplayed one.
  // Club b, with goals 0-3 and no win, is last.
  const int expected[] = {1, 5, 4, 2, 3};
  ASSERT_EQ(teams.size(), std::size(expected));
  for (std::size_t t = 0; t < teams.size(); ++t) {
    EXPECT_EQ(teams[t].position, expected[t]) << teams[t].name.entry;
  }
}

TEST(ArchiveSeason, ARefusedFileGivesTheRefusalAndNoSeason) {
  SeasonLoader loader;
  ArchivedSeason season;
  std::string reason;
  EXPECT_FALSE(ArchiveSeason(loader, 2005, CrLf({"L Liga", "a Lipa", "b Javor", "01ab21c"}), season,
                             reason));
  EXPECT_EQ(reason, "Year2005.txt:4:7: 5 characters after the line prefix: match groups have 4");
}

// The seasons are written and loaded once for the whole suite, since doing it for each test would
// repeat 45 files' work. Tests must leave these objects unchanged, as the next test sees the same
// ones.
struct DecadesTest : ::testing::Test {
  static void SetUpTestSuite() {
    // The order matters: the directory must exist before the seasons are written, and they must be
    // written before either archive is loaded from it.
    dir = new TempDir;
    made = new LeagueDecades(WriteLeagueDecades(*dir, 1980, 45));
    archive = new SeasonArchive(LoadSeasonArchive(dir->str()));
    results = new SeasonArchive(LoadSeasonArchive(dir->str(), nullptr, ArchiveMatches::kResults));
  }
  // Deleted in reverse order of creation, the directory last.
  static void TearDownTestSuite() {
    delete results;
    delete archive;
    delete made;
    delete dir;
  }
  static TempDir* dir;
  static LeagueDecades* made;
  static SeasonArchive* archive;
  static SeasonArchive* results;  // the leagues' characters kept in place of their matches
};
// Static data members that are not inline need a definition outside the class. They stay null
// until SetUpTestSuite has run.
TempDir* DecadesTest::dir = nullptr;
LeagueDecades* DecadesTest::made = nullptr;
SeasonArchive* DecadesTest::archive = nullptr;
SeasonArchive* DecadesTest::results = nullptr;

TEST_F(DecadesTest, EverySeasonOldestFirst) {
  EXPECT_TRUE(archive->faults.empty());
  ASSERT_EQ(archive->seasons.size(), 45u);
  for (std::size_t i = 0; i < archive->seasons.size(); ++i) {
    EXPECT_EQ(archive->seasons[i].year, 1980 + static_cast<int>(i));
  }
  // A full season of 18 clubs has 34 rounds of 9 matches, 306 in all. Stopping at round 30 drops 4
  // x 9 = 36, and 9 of the 45 seasons do so, which leaves 13446.
  EXPECT_EQ(made->matches.size(), 45u * 306 - 9 * 36);  // every fifth season stops at round 30
}

TEST_F(DecadesTest, ARecordPerSeasonIsTheTeamsRecordsInThatSeason) {
  for (const char* entry : {"Slovan Bratislava", "Inter Bratislava", "Slovan Nitra"}) {
    SCOPED_TRACE(entry);
    const TeamHistory history = HistoryOf(*archive, entry);
    ASSERT_FALSE(history.rows.empty());
    RecordSum sum;
    for (const HistoryRow& row : history.rows) {
      SCOPED_TRACE(row.year);
      const std::string name = "Year" + std::to_string(row.year) + ".txt";
      // The same file is loaded again by another path, so each history row is compared with the
      // season's own counted records and not with the archive's copy of them.
      CountedSeason loaded(dir->Read(name), std::to_string(row.year));
      const Season& s = loaded.s();
      // Teams are numbered from 1, so 0 means not found, and the ASSERT below stops before Stats
      // is read with it. Only league 1 is searched.
      int team = 0;
      for (int t = 1; t <= s.TeamCount[1]; ++t) {
        if (ClubNameOf(s.Names[1][t].view()).entry == entry) team = t;
      }
      ASSERT_NE(team, 0);
      const GroupStats& want = s.Stats[1][team].Total;
      EXPECT_EQ(row.league, "CS 1.Liga");
      EXPECT_EQ(row.teams, 18);
      EXPECT_EQ(row.total.Played, want.Played);
      EXPECT_EQ(row.total.Won, want.Won);
      EXPECT_EQ(row.total.Drawn, want.Drawn);
      EXPECT_EQ(row.total.Lost, want.Lost);
      EXPECT_EQ(row.total.GoalsFor, want.GoalsFor);
      EXPECT_EQ(row.total.GoalsAgainst, want.GoalsAgainst);
      EXPECT_EQ(row.total.Points, want.Points);
      // The expected career total is summed from the freshly loaded records, so a wrong row and a
      // wrong total cannot hide each other.
      sum.Add(want);
    }
    EXPECT_EQ(history.total.played, sum.played);
    EXPECT_EQ(history.total.goals_for, sum.goals_for);
    EXPECT_EQ(history.total.points, sum.points);
  }
}

// Clubs are told apart by their full name. VSS Kosice ends in 1992 and 1.FC Kosice starts in 1993
// as a separate team, while Inter Bratislava keeps all 45 seasons through a change of short name.
TEST_F(DecadesTest, ARenamedClubIsTwoTeamsAndANewShortNameIsNot) {
  auto years = [&](const char* entry) {
    std::vector<int> found;
    for (const HistoryRow& row : HistoryOf(*archive, entry).rows) found.push_back(row.year);
    return found;
  };
  const std::vector<int> vss = years("VSS Kosice"), fc = years("1.FC Kosice");
  ASSERT_FALSE(vss.empty());
  ASSERT_FALSE(fc.empty());
  EXPECT_EQ(vss.front(), 1980);
  EXPECT_EQ(vss.back(), 1992);
  EXPECT_EQ(fc.front(), 1993);
  EXPECT_EQ(fc.back(), 2024);
  EXPECT_EQ(years("Inter Bratislava").size(), 45u);  // short name Inter, then FK Inter
  // The two names never share a season, so they have no meetings, even though both go by the same
  // short name.
  EXPECT_TRUE(MeetingsOf(*archive, "VSS Kosice", "1.FC Kosice").matches.empty());
}

// Case is ignored, and a part of a name counts only when no name matches in full: "slovan" gives
// one club, but "Bratislava", nobody's short name, gives two. Several hits are expected in name
// order, because the vectors are compared element by element.
TEST_F(DecadesTest, NamingATeam) {
  struct Case {
    const char* query;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"slovan", {"Slovan Bratislava"}},  // a short name in full beats a part of Slovan Nitra
      {"SLOVAN BRATISLAVA", {"Slovan Bratislava"}},
      {"nitra", {"Slovan Nitra"}},
      {"Bratislava", {"Inter Bratislava", "Slovan Bratislava"}},
      {"Kosice", {"1.FC Kosice", "VSS Kosice"}},  // both have it as short name
      {"vss", {"VSS Kosice"}},
      {"fk inter", {"Inter Bratislava"}},      // the later short name
      {"Inter", {"Inter Bratislava"}},         // and the earlier one
      {"Ban\xC3\xADk", {"Ban\xA1k Ostrava"}},  // typed as UTF-8, stored in code page 437
      {"praha", {"Bohemians Praha", "Dukla Praha", "Slavia Praha", "Sparta Praha"}},
      {"Barcelona", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTeam(*archive, c.query).entries, c.entries) << c.query;
  }
}

TEST_F(DecadesTest, MeetingsAreTheMatchGroupsOfBothTeams) {
  const char* first = "Slovan Bratislava";
  const char* second = "Inter Bratislava";
  // Meetings are asked for from the first club's side: all, home and away sums have the first club
  // at index 0.
  const HeadToHead h2h = MeetingsOf(*archive, first, second);
  // Read from the kept characters, the same meetings in the same rounds.
  const HeadToHead read = MeetingsOf(*results, first, second);
  ASSERT_EQ(read.matches.size(), h2h.matches.size());
  for (std::size_t i = 0; i < h2h.matches.size(); ++i) {
    const Meeting &a = h2h.matches[i], &b = read.matches[i];
    // Comparing tied fields checks the whole meeting in one expectation, including the round and
    // the names, which the comparison with the generator below leaves out.
    EXPECT_EQ(std::tie(a.year, a.league, a.first_at_home, a.home_goals, a.away_goals, a.extra,
                       a.home_outcome, a.round, a.names[0].entry, a.names[1].entry),
              std::tie(b.year, b.league, b.first_at_home, b.home_goals, b.away_goals, b.extra,
                       b.home_outcome, b.round, b.names[0].entry, b.names[1].entry))
        << i;
  }
  EXPECT_FALSE(h2h.matches.front().round.empty());
  std::vector<DecadesMatch> want;
  // Keeps the generator's order, as the loop below pairs meetings with it by index. A meeting
  // counts with either club at home.
  for (const DecadesMatch& m : made->matches) {
    if ((m.home == first && m.away == second) || (m.home == second && m.away == first))
      want.push_back(m);
  }
  ASSERT_EQ(h2h.matches.size(), want.size());
  MeetingSum all, home, away;
  bool some_extra = false;
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const Meeting& got = h2h.matches[i];
    EXPECT_EQ(got.year, want[i].year);
    EXPECT_EQ(got.first_at_home, want[i].home == first);
    EXPECT_EQ(got.home_goals, want[i].home_goals);
    EXPECT_EQ(got.away_goals, want[i].away_goals);
    EXPECT_EQ(got.extra, want[i].extra);
    some_extra |= got.extra;
    // Turns home and away goals into first and second club's goals: with the first club away in a
    // 1-3, first_goals is 3 and second_goals is 1.
    const int first_goals = got.first_at_home ? got.home_goals : got.away_goals;
    const int second_goals = got.first_at_home ? got.away_goals : got.home_goals;
    // Each meeting is added twice, to the overall sum and to the one for the ground the first club
    // played on.
    for (MeetingSum* sum : {&all, got.first_at_home ? &home : &away}) {
      ++sum->matches;
      sum->goals[0] += first_goals;
      sum->goals[1] += second_goals;
      // Outcome by the score characters: a draw settled after regulation stays a draw.
      if (want[i].extra || first_goals == second_goals) {
        ++sum->drawn;
      } else {
        ++sum->won[first_goals > second_goals ? 0 : 1];
      }
    }
  }
  // Guards the test itself: without one such match, the rule that it counts as drawn would pass
  // untested.
  EXPECT_TRUE(some_extra);
  // The first element spells out std::pair so that the list's type can be deduced; the braced ones
  // after it are converted to that type.
  for (auto [got, expected] : {std::pair{&h2h.all, &all}, {&h2h.home, &home}, {&h2h.away, &away}}) {
    EXPECT_EQ(got->matches, expected->matches);
    EXPECT_EQ(got->drawn, expected->drawn);
    EXPECT_EQ(got->won[0], expected->won[0]);
    EXPECT_EQ(got->won[1], expected->won[1]);
    EXPECT_EQ(got->goals[0], expected->goals[0]);
    EXPECT_EQ(got->goals[1], expected->goals[1]);
  }
  EXPECT_EQ(h2h.home.matches + h2h.away.matches, h2h.all.matches);
}

TEST(LoadSeasonArchive, ABadFileIsLeftOutAndTheOthersStay) {
  TempDir dir;
  WriteLeagueDecades(dir, 2001, 3);
  dir.Write("Year2000.txt", CrLf({"L Liga", "a Lipa", "b Javor", "01ab21c"}));
  dir.Write("Year2002 copy.txt", "not a season");  // not a season file name: never read
  dir.Write("Info2002.txt", "report");
  const SeasonArchive archive = LoadSeasonArchive(dir.str());
  // Exactly one fault shows that the two oddly named files were skipped and not refused, since
  // neither holds a valid season.
  ASSERT_EQ(archive.faults.size(), 1u);
  EXPECT_EQ(archive.faults[0].file, "Year2000.txt");
  EXPECT_EQ(archive.faults[0].message,
            "Year2000.txt:4:7: 5 characters after the line prefix: match groups have 4");
  ASSERT_EQ(archive.seasons.size(), 3u);
  EXPECT_EQ(archive.seasons.front().year, 2001);
}

// Enough seasons to be read on several threads (a real season of ten leagues in each file):
// seasons oldest first and faults in the files' order all the same, each with its own reason.
TEST(LoadSeasonArchive, ManyFilesKeepTheirOrder) {
  TempDir dir;
  std::string season;
  ASSERT_TRUE(ReadWholeFile(LS_FIXTURES "/examples/football/Year2024.txt", season));
  for (int year = 1960; year < 2020; ++year) {
    dir.Write("Year" + std::to_string(year) + ".txt", season);
  }
  // The bad years cover a file near the start, two neighbours in the middle and the very last one,
  // where results gathered out of order would show.
  const int bad[] = {1961, 1990, 1991, 2019};
  for (const int year : bad) {
    // Overwrites the good file of that year. The year's last two digits serve as the score, so
    // 1961 gives "01ab61c", again five characters after the prefix.
    dir.Write("Year" + std::to_string(year) + ".txt",
              CrLf({"L Liga", "a Lipa", "b Javor", "01ab" + std::to_string(year % 100) + "c"}));
  }
  const SeasonArchive archive = LoadSeasonArchive(dir.str(), nullptr, ArchiveMatches::kResults);
  ASSERT_EQ(archive.faults.size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    const std::string file = "Year" + std::to_string(bad[i]) + ".txt";
    EXPECT_EQ(archive.faults[i].file, file);
    EXPECT_TRUE(archive.faults[i].message.starts_with(file + ":4:")) << archive.faults[i].message;
  }
  std::vector<int> years;
  for (const ArchivedSeason& season : archive.seasons) years.push_back(season.year);
  std::vector<int> expected;
  for (int year = 1960; year < 2020; ++year) {
    // Leaves 56 of the 60 years in rising order. Comparing the whole list catches a lost, repeated
    // or misplaced season alike.
    if (std::find(std::begin(bad), std::end(bad), year) == std::end(bad)) expected.push_back(year);
  }
  EXPECT_EQ(years, expected);
}

}  // namespace

namespace {

// A part of a name finds a club by the register's names too, where the season abbreviates a
// name the register writes out; and a name that chooses nothing finds its near spellings.
TEST(ChooseTeam, PartsOfRegisterNamesAndNearSpellings) {
  ClubRegister clubs;
  std::string error;
  // The season below has only "B. Neunkirchen", without the word "Borussia", so the query
  // "Borussia" can reach that club only through the register's names.
  ASSERT_TRUE(clubs.AddClubs("de.clubs.txt", "de",
                             "VfB Borussia Neunkirchen, Neunkirchen\n  | Borussia Neunkirchen\n"
                             "Borussia Dortmund, Dortmund\n  | Dortmund\n",
                             false, error))
      << error;
  TempDir dir;
  dir.Write("Year1975.txt", CrLf({"L GER 1.Liga", "a Hertha BSC", "b Neunkirchen;B. Neunkirchen",
                                  "c Dortmund;Borussia Dortmund", "01ab21ca00"}));
  const SeasonArchive archive = LoadSeasonArchive(dir.str(), &clubs);
  const struct {
    const char* query;
    std::vector<std::string> chosen, near;  // names
  } cases[] = {
      {"Borussia", {"B. Neunkirchen", "Borussia Dortmund"}, {}},
      {"Neunkirchen", {"B. Neunkirchen"}, {}},
      {"hertha bcs", {}, {"Hertha BSC"}},
      {"dortmnd", {}, {"Borussia Dortmund"}},
      {"xyz", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    std::vector<std::string> chosen, near;  // near: asked for only when nothing is chosen
    for (const std::string& key : ChooseTeam(archive, c.query).entries) {
      // The entries are keys and not display names, so each is looked up in the archive it came
      // from before comparing.
      chosen.push_back(TeamOfKey(archive, key)->name);
    }
    for (const std::string& key : NearTeams(archive, c.query)) {
      near.push_back(TeamOfKey(archive, key)->name);
    }
    EXPECT_EQ(chosen, c.chosen);
    // Near spellings are compared only for queries that chose nothing, so the empty near lists of
    // the first two cases are not checked.
    if (chosen.empty()) {
      EXPECT_EQ(near, c.near);
    }
  }
}

}  // namespace
