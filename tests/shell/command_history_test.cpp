/*
 * Runs the history and h2h commands on season files written to a temporary directory and compares
 * exit status, output and messages, often byte for byte. The run functions write to string
 * streams, while the command-line cases go through ParseCommandLine, which leaves a runner to call
 * later. Further tests load the same files with LoadSeasonArchive and hold its records against
 * export's JSON, the drawn league table and the rows of an imported source. The season files must
 * be written before a command or the loader is called, since both work from the directory.
 */
#include "shell/command_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "console/screen_text.h"
#include "screens/league_table.h"
#include "season/team_short_name.h"
#include "shell/command_export.h"
#include "shell/command_import.h"
#include "shell/command_matches.h"
#include "stats/season_history.h"
#include "support/bundled_clubs.h"
#include "support/league_decades.h"
#include "support/loaded_season.h"

namespace {

// What one run gave. The two streams are kept apart so that a test can demand that one of them is
// empty.
struct Output {
  int status;
  std::string out, err;
};

// Passes no options, so the defaults apply; tests that need a points rule, totals or a range of
// days call RunHistory themselves.
Output History(const TempDir& dir, std::string_view team, std::string_view format = "text") {
  std::ostringstream out, err;
  const int status = RunHistory(dir.str(), team, format, out, err);
  return {status, out.str(), err.str()};
}

// The order of the names matters for the summary, which counts from the first team's side: Lipa's
// points against Javor are 5:1, Javor's against Lipa 1:5.
Output H2h(const TempDir& dir, std::string_view first, std::string_view second,
           std::string_view format = "text") {
  std::ostringstream out, err;
  const int status = RunH2h(dir.str(), first, second, format, out, err);
  return {status, out.str(), err.str()};
}

// Two small seasons: a draw settled after regulation, an end marker, a league name that CSV
// must quote, and the same club under two letters.
struct SmallSeasons : ::testing::Test {
  void SetUp() override {
    // A match group is home letter, away letter and the two goals, so 01ab21ca00 is round 01 with
    // Lipa - Javor 2:1 and Dub - Lipa 0:0. In 02bA11. the capital marks Lipa as the winner after a
    // 1:1, which the commands show as 1:2. The full stop ends the season, so 03ab90 is not counted
    // and Lipa has 3 matches, not 4.
    dir.Write("Year2004.txt", CrLf({"L Liga", "a Lipa;Lipa Zvolen", "b Javor", "c Dub",
                                    "01ab21ca00", "02bA11.", "03ab90"}));
    // The letters are swapped against 2004, so joining the seasons by letter would give Lipa the
    // defeat that belongs to Javor.
    dir.Write("Year2005.txt",
              CrLf({"L Liga \"A\", juh", "a Javor", "b Lipa;Lipa Zvolen", "01ab12"}));
  }
  TempDir dir;
};

TEST_F(SmallSeasons, HistoryInEachFormat) {
  const Output text = History(dir, "lipa");
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  // The settled draw counts as drawn but keeps its extra goal: 2:1, 0:0 and 2:1 make goals 4:2,
  // and a win and two draws make 2 + 1 + 1 = 4 points. The win of 2005 brings the total to 6.
  EXPECT_EQ(text.out,
            "Lipa Zvolen\n"
            "\n"
            " Year  Season     League         Pos  Teams  P  W  D  L  GF  GA  Pts\n"
            " 2004  2003/04    Liga             1      3  3  1  2  0   4   2    4\n"
            " 2005  2004/05    Liga \"A\", juh    1      2  1  1  0  0   2   1    2\n"
            "Total  2 seasons                             4  2  2  0   6   3    6\n"
            "\n"
            "2 points a win, 1 a draw; positions as in the league table\n");

  // CSV has no total unless the options ask for it, while the text form above and the JSON below
  // carry one by default.
  EXPECT_EQ(History(dir, "lipa", "csv").out,
            "year,season,league,position,teams,played,won,drawn,lost,goals_for,goals_against,"
            "points,name,short_name,club\r\n"
            "2004,2003/04,Liga,1,3,3,1,2,0,4,2,4,Lipa Zvolen,Lipa,\r\n"
            "2005,2004/05,\"Liga \"\"A\"\", juh\",1,2,1,1,0,0,2,1,2,Lipa Zvolen,Lipa,\r\n");

  const auto json = nlohmann::json::parse(History(dir, "Lipa Zvolen", "json").out);
  EXPECT_EQ(json["format"], "leaguestats-history");
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["team"], "Lipa Zvolen");
  ASSERT_EQ(json["seasons"].size(), 2u);
  EXPECT_EQ(
      json["seasons"][1],
      nlohmann::json::parse(R"({"year": 2005, "season": "2004/05", "league": "Liga \"A\", juh",
                "name": "Lipa Zvolen", "short_name": "Lipa", "club": null, "position": 1, "teams": 2, "played": 1, "won": 1, "drawn": 0, "lost": 0,
                "goals_for": 2, "goals_against": 1, "points": 2})"));
  EXPECT_EQ(json["total"], nlohmann::json::parse(R"({"played": 4, "won": 2, "drawn": 2,
                "lost": 0, "goals_for": 6, "goals_against": 3, "points": 6})"));
}

