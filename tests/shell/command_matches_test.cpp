/*
 * Runs RunMatches over small season files written to a temporary directory and compares its exit
 * status, output and error text with exact expected strings. The tests pass through one helper
 * that captures both streams, so a change of column, order or wording in the command shows up here
 * as a text difference. One fixture supplies two seasons that share team names but not team
 * letters. The last test builds its own directory, because it needs a match archive beside the
 * season file.
 */
#include "shell/command_matches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/loaded_season.h"

namespace {

struct Output {
  int status;
  std::string out, err;
};

// Fresh streams for each run keep the text of one call out of the next, so a test may run the
// command several times on the same directory.
Output Matches(const TempDir& dir, const MatchesOptions& options) {
  std::ostringstream out, err;
  const int status = RunMatches(dir.str(), options, out, err);
  return {status, out.str(), err.str()};
}

// Two seasons: rounds with a separator, an extra goal, an end marker, a second league, and a
// league name CSV must quote.
struct TwoSeasons : ::testing::Test {
  void SetUp() override {
    // After the round number come groups of four: 01ab21ca00 is a-b 2:1 and c-a 0:0. The capital A
    // in 02bA11. gives the away side the extra goal, and 03ab90 stands after the end marker, so it
    // must not appear in any result.
    dir.Write("Year2004.txt", CrLf({"L Liga, juh", "a Lipa;Lipa Zvolen", "b Javor", "c Dub",
                                    "01ab21ca00", "\xC4\xC4\xC4\xC4", "02bA11.", "03ab90", "",
                                    "M Druha", "k Klen", "l Lesy", "01kl03"}));
    // Lipa and Javor swap letters against 2004, so a filter that followed letters instead of names
    // across seasons would pick wrong rows.
    dir.Write("Year2005.txt", CrLf({"L Liga", "a Javor", "b Lipa;Lipa Zvolen", "07ab12"}));
  }
  TempDir dir;
};

constexpr const char* kHeader =
    "year,season,league,league_letter,round,order,home,away,home_name,home_short_name,"
    "home_club,home_letter,away_name,away_short_name,away_club,away_letter,home_goals,"
    "away_goals,home_score,away_score,extra,outcome,home_points,away_points\r\n";

TEST_F(TwoSeasons, EveryCountedMatchOfEverySeasonOldestFirst) {
  MatchesOptions all;
  all.all = true;
  const Output got = Matches(dir, all);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.err, "");
  // Order runs on through the rounds of a league (1, 2, 3) and restarts at 1 in the next. In the
  // third row the extra goal makes the goals 1:2, while the score stays 1:1 and the outcome and
  // points are those of a draw.
  EXPECT_EQ(got.out,
            std::string(kHeader) +
                "2004,2003/04,\"Liga, juh\",a,01,1,Lipa Zvolen,Javor,Lipa Zvolen,Lipa,,a,Javor,"
                "Javor,,b,2,1,2,1,false,H,2,0\r\n"
                "2004,2003/04,\"Liga, juh\",a,01,2,Dub,Lipa Zvolen,Dub,Dub,,c,Lipa Zvolen,Lipa,,"
                "a,0,0,0,0,false,D,1,1\r\n"
                "2004,2003/04,\"Liga, juh\",a,02,3,Javor,Lipa Zvolen,Javor,Javor,,b,Lipa Zvolen,"
                "Lipa,,a,1,2,1,1,true,D,1,1\r\n"
                "2004,2003/04,Druha,b,01,1,Klen,Lesy,Klen,Klen,,k,Lesy,Lesy,,l,0,3,0,3,false,A,"
                "0,2\r\n"
                "2005,2004/05,Liga,a,07,1,Javor,Lipa Zvolen,Javor,Javor,,a,Lipa Zvolen,Lipa,,b,1,"
                "2,1,2,false,A,0,2\r\n");

  MatchesOptions latest;  // neither --year nor --all: the latest season
  // The comma matters: it matches the year column, while the season 2004/05 of the wanted rows has
  // a slash after 2004.
  EXPECT_EQ(Matches(dir, latest).out.find("2004,"), std::string::npos);
  MatchesOptions one;
  one.year = "2004";
  EXPECT_EQ(Matches(dir, one).out.find("2005,"), std::string::npos);
}

TEST_F(TwoSeasons, LeagueAndTeamChooseRows) {
  struct Case {
    const char* league;
    const char* team;
    int status;
    std::size_t rows;
    const char* err;
  };
  // A filter that names something real but selects nothing, such as liga with klen from the other
  // league, succeeds with no rows. A name found nowhere is an error with status 1.
  const Case cases[] = {
      {"b", "", 0, 1, ""},     // the key letter
      {"liga", "", 0, 4, ""},  // a part of the name, folded, in both seasons
      {"", "dub", 0, 1, ""},   //
      {"", "lipa", 0, 4, ""},  // its short name
      {"liga", "klen", 0, 0, ""},
      {"Treti", "", 1, 0, "leaguestats matches: no league is named 'Treti'\n"},
      {"", "Buk", 1, 0, "leaguestats matches: no team is named 'Buk'; try a part of its name\n"},
  };
  for (const Case& c : cases) {
    MatchesOptions options;
    options.all = true;
    options.league = c.league;
    options.team = c.team;
    const Output got = Matches(dir, options);
    SCOPED_TRACE(std::string(c.league) + "/" + c.team);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.err, c.err);
    if (c.status != 0) continue;
    // The header line accounts for the extra one: liga gives three rows from 2004 and one from
    // 2005, so five line ends.
    EXPECT_EQ(std::count(got.out.begin(), got.out.end(), '\n'), c.rows + 1);
  }
}

