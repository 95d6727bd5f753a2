// Each source layout with its quirks, read into the neutral list of matches, and the bad
// input each reader refuses with the file and line.
#include <gtest/gtest.h>

#include "import/match_date.h"
#include "import/read_source.h"
#include "import/text_encoding.h"
#include "import_test_support.h"

namespace {

// Feeds a file from the import fixture folder through ReadSource, the call the tests below share,
// and returns its leagues with their matches, fixtures and notes of what was left out. ReadSource
// gets the bare file name, without the folder, and the bytes as ReadFixture reads them in binary
// mode, so a byte order mark, CR LF ends and old encodings reach the reader unchanged. Tests that
// need exact or broken input build the text in place and call ReadSource themselves.
std::vector<SourceLeague> Read(const std::string& fixture) {
  return ReadSource(fixture, ReadFixture("import/" + fixture));
}

TEST(FootballDataCsv, NewFileWithBomTimeQuotedFieldsAndAnUnplayedMatch) {
  const std::vector<SourceLeague> leagues = Read("E0_2324.csv");
  // ASSERT rather than EXPECT, because the next line indexes the vector: the test has to stop here
  // if no league came back.
  ASSERT_EQ(leagues.size(), 1u);
  const SourceLeague& league = leagues[0];
  EXPECT_EQ(league.code, "E0");
  ASSERT_EQ(league.matches.size(), 6u);  // the quoted "Smith, J" does not shift a column
  const SourceMatch& first = league.matches[0];
  EXPECT_EQ(league.Home(first), "Burnley");
  EXPECT_EQ(league.Away(first), "Man City");
  EXPECT_EQ(first.home_goals, 0);
  EXPECT_EQ(first.away_goals, 3);
  // DayNumber gives something that may be empty, so it is dereferenced; that holds only for real
  // calendar days such as this one.
  EXPECT_EQ(first.day, *DayNumber(2023, 8, 11));
  // Kick-offs are minutes after midnight, so 20:00 is 1200; -1 stands for an unknown one.
  EXPECT_EQ(first.minute, 20 * 60);
  EXPECT_EQ(first.round, 0);  // rounds come from the dates
  EXPECT_EQ(first.line, 2);
  // The row without a score is kept as a fixture, its date, kick-off and odds with it.
  EXPECT_TRUE(league.left_out.empty());
  // The six matches above do not include this row: played and unplayed rows go to separate lists,
  // and a row kept as a fixture adds no note to left_out.
  ASSERT_EQ(league.fixtures.size(), 1u);
  const SourceMatch& fixture = league.fixtures[0];
  EXPECT_NE(league.Home(fixture), league.Away(fixture));
  EXPECT_GT(fixture.day, first.day);
  // -1 marks a missing half-time score, since 0 would be a real one.
  EXPECT_EQ(fixture.ht_home, -1);
}

TEST(FootballDataCsv, OldFileInLatin1WithTwoDigitYearsOlderColumnNamesAndTrailingJunk) {
  const std::vector<SourceLeague> leagues = Read("D1_9899.csv");
  ASSERT_EQ(leagues.size(), 1u);
  const SourceLeague& league = leagues[0];
  EXPECT_EQ(league.code, "D1");
  ASSERT_EQ(league.matches.size(), 6u);                      // rows of commas only are skipped
  // Names are compared as UTF-8, where the one Windows-1252 byte of the umlaut has become two. A
  // hex escape runs on through every hex digit after it, so a name with a letter from a to f next
  // would need its literal split in two.
  EXPECT_EQ(league.Home(league.matches[1]), "K\xC3\xB6ln");  // Windows-1252 read as such
  EXPECT_EQ(league.Away(league.matches[1]), "F\xC3\xBCrth");
  EXPECT_EQ(league.matches[1].day, *DayNumber(1998, 8, 8));
  EXPECT_EQ(league.matches[1].minute, -1);     // no Time column
  EXPECT_EQ(league.matches[2].away_goals, 3);  // AG, Res
  EXPECT_TRUE(league.left_out.empty());
}

// The rows of one file are divided by their season, and the leagues come out with 2012 before
// 2013. Both carry the same code, country and league joined by a slash, so only the season tells
// them apart.
TEST(FootballDataCsv, NewLeaguesFileGivesOneLeaguePerSeason) {
  const std::vector<SourceLeague> leagues = Read("NOR.csv");
  ASSERT_EQ(leagues.size(), 2u);
  EXPECT_EQ(leagues[0].season, "2012");
  EXPECT_EQ(leagues[0].matches.size(), 4u);
  EXPECT_EQ(leagues[1].season, "2013");
  EXPECT_EQ(leagues[1].matches.size(), 3u);
  EXPECT_EQ(leagues[1].code, "Norway/Eliteserien");
  EXPECT_EQ(leagues[1].Home(leagues[1].matches[2]), "Stab\xC3\xA6k");
}

TEST(HockeySchedule, VisitorFirstOvertimeShootoutAndAttendanceWithAComma) {
  const std::vector<SourceLeague> leagues = Read("NHL_2016_games.csv");
  ASSERT_EQ(leagues.size(), 1u);
  const std::vector<SourceMatch>& m = leagues[0].matches;
  ASSERT_EQ(m.size(), 6u);
  // The layout names both goal columns G, so a score belongs to the team written before it. Here
  // the visitor Montreal has 3 and the home side Toronto 1, which makes the result 1:3 from the
  // home side.
  EXPECT_EQ(leagues[0].Home(m[0]), "Toronto Maple Leafs");  // the home team is the second one
  EXPECT_EQ(leagues[0].Away(m[0]), "Montreal Canadiens");
  EXPECT_EQ(m[0].home_goals, 1);
  EXPECT_EQ(m[0].away_goals, 3);
  EXPECT_EQ(m[0].decided, Decided::kRegulation);
  EXPECT_EQ(m[1].decided, Decided::kOvertime);
  EXPECT_EQ(m[2].decided, Decided::kShootout);
  EXPECT_EQ(m[3].home_goals, 2);  // "17,565" in quotes is one field
  EXPECT_TRUE(leagues[0].left_out.empty());
  EXPECT_EQ(leagues[0].fixtures.size(), 1u);
}

// Covers the variant with a Time column, where the written dates hold commas and are therefore
// quoted. The visitor still comes first: the first row is Toronto 3, Ottawa 2.
TEST(HockeySchedule, WithATimeColumnWrittenDatesAndDoubleOvertime) {
  const std::string csv =
      "Date,Time,Visitor,G,Home,G,,Att.,LOG,Notes\n"
      "\"Wed, Oct 7, 2015\",7:30p,Ottawa Senators,2,Toronto Maple Leafs,3,2OT,\"19,100\",,\n"
      "Date,Time,Visitor,G,Home,G,,Att.,LOG,Notes\n"  // the header again, mid-table
      "\"Thu, Oct 8, 2015\",,Toronto Maple Leafs,2,Ottawa Senators,2,OT,,,\n";
  // The matches are copied out of the temporary vector that ReadSource returns; a reference to
  // them would dangle after this statement.
  const std::vector<SourceMatch> m = ReadSource("h.csv", csv)[0].matches;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].day, *DayNumber(2015, 10, 7));
  // 7:30p is an afternoon time, 19 * 60 + 30 = 1170 minutes.
  EXPECT_EQ(m[0].minute, 19 * 60 + 30);
  // 2OT counts as plain overtime; the number of extra periods is not kept.
  EXPECT_EQ(m[0].decided, Decided::kOvertime);
  EXPECT_EQ(m[1].decided, Decided::kRegulation);  // a tie after overtime stays a draw
  EXPECT_EQ(m[1].line, 4);
}