TEST_F(SmallSeasons, HeadToHeadInEachFormat) {
  const Output text = H2h(dir, "lipa", "javor");
  EXPECT_EQ(text.status, 0);
  // By goals Lipa won all three, but the settled match counts as drawn, so the summary has 2 won
  // and 1 drawn and the points are 2 + 1 + 2 = 5 against 1.
  EXPECT_EQ(text.out,
            "Lipa Zvolen - Javor\n"
            "\n"
            "Year  Season   League         Round  Home         Away         Score  Extra\n"
            "2004  2003/04  Liga           01     Lipa Zvolen  Javor          2:1\n"
            "2004  2003/04  Liga           02     Javor        Lipa Zvolen    1:2  yes\n"
            "2005  2004/05  Liga \"A\", juh  01     Javor        Lipa Zvolen    1:2\n"
            "\n"
            "Lipa Zvolen  Matches  Won  Drawn  Lost  Goals  Points\n"
            "all                3    2      1     0    6:3     5:1\n"
            "at home            1    1      0     0    2:1     2:0\n"
            "away               2    1      1     0    4:2     3:1\n"
            "\n"
            "2 points a win, 1 a draw\n");

  // The teams are given the other way round here, yet the rows stay the same, since home and away
  // belong to the match.
  EXPECT_EQ(H2h(dir, "javor", "lipa", "csv").out,
            "year,season,league,round,home,away,home_goals,away_goals,extra,home_name,"
            "home_short_name,home_club,away_name,away_short_name,away_club\r\n"
            "2004,2003/04,Liga,01,Lipa Zvolen,Javor,2,1,false,Lipa Zvolen,Lipa,,Javor,Javor,\r\n"
            "2004,2003/04,Liga,02,Javor,Lipa Zvolen,1,2,true,Javor,Javor,,Lipa Zvolen,Lipa,\r\n"
            "2005,2004/05,\"Liga \"\"A\"\", juh\",01,Javor,Lipa Zvolen,1,2,false,Javor,Javor,,"
            "Lipa Zvolen,Lipa,\r\n");

  const auto json = nlohmann::json::parse(H2h(dir, "javor", "lipa", "json").out);
  EXPECT_EQ(json["format"], "leaguestats-h2h");
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["teams"], nlohmann::json::parse(R"(["Javor", "Lipa Zvolen"])"));
  ASSERT_EQ(json["matches"].size(), 3u);
  EXPECT_EQ(json["matches"][1], nlohmann::json::parse(R"({"year": 2004, "season": "2003/04",
                "league": "Liga", "round": "02", "home": "Javor", "away": "Lipa Zvolen", "home_goals": 1, "away_goals": 2,
                "extra": true, "home_name": "Javor", "home_short_name": "Javor",
                "home_club": null, "away_name": "Lipa Zvolen", "away_short_name": "Lipa",
                "away_club": null})"));
  // Pairs read first team, second team, and the splits go by where the first team played. Javor
  // was at home twice, 1:2 both times, hence goals [2, 4] there, and away once, 1:2.
  EXPECT_EQ(json["summary"], nlohmann::json::parse(R"({"matches": 3, "won": [0, 2],
                "drawn": 1, "goals": [3, 6], "points": [1, 5],
                "home": {"matches": 2, "won": [0, 1], "drawn": 1, "goals": [2, 4],
                         "points": [1, 3]},
                "away": {"matches": 1, "won": [0, 1], "drawn": 0, "goals": [1, 2],
                         "points": [0, 2]}})"));
  // Null while no rule is given; with one, the field holds its text, such as 3-1-0.
  EXPECT_TRUE(json["points_rule"].is_null());
}