TEST_F(TwoSeasons, JsonWithAPointsRuleAndCsvWithAByteOrderMark) {
  MatchesOptions options;
  options.year = "2004";
  options.format = "json";
  options.points = PointsRule{3, 1, 0};
  const auto json = nlohmann::json::parse(Matches(dir, options).out);
  EXPECT_EQ(json["format"], "leaguestats-matches");
  EXPECT_EQ(json["points_rule"], "3-1-0");
  ASSERT_EQ(json["matches"].size(), 4u);
  // Index 2 is the match with order 3. A missing club is null here where CSV leaves the field
  // empty, and the round stays a string to keep its leading zero.
  EXPECT_EQ(json["matches"][2], nlohmann::json::parse(R"({"year": 2004, "season": "2003/04",
      "league": "Liga, juh", "league_letter": "a", "round": "02", "order": 3,
      "home": "Javor", "away": "Lipa Zvolen", "home_name": "Javor", "home_short_name": "Javor",
      "home_club": null, "home_letter": "b", "away_name": "Lipa Zvolen",
      "away_short_name": "Lipa", "away_club": null, "away_letter": "a", "home_goals": 1,
      "away_goals": 2, "home_score": 1, "away_score": 1, "extra": true, "outcome": "D",
      "home_points": 1, "away_points": 1})"));
  // The 2:1 home win earns 3 under this rule; the CSV test without a rule expects 2.
  EXPECT_EQ(json["matches"][0]["home_points"], 3);

  options.format = "csv";
  options.bom = true;
  // The hex escape ends before the y only because y is no hex digit; a header starting with a to f
  // would need a split literal.
  EXPECT_TRUE(Matches(dir, options).out.starts_with("\xEF\xBB\xBFyear,season,"));
}

TEST_F(TwoSeasons, ABadFileIsNamedAndLeftOut) {
  dir.Write("Year2003.txt", CrLf({"L Liga", "a Lipa", "b Javor", "01ab21c"}));
  MatchesOptions all;
  all.all = true;
  const Output got = Matches(dir, all);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.err,
            "Year2003.txt:4:7: 5 characters after the line prefix: match groups have 4 "
            "(left out)\n");
  // The good seasons are still printed although the status is 1.
  EXPECT_NE(got.out.find("\r\n2004,"), std::string::npos);

  MatchesOptions missing;
  missing.year = "1999";
  // The unreadable 2003 file still counts among the seasons listed.
  EXPECT_EQ(Matches(dir, missing).err,
            "leaguestats matches: no season file Year1999.txt in this directory; its seasons: "
            "2003-2005 (3 seasons)\n");
}

}  // namespace

// A season with its match archive: rows by date with the archive's columns; a row a hand edit
// no longer fits is said once and left out; --from and --to keep the days asked for.
TEST(MatchesWithArchive, CarryTheArchiveByDateAndLeaveOutWhatNoLongerFits) {
  TempDir dir;
  dir.Write("Year2005.txt", CrLf({"L Liga", "a Javor", "b Lipa", "c Dub", "01ab12ca00",
                                  "\xC4\xC4\xC4\xC4", "02bc21"}));
  // The third record says 2:2 where the season file has 02bc21, a 2:1, so it no longer fits. It is
  // reported as row 4 because the header is row 1.
  dir.Write("Year2005.matches.csv",
            "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
            "ht_away,PSH,PSD,PSA\r\n"
            "1,a,1,a,b,1,2,2004-08-20,19:45,1,0,1,2.5,3.1,2.9\r\n"
            "1,a,2,c,a,0,0,2004-08-14,15:00,1,0,0,,,\r\n"
            "1,a,3,b,c,2,2,2004-08-27,,2,,,1.5,4,6\r\n");
  MatchesOptions options;
  const Output got = Matches(dir, options);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.err,
            "Year2005.matches.csv: 1 of 3 matches no longer fit its season file (edited since?) "
            "and is left out: row 4\n");
  // Drops the closing CR LF of kHeader so that the archive columns continue the same line.
  const std::string header = std::string(kHeader, std::strlen(kHeader) - 2) +
                             ",date,time,matchday,ht_home_goals,ht_away_goals,odds_PSH,odds_PSD,"
                             "odds_PSA\r\n";
  // The match of 14 August precedes that of 20 August despite its higher order. The match whose
  // archive row was refused is still printed, last and with its eight archive columns empty.
  EXPECT_EQ(got.out, header +
                         "2005,2004/05,Liga,a,01,2,Dub,Javor,Dub,Dub,,c,Javor,Javor,,a,0,0,0,0,"
                         "false,D,1,1,2004-08-14,15:00,1,0,0,,,\r\n"
                         "2005,2004/05,Liga,a,01,1,Javor,Lipa,Javor,Javor,,a,Lipa,Lipa,,b,1,2,1,"
                         "2,false,A,0,2,2004-08-20,19:45,1,0,1,2.5,3.1,2.9\r\n"
                         "2005,2004/05,Liga,a,02,3,Lipa,Dub,Lipa,Lipa,,b,Dub,Dub,,c,2,1,2,1,"
                         "false,H,2,0,,,,,,,,\r\n");

  // Dates are counted in days from 1970-01-01, and the upper bound is inclusive: the match played
  // on 20 August itself must stay.
  options.dates.from = 12645;  // 2004-08-15
  options.dates.to = 12650;    // 2004-08-20
  const Output cut = Matches(dir, options);
  EXPECT_NE(cut.out.find("2004-08-20"), std::string::npos);
  EXPECT_EQ(cut.out.find("2004-08-14"), std::string::npos);
  EXPECT_EQ(cut.out.find(",02,3,"), std::string::npos);  // no date: not inside any range
}