TEST(OpenfootballJson, KeepsMatchdaysOfEveryStageAndLeavesOutTheFinals) {
  const std::vector<SourceLeague> leagues = Read("at.1.json");
  ASSERT_EQ(leagues.size(), 1u);
  const SourceLeague& league = leagues[0];
  EXPECT_EQ(league.code, "at.1");
  EXPECT_EQ(league.data_name, "\xC3\x96sterr. Bundesliga");  // the season is cut off
  // 22 rounds of 6, then 10 rounds of the two groups of 6 teams (3 matches each).
  EXPECT_EQ(league.matches.size(), 192u);
  // The second stage carries the count on from the first instead of starting again at 1: 22 + 10 =
  // 32.
  EXPECT_EQ(league.matches.back().round, 32);
  // A JSON match has no row of its own, so the line that messages name is the one its object opens
  // on.
  EXPECT_EQ(league.matches[0].line, 4);  // where its object begins in the file
  EXPECT_EQ(league.matches[0].minute, 20 * 60 + 30);
  EXPECT_EQ(league.left_out,
            std::vector<std::string>{"3 matches outside the matchdays (play-offs, finals)"});
}

// The five entries end as one match, one fixture and three left out, each under its own reason. A
// cancelled match is dropped even though it has a score, 2-2 here, and a status keeps the unscored
// D-A from becoming a fixture: only C-D, with neither score nor status, is one.
TEST(OpenfootballJson, UnplayedMatchesAreFixturesAndCancelledOnesAreCountedApart) {
  const std::string json = R"({"name": "Liga 2024",
    "matches": [
      {"round": "Matchday 1", "date": "2024-03-02", "team1": "A", "team2": "B",
       "score": {"ft": [1, 0]}},
      {"round": "Matchday 1", "date": "2024-03-02", "time": "18:30", "team1": "C", "team2": "D"},
      {"round": "Matchday 2", "date": "2024-03-09", "team1": "D", "team2": "A",
       "status": "postponed"},
      {"round": "Matchday 2", "date": "2024-03-09", "team1": "B", "team2": "C",
       "score": {"ft": [2, 2]}, "status": "cancelled"},
      {"round": "Final", "date": "2024-05-01", "team1": "A", "team2": "C",
       "score": {"ft": [0, 1]}}]})";
  // Copies the league, because the vector it comes from is gone at the end of the statement.
  const SourceLeague league = ReadSource("x.json", json)[0];
  EXPECT_EQ(league.data_name, "Liga");
  ASSERT_EQ(league.matches.size(), 1u);
  EXPECT_EQ(league.matches[0].minute, -1);
  ASSERT_EQ(league.fixtures.size(), 1u);
  EXPECT_EQ(league.Home(league.fixtures[0]), "C");
  EXPECT_EQ(league.fixtures[0].round, 1);
  EXPECT_EQ(league.fixtures[0].minute, 18 * 60 + 30);
  // The whole list is compared, so the order of the reasons matters as well as their wording and
  // the singular "match".
  EXPECT_EQ(league.left_out,
            (std::vector<std::string>{"1 match outside the matchdays (play-offs, finals)",
                                      "1 match without a full-time score",
                                      "1 match cancelled, postponed or abandoned"}));
}