TEST_F(SmallSeasons, APointsRuleTheTotalsAndTheSummaryOnRequest) {
  // In 2004 Lipa (a win, two draws) leads Dub (a win, a draw, a loss) by either rule.
  TableOptions options;
  // By this rule Lipa has 3 + 1 + 1 = 5 points in 2004 and 3 in 2005, so the total is 8.
  options.points = PointsRule{3, 1, 0};
  options.totals = true;
  options.summary = true;
  options.bom = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunHistory(dir.str(), "lipa", "csv", out, err, nullptr, options), 0);
  // The byte order mark comes once, before the first header. The totals are a second table with
  // its own header after an empty line.
  EXPECT_EQ(out.str(),
            "\xEF\xBB\xBFyear,season,league,position,teams,played,won,drawn,lost,goals_for,"
            "goals_against,points,name,short_name,club\r\n"
            "2004,2003/04,Liga,1,3,3,1,2,0,4,2,5,Lipa Zvolen,Lipa,\r\n"
            "2005,2004/05,\"Liga \"\"A\"\", juh\",1,2,1,1,0,0,2,1,3,Lipa Zvolen,Lipa,\r\n"
            "\r\n"
            "seasons,played,won,drawn,lost,goals_for,goals_against,points,name,short_name,club\r\n"
            "2,4,2,2,0,6,3,8,Lipa Zvolen,Lipa,\r\n");
  std::ostringstream text;
  RunHistory(dir.str(), "lipa", "text", text, err, nullptr, options);
  // With a rule the footer tells how the teams are ranked; without one it refers to the league
  // table.
  EXPECT_TRUE(text.str().ends_with(
      "\n3 points a win, 1 a draw, 0 a loss; positions by points, goal difference, goals\n"))
      << text.str();
  std::ostringstream json;
  RunHistory(dir.str(), "lipa", "json", json, err, nullptr, options);
  const auto document = nlohmann::json::parse(json.str());
  EXPECT_EQ(document["points_rule"], "3-1-0");
  EXPECT_EQ(document["total"]["points"], 8);

  std::ostringstream h2h;
  ASSERT_EQ(RunH2h(dir.str(), "javor", "lipa", "csv", h2h, err, nullptr, options), 0);
  // Javor drew the settled match and lost the other two, so it has 1 point and Lipa 3 + 1 + 3 = 7.
  EXPECT_TRUE(h2h.str().ends_with(
      "\r\n\r\nsplit,team,opponent,matches,won,drawn,lost,goals_for,goals_against,points,"
      "opponent_points\r\n"
      "all,Javor,Lipa Zvolen,3,0,1,2,3,6,1,7\r\n"
      "home,Javor,Lipa Zvolen,2,0,1,1,2,4,1,4\r\n"
      "away,Javor,Lipa Zvolen,1,0,0,1,1,2,0,3\r\n"))
      << h2h.str();
  // The four runs above share err, so none of them may have written a message.
  EXPECT_EQ(err.str(), "");
}