TEST(Readers, BadInputIsRefusedWithFileLineAndReason) {
  const std::string e0 = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR\r\n";
  const std::string hockey = "Date,Visitor,G,Home,G,,Att.\n";
  // A match object left open after its comma: each JSON case appends a score and the closing
  // brackets, and so decides what is wrong with it. The line breaks put before it set the line
  // expected in the message.
  const std::string match =
      R"({"round": "Matchday 1", "date": "2024-03-02", "team1": "A", "team2": "B", )";
  const struct {
    std::string bytes;
    // Only the beginning of the message, compared up to this length, so a case can stop before the
    // details. The number after "f:" is the line, counted from 1; for a missing column it is the
    // header's.
    std::string message;
  } cases[] = {
      {"", "f:1: the file is empty"},
      {"Name,Score\nA,1\n", "f:1: not a known layout"},
      {e0 + "E0,11/08/2023,A,B,x,1,A\r\n", "f:2: home goals \"x\" is not a whole number"},
      {e0 + "E0,11/08/2023,A,B,1,,H\r\n", "f:2: only one side has a score"},
      // A quoted line end continues the row: the next row starts on line 4.
      {e0 + "E0,11/08/2023,A,B,1,0,H,\"Two\r\nlines\"\r\nE0,12/08/2023,C,D,x,0,H\r\n",
       "f:4: home goals \"x\""},
      {e0 + "E0,11/01/2156,A,B,1,0,H\r\n",
       "f:2: date \"11/01/2156\" is in 2156; a season file holds the years 1900 to 2155"},
      {e0 + "E0,24/08/1899,A,B,1,0,H\r\n", "f:2: date \"24/08/1899\" is in 1899"},
      {e0 + "E0,31/04/2023,A,B,1,0,H\r\n", "f:2: date \"31/04/2023\" is no day of the calendar"},
      {e0 + "E0,11-08-2023,A,B,1,0,H\r\n", "f:2: date \"11-08-2023\" is not a date (dd/mm/yyyy"},
      {e0 + "E0,11/08/2023,A,,1,0,H\r\n", "f:2: no away team"},
      {e0 + "E0,11/08/2023,A,B,1,0,A\r\n", "f:2: result \"A\" does not match the score 1-0"},
      {e0 + "E0,11/08/2023,A,B,1,0,H\r\nE1,12/08/2023,C,D,1,0,H\r\n", "f:3: a second league"},
      {"Country,League,Season,Date,Home,Away,HG,AG\nNorway,Eliteserien,2012,25/03/2012,A,B,1,0\n"
       "Sweden,Allsvenskan,2012,26/03/2012,C,D,1,0\n",
       "f:3: a second league (Sweden/Allsvenskan after Norway/Eliteserien)"},
      {e0 + "E0,11/08/2023,\"A\"x,B,1,0,H\r\n", "f:2: malformed CSV"},
      {e0 + "E0,11/08/2023,\"A,B,1,0,H\r\n", "f:2: malformed CSV"},
      {"Div,Date,HomeTeam,AwayTeam,FTAG\n", "f:1: no column FTHG (or HG)"},
      {hockey + "2015-10-07,A,3,B,1,XX,\"1,000\"\n", "f:2: \"XX\" is neither OT nor SO"},
      {hockey + "2015-10-07,A,4,B,1,OT,\n", "f:2: a game decided by OT ends 4-1, not by one goal"},
      {"{\"matches\": [\n" + match + "\"score\": {\"ft\": [1]}}]}", "f:2: \"ft\" is not a pair"},
      {"{\"matches\": [\n" + match + "\"score\": {\"ft\": [1, -2]}}]}", "f:2: \"ft\" holds -2"},
      {"{\"matches\": [\n\n" + match + "\"score\": {\"ft\": [1, 0]}}]", "f:3: malformed JSON"},
      {"{\"matches\": 3}", "f:1: no \"matches\" list"},
      {"{\"matches\": [\n 9e999]}", "f:2: malformed JSON (number overflow"},
  };
  // UTF-16 short enough to be held inside its string: the text is read where it is held.
  try {
    // The length is given because the text holds NUL bytes, at which a plain literal would end: 2
    // bytes of byte order mark and 5 characters of 2 bytes make 12. The literal is split after the
    // mark because D is a hex digit and would be taken into the escape.
    ReadSource("f", std::string("\xFF\xFE"
                                "D\0a\0t\0e\0\n\0",
                                12));
    ADD_FAILURE() << "accepted a header alone";
  } catch (const ImportError& e) {
    // 24 is the length of the expected text, colon included; the rest of the message is not
    // compared.
    EXPECT_EQ(std::string(e.what()).substr(0, 24), "f:1: not a known layout:");
  }
  for (const auto& c : cases) {
    try {
      // Reaching the line after this call means that nothing was thrown. ADD_FAILURE records that
      // and lets the loop go on, so one run shows all the cases that fail.
      ReadSource("f", c.bytes);
      ADD_FAILURE() << "accepted: " << c.bytes;
    } catch (const ImportError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.bytes;
    }
  }
}

}  // namespace