TEST_F(SmallSeasons, PositionsByAPointsRuleWeighTheWholeLeague) {
  // Lipa has played once, a draw: by its share of the points it stands above Dub (a win and a
  // loss), by three points a win below Dub and Buk.
  dir.Write("Year2006.txt",
            CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Buk", "01cb02ad11", "02dc01bd11"}));
  // Dub lost 0:2 and won 1:0. By share Javor has 3 of 4 points, Lipa 1 of 2 and Dub 2 of 4, and
  // Dub comes third. By three points a win the sums are Javor 4, Dub 3, Buk 2 and Lipa 1, so Dub
  // comes second.
  TableOptions three;
  three.points = PointsRule{3, 1, 0};
  for (const auto& [options, position] : {std::pair{TableOptions{}, "3"}, std::pair{three, "2"}}) {
    std::ostringstream out, err;
    RunHistory(dir.str(), "dub", "csv", out, err, nullptr, options);
    // The text searched for runs from the year to the team count, so the digit is tied to the
    // position column and cannot match elsewhere in the row.
    EXPECT_NE(out.str().find("2006,2005/06,Liga," + std::string(position) + ",4,"),
              std::string::npos)
        << out.str();
  }
}

TEST_F(SmallSeasons, NamesThatDoNotChooseOneTeam) {
  struct Case {
    const char* first;
    const char* second;  // nullptr: history
    const char* err;
  };
  // The letter v is in both Javor and Zvolen, so the name is refused with a list of the teams it
  // fits. Control bytes of an argument are echoed as escapes. The last case gives two names of one
  // team, which cannot have met itself.
  const Case cases[] = {
      {"v", nullptr,
       "leaguestats history: 'v' names 2 teams:\n  Javor  2004-2005, 2 seasons\n"
       "  Lipa Zvolen  2004-2005, 2 seasons\n"},
      {"Buk", nullptr, "leaguestats history: no team is named 'Buk'; try a part of its name\n"},
      {"\x1b[2J\x07", nullptr,
       "leaguestats history: no team is named '\\x1b[2J\\x07'; try a part of its name\n"},
      {"Buk", "lipa", "leaguestats h2h: no team is named 'Buk'; try a part of its name\n"},
      {"lipa", "v",
       "leaguestats h2h: 'v' names 2 teams:\n  Javor  2004-2005, 2 seasons\n"
       "  Lipa Zvolen  2004-2005, 2 seasons\n"},
      {"lipa", "Lipa Zvolen",
       "leaguestats h2h: 'lipa' and 'Lipa Zvolen' name the same team, Lipa Zvolen\n"},
  };
  for (const Case& c : cases) {
    const Output got = c.second ? H2h(dir, c.first, c.second) : History(dir, c.first);
    EXPECT_EQ(got.status, 1) << c.first;
    // A refused name leaves standard output empty, so redirected output holds no partial table.
    EXPECT_EQ(got.out, "") << c.first;
    EXPECT_EQ(got.err, c.err) << c.first;
  }
}

TEST(CommandHistory, NoSeasonFileIsAFailureThatSaysSo) {
  TempDir dir;
  dir.Write("Year05.txt", CrLf({"L Liga", "a Lipa", "01aa00"}));  // not a season file name
  const Output got = History(dir, "Lipa");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.err,
            "leaguestats history: no season file here; try 'leaguestats examples ~/seasons' or "
            "'leaguestats import'\n");
}

TEST_F(SmallSeasons, ABadFileIsNamedAndLeftOutAndTheRestIsWritten) {
  dir.Write("Year2003.txt", CrLf({"L Liga", "a Lipa;Lipa Zvolen", "b Javor", "01ab21c"}));
  for (const Output& got : {History(dir, "lipa", "csv"), H2h(dir, "lipa", "javor", "csv")}) {
    // Status 1 tells a script that something was left out, although the good seasons are still
    // written.
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.err,
              "Year2003.txt:4:7: 5 characters after the line prefix: match groups have 4 "
              "(left out)\n");
    // The comma is needed: the label 2003/04 of the good 2004 season also begins with 2003.
    EXPECT_EQ(got.out.find("2003,"), std::string::npos);
    EXPECT_NE(got.out.find("\r\n2004,"), std::string::npos);
    EXPECT_NE(got.out.find("\r\n2005,"), std::string::npos);
  }
}

TEST_F(SmallSeasons, OutputThatCannotBeWrittenFails) {
  std::ostream closed(nullptr);  // every write fails
  std::ostringstream err;
  // A failed write does not throw on a stream with default settings, so the commands have to look
  // at its state; otherwise lost output would end in status 0.
  EXPECT_EQ(RunHistory(dir.str(), "lipa", "text", closed, err), 1);
  EXPECT_EQ(RunH2h(dir.str(), "lipa", "javor", "json", closed, err), 1);
  EXPECT_EQ(err.str(),
            "leaguestats history: cannot write the output\n"
            "leaguestats h2h: cannot write the output\n");
}

TEST(CommandHistory, BytesOfNamesComeOutAsGlyphsNeverAsControls) {
  TempDir dir;
  // In code page 437 the byte 07 is drawn as a bullet, 1B as a left arrow and 9A is Ü, so these
  // characters are expected in the output as UTF-8.
  dir.Write("Year2005.txt", CrLf({"L Li\x1b[31mga", "a Lipa\x07\x9a", "b Javor", "01ab21"}));
  for (const char* format : {"text", "csv", "json"}) {
    const Output got = H2h(dir, "lipa", "javor", format);
    EXPECT_EQ(got.status, 0) << format;
    for (char ch : got.out) {
      // Where char is signed, the UTF-8 bytes of those glyphs are negative and would count as
      // below 0x20 without the cast.
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n' && ch != '\r')
          << format << ": byte " << int{ch};
    }
    EXPECT_NE(got.out.find("Lipa•Ü"), std::string::npos) << format;
    EXPECT_NE(got.out.find("Li←[31mga"), std::string::npos) << format;
  }
}

TEST(CommandHistory, OptionsAndUsage) {
  struct Case {
    std::vector<const char*> argv;
    int parsed;  // -1: parsed, the command is ready to run
  };
  // Status 2 is a usage error: a missing or surplus name, an unknown format, a points rule not
  // written with hyphens, an option of the other command, or --year together with --all.
  const Case cases[] = {
      {{"leaguestats", "history", "Lipa"}, -1},
      {{"leaguestats", "history", "Lipa", "--format", "json"}, -1},
      {{"leaguestats", "h2h", "Lipa", "Javor", "--format=csv"}, -1},
      {{"leaguestats", "history"}, 2},
      {{"leaguestats", "history", "Lipa", "--format", "xml"}, 2},
      {{"leaguestats", "h2h", "Lipa"}, 2},
      {{"leaguestats", "h2h", "Lipa", "Javor", "Dub"}, 2},
      {{"leaguestats", "history", "Lipa", "--points", "3-1-0", "--totals", "--bom"}, -1},
      {{"leaguestats", "h2h", "Lipa", "Javor", "--summary", "--points=2-1-0"}, -1},
      {{"leaguestats", "history", "Lipa", "--points", "3:1:0"}, 2},
      {{"leaguestats", "history", "Lipa", "--summary"}, 2},  // h2h's, not history's
      {{"leaguestats", "h2h", "Lipa", "Javor", "--totals"}, 2},
      {{"leaguestats", "matches", "--all", "--league", "a", "--team", "Lipa"}, -1},
      {{"leaguestats", "matches", "--year", "2005", "--format", "json", "--points", "3-1-0"}, -1},
      {{"leaguestats", "matches", "--year", "2005", "--all"}, 2},
      {{"leaguestats", "matches", "--format", "text"}, 2},
      {{"leaguestats", "matches", "Lipa"}, 2},
  };
  for (const Case& c : cases) {
    CLI::App app{"test", "leaguestats"};
    // A new runner for each case, since one set by an earlier command line would still be there
    // after a refused one.
    CommandRunner run;
    AddHistoryCommand(app, run);
    AddH2hCommand(app, run);
    AddMatchesCommand(app, run);
    testing::internal::CaptureStderr();
    const int parsed = ParseCommandLine(app, static_cast<int>(c.argv.size()), c.argv.data());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(parsed, c.parsed) << c.argv.size();
    EXPECT_EQ(static_cast<bool>(run), c.parsed == -1);
  }
}

TEST(CommandHistory, HelpPagesFitEightyColumns) {
  CLI::App app{"test", "leaguestats"};
  CommandRunner run;
  AddHistoryCommand(app, run);
  AddH2hCommand(app, run);
  for (const char* name : {"history", "h2h"}) {
    std::istringstream page(app.get_subcommand(name)->help());
    std::size_t lines = 0;
    for (std::string line; std::getline(page, line); ++lines) {
      EXPECT_LE(line.size(), 80u) << name << ": " << line;
    }
    // An empty page would pass the width check, as the loop would have no line to measure.
    EXPECT_GT(lines, 5u) << name;
  }
}

// A record as export writes a team's "total".
nlohmann::json TotalJson(const GroupStats& g) {
  // JSON objects compare by key and value, so the order here is free, but the keys must be exactly
  // those of export's total.
  return {{"played", g.Played},      {"won", g.Won},
          {"drawn", g.Drawn},        {"lost", g.Lost},
          {"goals_for", g.GoalsFor}, {"goals_against", g.GoalsAgainst},
          {"points", g.Points}};
}