namespace {

// Headers that say what they hold, in the spellings downloads use; overtime and shootout as
// flags or one column, playoff and stage columns, and --where.
TEST(NamedHeaders, EachSpellingOfARoleIsFoundWithoutColumnsGiven) {
  // In the first case the last regular game has both flags set, OT and SO, and must count as a
  // shootout: a shootout follows overtime, so SO outranks OT. The stage case counts "Playoffs" and
  // "Play-off final" together, and the note names the column as the header spells it.
  const struct {
    const char* what;
    std::string csv;
    std::vector<std::string> where;
    std::vector<std::string> matches;  // "home-away h:a" plus "OT"/"SO"
    std::vector<std::string> left_out;
  } cases[] = {
      {"an NHL schedule with flags and a playoff column",
       "Date,Home,Away,GF,GA,GDH,OT,SO,Playoff\n2014-10-08,B,A,2,1,1,N,N,N\n"
       "2014-10-09,A,B,3,4,-1,Y,N,N\n2014-10-10,B,A,1,2,-1,Y,Y,N\n2015-04-15,A,B,4,3,1,N,N,Y\n",
       {},
       {"B-A 2:1", "A-B 3:4 OT", "B-A 1:2 SO"},
       {"1 playoff game (by its Playoff column)"}},
      {"snake case and scores",
       "match_date,home_team,away_team,home_score,away_score\n2020-01-01,A,B,1,1\n",
       {},
       {"A-B 1:1"},
       {}},
      {"HomeTeam with Away and FTHG/FTAG, no Div",
       "Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR\n2020-08-01,A,B,0,2,A\n",
       {},
       {"A-B 0:2"},
       {}},
      {"Home Team with spaces, HG/AG, one column of OT and SO words",
       "Date,Home Team,Away Team,HG,AG,OT/SO\n2020-01-01,A,B,3,2,OT\n2020-01-02,B,A,2,3,SO\n"
       "2020-01-03,A,B,2,2,\n",
       {},
       {"A-B 3:2 OT", "B-A 2:3 SO", "A-B 2:2"},
       {}},
      {"true/false and 1/0 flags",
       "date,home,away,home_goals,away_goals,overtime,shootout\n2020-01-01,A,B,3,2,true,false\n"
       "2020-01-02,B,A,2,3,1,1\n",
       {},
       {"A-B 3:2 OT", "B-A 2:3 SO"},
       {}},
      {"a stage column keeps the regular season",
       "Date,Home,Away,GF,GA,Stage\n2020-01-01,A,B,1,0,Regular Season\n"
       "2020-05-01,A,B,2,0,Playoffs\n2020-05-02,B,A,2,0,Play-off final\n",
       {},
       {"A-B 1:0"},
       {"2 playoff games (by its Stage column)"}},
      {"--where keeps the rows of one value",
       "Date,Home,Away,GF,GA,Conf\n2020-01-01,A,B,1,0,East\n2020-01-02,C,D,2,0,West\n"
       "2020-01-03,B,A,0,0, East \n",
       {"Conf=East"},
       {"A-B 1:0", "B-A 0:0"},
       {"1 row that --where does not keep"}},
      {"--where by a column number",
       "Date,Home,Away,GF,GA,Conf\n2020-01-01,A,B,1,0,East\n2020-01-02,C,D,2,0,West\n",
       {"6=West"},
       {"C-D 2:0"},
       {"1 row that --where does not keep"}},
  };
  for (const auto& c : cases) {
    GivenColumns given;
    // A condition names its column by header or by number from 1, so 6=West means Conf, the sixth.
    // Spaces around a cell do not count: " East " is kept by Conf=East.
    for (const std::string& where : c.where) AddWhere(given, where);
    // Without a condition the reader gets a null pointer, the same as a call with no options. With
    // one, given holds only the condition, and the roles of the columns must still be found from
    // the header.
    const std::vector<SourceLeague> leagues =
        ReadSource("t.csv", c.csv, c.where.empty() ? nullptr : &given);
    ASSERT_EQ(leagues.size(), 1u) << c.what;
    std::vector<std::string> matches;
    // Each match becomes one line of text, home side first, so that teams, score and way of
    // deciding are compared together and in file order.
    for (const SourceMatch& m : leagues[0].matches) {
      matches.push_back(leagues[0].Home(m) + "-" + leagues[0].Away(m) + " " +
                        std::to_string(m.home_goals) + ":" + std::to_string(m.away_goals) +
                        (m.decided == Decided::kOvertime   ? " OT"
                         : m.decided == Decided::kShootout ? " SO"
                                                           : ""));
    }
    EXPECT_EQ(matches, c.matches) << c.what;
    EXPECT_EQ(leagues[0].left_out, c.left_out) << c.what;
  }
}

// A statistic whose code reads like a price (a schedule's goal difference GDH) is no odds
// column of the archive; the prices and handicap lines of a results download are.
TEST(NamedHeaders, OnlyPricesAreKeptAsOdds) {
  const std::vector<SourceLeague> hockey =
      ReadSource("t.csv",
                 "Date,Home,Away,GF,GA,GDH,OT,SO,Playoff\n2014-10-08,B,A,2,1,1,N,N,N\n"
                 "2014-10-09,A,B,3,4,-1,Y,N,N\n",
                 nullptr);
  ASSERT_EQ(hockey.size(), 1u);
  // With no price column in the header, the flat list of prices must stay empty too.
  EXPECT_TRUE(hockey[0].odds_columns.empty());
  EXPECT_TRUE(hockey[0].odds.empty());

  const std::vector<SourceLeague> football =
      ReadSource("t.csv",
                 "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,B365H,GDH,AHh,B365A\n"
                 "E0,01/08/2020,A,B,1,0,2.1,1,-0.5,3.4\nE0,02/08/2020,B,A,0,1,0,-1,0,2.9\n",
                 nullptr);
  ASSERT_EQ(football.size(), 1u);
  const std::vector<std::string> codes = {"B365H", "AHh", "B365A"};
  EXPECT_EQ(football[0].odds_columns, codes);
  // Prices lie in one list for the whole league: 2 matches with 3 kept columns each make 6.
  ASSERT_EQ(football[0].odds.size(), 6u);
  // odds_at is where a match's own prices begin, and the offset counts kept columns, not those of
  // the file. GDH stands between B365H and AHh but takes no place, so B365A is at offset 2 and AHh
  // at 1.
  EXPECT_EQ(football[0].odds[football[0].matches[1].odds_at + 2], 2.9);
  EXPECT_EQ(football[0].odds[football[0].matches[0].odds_at + 1], -0.5);
}

TEST(NamedHeaders, FlagsAndColumnsThatCannotBeReadAreRefused) {
  const struct {
    std::string csv;
    std::string columns;  // "" for none
    std::string where;
    // The whole message, or empty where the file must be read. In the score message the visitor's
    // goals come first, so the home side's 4 to 2 appears as 2-4.
    std::string error;
  } cases[] = {
      {"Date,Home,Away,GF,GA,OT\n2020-01-01,A,B,3,2,maybe\n", "", "",
       "t.csv:2: \"maybe\" is neither OT nor SO (nor empty or REG for regulation, nor a flag: "
       "Y/N, 1/0, true/false)"},
      {"Date,Home,Away,GF,GA,OT\n2020-01-01,A,B,4,2,Y\n", "", "",
       "t.csv:2: a game decided by OT ends 2-4, not by one goal"},
      {"Date,Home,Away,GF,GA,Conf\n2020-01-01,A,B,1,0,East\n", "", "League=NHL",
       "t.csv:1: --where League: no such column (the header's 6 columns are Date, Home, Away, GF, "
       "GA, Conf); give its name or its number from 1"},
      {"D,H,A,X,Y,E,F\n2020-01-01,A,B,3,2,Y,N\n",
       "date=D,home=H,away=A,home_goals=X,away_goals=Y,ot=E,so=F", "", ""},
  };
  for (const auto& c : cases) {
    // The named columns and the condition go into the same object, so a case may use either or
    // both.
    GivenColumns given = c.columns.empty() ? GivenColumns{} : ParseGivenColumns(c.columns);
    if (!c.where.empty()) AddWhere(given, c.where);
    const bool any = !c.columns.empty() || !c.where.empty();
    if (c.error.empty()) {
      const std::vector<SourceLeague> leagues = ReadSource("t.csv", c.csv, &given);
      ASSERT_EQ(leagues.size(), 1u);
      // The header's single letters say nothing, so the overtime can only come from the given ot=E
      // and so=F, with Y and N in the row.
      EXPECT_EQ(leagues[0].matches[0].decided, Decided::kOvertime);
      continue;
    }
    try {
      // Null when the case gives neither columns nor a condition, so the header alone decides, as
      // it would without options.
      ReadSource("t.csv", c.csv, any ? &given : nullptr);
      ADD_FAILURE() << c.csv;
    } catch (const ImportError& error) {
      // Compared in full, unlike the beginnings checked in the earlier test, because these
      // messages also tell the user which values or columns are accepted.
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

}  // namespace