// In every season of the decades: each team's record is the one export writes for it, and
// the position is the row the league table draws the team on.
TEST(CommandHistory, RecordsAreExportsAndPositionsTheTablesRows) {
  TempDir dir;
  WriteLeagueDecades(dir, 1980, 45);
  const SeasonArchive archive = LoadSeasonArchive(dir.str());
  ASSERT_EQ(archive.seasons.size(), 45u);
  // The plain auto copies the array out of the parsed document, a temporary that ends with this
  // statement.
  const auto slovan = nlohmann::json::parse(History(dir, "Slovan", "json").out)["seasons"];
  ASSERT_EQ(slovan.size(), 45u);
  for (std::size_t i = 0; i < archive.seasons.size(); ++i) {
    const int year = archive.seasons[i].year;
    SCOPED_TRACE(year);
    LoadedSeason season(dir.Read("Year" + std::to_string(year) + ".txt"), std::to_string(year));
    Season& s = season.s();
    const auto exported = nlohmann::json::parse(ExportJson(s))["leagues"][0]["teams"];
    // The archive counts leagues from 0 and the arrays of Season from 1, so leagues[0] here is
    // league 1 below.
    const std::vector<SeasonTeam>& teams = archive.seasons[i].leagues[0].teams;
    ASSERT_EQ(exported.size(), teams.size());
    for (std::size_t t = 0; t < teams.size(); ++t) {
      // Export writes UTF-8, so the archive's name is converted before the two are compared.
      EXPECT_EQ(ClubNameOf(exported[t]["name"].get<std::string>()).entry,
                GlyphsAsUtf8(teams[t].name.entry));
      EXPECT_EQ(exported[t]["total"], TotalJson(teams[t].total));
      if (teams[t].name.entry != "Slovan Bratislava") continue;
      // The command's own output for this team: the same record, the table's row.
      nlohmann::json row = slovan[i];
      EXPECT_EQ(row["year"], year);
      const int position = row["position"];
      // Once these keys are gone the rest must equal the total exactly, so a field added to the
      // history row has to be removed here too.
      row.erase("year");
      row.erase("season");
      row.erase("league");
      row.erase("position");
      row.erase("teams");
      row.erase("name");
      row.erase("short_name");
      row.erase("club");
      EXPECT_EQ(row, exported[t]["total"]);
      DrawLeagueTable(s, season.console, 1);
      // The offset is (26 - 18) / 2 = 4, so position 1 is read from screen row 5.
      const std::string shown = season.console.RowText((26 - 18) / 2 + position);
      // The table may put the team's letter before the name, in upper case; taking 32 from a
      // lower-case ASCII letter gives that, as 97 (a) becomes 65 (A).
      const std::string letter_first =
          std::string(1, static_cast<char>(s.TeamLetters[1][t] - 32)) + " Slovan ";
      EXPECT_TRUE(shown.starts_with("Slovan ") || shown.starts_with(letter_first)) << shown;
      EXPECT_EQ(shown.find("Nitra"), std::string::npos) << shown;
    }
  }
}

}  // namespace

// Seasons made by import from real results: every team's record per season is export's,
// and a head-to-head's matches are the source's rows of the two clubs, oldest first.
TEST(CommandHistory, SeasonsMadeByImport) {
  TempDir dir;
  const std::string source = std::string(LS_FIXTURES) + "/history/AUT.csv";
  const std::string out = dir.str();
  {
    CLI::App app{"", "leaguestats"};
    CommandRunner run;
    AddImportCommand(app, run);
    // The vector holds pointers into out and source, so both strings must outlive the parsing.
    const std::vector<const char*> argv = {"leaguestats", "import", "-o", out.c_str(),
                                           source.c_str()};
    testing::internal::CaptureStderr();
    ASSERT_EQ(ParseCommandLine(app, static_cast<int>(argv.size()), argv.data()), -1);
    // Parsing only prepares the runner, and the import happens in this call. Standard error is
    // still captured, so the messages can be shown if it fails.
    const int status = run();
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << messages;
  }
  const SeasonArchive archive = LoadSeasonArchive(dir.str(), &BundledClubs());
  ASSERT_TRUE(archive.faults.empty());
  ASSERT_EQ(archive.seasons.size(), 3u);

  for (const ArchivedSeason& season : archive.seasons) {
    SCOPED_TRACE(season.year);
    LoadedSeason loaded(dir.Read("Year" + std::to_string(season.year) + ".txt"),
                        std::to_string(season.year));
    const auto exported = nlohmann::json::parse(ExportJson(loaded.s()))["leagues"][0]["teams"];
    ASSERT_EQ(exported.size(), std::size_t{loaded.s().TeamCount[1]});
    // Names counts teams from 1, the archive and export's array from 0, hence t - 1 below. The
    // check relies on the three keeping the teams in the same order.
    for (int t = 1; t <= loaded.s().TeamCount[1]; ++t) {
      const std::string entry = season.leagues[0].teams[static_cast<std::size_t>(t - 1)].key;
      SCOPED_TRACE(ClubNameOf(loaded.s().Names[1][t].view()).entry);
      int rows = 0;
      for (const HistoryRow& row : HistoryOf(archive, entry).rows) {
        if (row.year != season.year) continue;
        ++rows;
        EXPECT_EQ(TotalJson(row.total), exported[t - 1]["total"]);
      }
      // With no row the comparison in the loop would never have run; with two the club would be
      // counted twice in one season.
      EXPECT_EQ(rows, 1);
    }
  }

  // The source's rows of Sturm Graz and RB Salzburg, in file order (the seasons are in order).
  std::vector<std::string> want;
  std::ifstream rows(source, std::ios::binary);
  for (std::string line; std::getline(rows, line);) {
    std::vector<std::string> field;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    // A plain split at commas, which does not honour quotes. Fields 5 and 6 are the home and away
    // teams, 7 and 8 their goals.
    for (std::string cell; std::getline(cells, cell, ',');) field.push_back(cell);
    if (field.size() < 9) continue;
    const bool pair = (field[5] == "Sturm Graz" && field[6] == "RB Salzburg") ||
                      (field[5] == "RB Salzburg" && field[6] == "Sturm Graz");
    if (pair) want.push_back(field[5] + " " + field[7] + ":" + field[8] + " " + field[6]);
  }
  const TeamChoice sturm = ChooseTeam(archive, "Sturm Graz");
  const TeamChoice salzburg = ChooseTeam(archive, "RB Salzburg");
  ASSERT_TRUE(sturm.found() && salzburg.found());
  // first_at_home refers to the first team given here, so Sturm Graz must stay first for the names
  // built below to be right.
  const HeadToHead h2h = MeetingsOf(archive, sturm.entries[0], salzburg.entries[0]);
  std::vector<std::string> got;
  for (const Meeting& m : h2h.matches) {
    const std::string home = m.first_at_home ? "Sturm Graz" : "RB Salzburg";
    const std::string away = m.first_at_home ? "RB Salzburg" : "Sturm Graz";
    got.push_back(home + " " + std::to_string(m.home_goals) + ":" + std::to_string(m.away_goals) +
                  " " + away);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(got.size(), 3u);  // one a season in these matchdays

  // The source spells one club two ways: the register makes them one team, found by either
  // spelling, a folded form, its city and a part of its name.
  const TeamChoice klagenfurt = ChooseTeam(archive, "Austria Klagenfurt");
  ASSERT_TRUE(klagenfurt.found());
  for (const char* name : {"SK Austria Klagenfurt", "AUSTRIA KLAGENFURT", "Klagenfurt",
                           "ria klagen", "  SK Austria-Klagenfurt "}) {
    EXPECT_EQ(ChooseTeam(archive, name).entries, klagenfurt.entries) << name;
  }
  EXPECT_EQ(HistoryOf(archive, klagenfurt.entries[0]).rows.size(), 3u);
  // import wrote the club alike in every season, so even without the register it is one team.
  const SeasonArchive plain = LoadSeasonArchive(dir.str());
  const TeamChoice entry = ChooseTeam(plain, "Klagenfurt");
  ASSERT_TRUE(entry.found());
  EXPECT_EQ(HistoryOf(plain, entry.entries[0]).rows.size(), 3u);
}

// With a season's match archive, h2h carries its dates by date within the season, and --from
// and --to keep the meetings of those days and sum them again.
TEST_F(SmallSeasons, HeadToHeadWithTheMatchArchive) {
  // The third column is the match's place in the season file: 1 is Lipa - Javor, 3 the settled
  // Javor - Lipa. The dates run against the rounds, 10 August for round 02 and 20 August for round
  // 01, so ordering by date has to swap the two lines.
  dir.Write("Year2004.matches.csv",
            "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
            "ht_away,B365H,B365D,B365A\r\n"
            "1,a,1,a,b,2,1,2003-08-20,15:00,2,1,0,1.8,3.4,4.5\r\n"
            "1,a,3,b,a,1,2,2003-08-10,,1,,,2.1,3.2,3.5\r\n");
  const Output text = H2h(dir, "lipa", "javor");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(
      text.out.find("Extra  Date\n"
                    "2004  2003/04  Liga           02     Javor        Lipa Zvolen    1:2  "
                    "yes    2003-08-10\n"
                    "2004  2003/04  Liga           01     Lipa Zvolen  Javor          2:1  "
                    "       2003-08-20\n"
                    "2005  2004/05  Liga \"A\", juh  01     Javor        Lipa Zvolen    1:2\n"),
      std::string::npos)
      << text.out;
  const std::string csv = H2h(dir, "lipa", "javor", "csv").out;
  EXPECT_NE(csv.find(",away_club,date,time,matchday,ht_home_goals,ht_away_goals,odds_B365H,"
                     "odds_B365D,odds_B365A\r\n"),
            std::string::npos);
  EXPECT_NE(csv.find(",2003-08-20,15:00,2,1,0,1.8,3.4,4.5\r\n"), std::string::npos) << csv;
  // After the short name come the empty club and eight empty archive columns, so the row keeps as
  // many fields as the header.
  EXPECT_NE(csv.find(",Lipa,,,,,,,,,\r\n"), std::string::npos) << csv;  // 2005: no archive

  std::ostringstream out, err;
  TableOptions options;
  // The limit falls between the two dated meetings, so the one of 10 August goes. The 2005 meeting
  // has no date and goes too, which leaves one match.
  options.dates.from = 12280;  // 2003-08-15
  EXPECT_EQ(RunH2h(dir.str(), "lipa", "javor", "json", out, err, nullptr, options), 0);
  const auto json = nlohmann::json::parse(out.str());
  ASSERT_EQ(json["matches"].size(), 1u);
  EXPECT_EQ(json["matches"][0]["date"], "2003-08-20");
  EXPECT_EQ(json["matches"][0]["odds"]["B365H"], 1.8);
  EXPECT_EQ(json["summary"]["matches"], 1);
  EXPECT_EQ(json["summary"]["won"], nlohmann::json::parse("[1, 0]"));
}

// history --to: a season the range cuts is counted again from its matches of those days alone
// (records and place by the program's own rules); a season without an archive has no known
// days and is left out, and said so.
TEST_F(SmallSeasons, HistoryAsOfADay) {
  // The archive row of 10 August says 1:2 and has no column for extra time, yet the match is
  // counted as drawn below, so that comes from the group bA11 in the season file.
  dir.Write("Year2004.matches.csv",
            "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
            "ht_away\r\n"
            "1,a,1,a,b,2,1,2003-08-20,,2,,\r\n"
            "1,a,2,c,a,0,0,2003-08-21,,2,,\r\n"
            "1,a,3,b,a,1,2,2003-08-10,,1,,\r\n");
  std::ostringstream out, err;
  TableOptions options;
  options.dates.to = 12280;  // 2003-08-15
  EXPECT_EQ(RunHistory(dir.str(), "lipa", "csv", out, err, nullptr, options), 0) << err.str();
  EXPECT_EQ(out.str(),
            "year,season,league,position,teams,played,won,drawn,lost,goals_for,goals_against,"
            "points,name,short_name,club\r\n"
            // Second: a team without a match yet (Dub) rates first in the league table.
            "2004,2003/04,Liga,2,3,1,0,1,0,2,1,1,Lipa Zvolen,Lipa,\r\n");
  // Leaving out 2005 is a note and not a failure: the status above is 0.
  EXPECT_EQ(err.str(),
            "leaguestats history: 1 season has no match of those days (or no match archive to "
            "date them) and is left out\n");
}
