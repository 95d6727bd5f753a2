// A season in progress as a user meets it: a download whose later rows have no score is
// imported, `odds --round` forecasts each league's next round from the fixtures kept beside
// the season, and the full download imported over it turns those fixtures into results.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_check.h"
#include "shell/command_odds.h"
#include "support/bundled_clubs.h"
#include "support/run_import.h"
#include "support/temp_dir.h"

namespace {

const std::string kInProgress = LS_FIXTURES "/import/progress/E0_0506.csv";
const std::string kWholeSeason = LS_FIXTURES "/market/E0_2005-06.csv";

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Round(const std::string& dir, std::string_view format, const std::string& league = "") {
  std::ostringstream out, err;
  const int status = RunOddsRound(dir, 0, league, format, out, err, &BundledClubs());
  return {status, out.str(), err.str()};
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CSV's rows without their first field (the line, which differs between the two files).
std::vector<std::string> RowsAfterLine(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) rows.push_back(line.substr(line.find(',')));
  return rows;
}

TEST(OddsRound, ASeasonInProgressForecastsItsNextRoundUntilTheFullDownloadPlaysIt) {
  TempDir dir;
  const ImportRun imported = Import({"-o", dir.str(), kInProgress});
  ASSERT_EQ(imported.status, 0) << imported.messages;
  EXPECT_TRUE(
      imported.messages.ends_with("/Year2006.txt: 1 league, 20 teams, 200 matches and 180 "
                                  "fixtures\n"))
      << imported.messages;
  const std::string archive = Read(dir.str() + "/Year2006.matches.csv");
  EXPECT_EQ(archive.find("\r\n1,"), std::string::npos);  // every row of version 2
  EXPECT_NE(archive.find("\r\n2,a,,r,b,,,2006-01-02,,,,,2.5,3.2,2.75,"), std::string::npos);

  // The rest of the matchday under way: every club at most once, up to the next weekend.
  const Outcome text = Round(dir.str(), "text");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_TRUE(text.out.starts_with(
      "ENG Premier: the next fixtures by date, 2006-01-02 to 2006-01-04, 4 fixtures\n\n"))
      << text.out;
  EXPECT_NE(text.out.find("2006-01-03  Arsenal FC"), std::string::npos) << text.out;

  const Outcome json = Round(dir.str(), "json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["format"], "leaguestats-odds-round");
  EXPECT_EQ(j["rounds"], nlohmann::json::parse(R"([{"league": "ENG Premier", "fixtures": 4,
      "matchday": null, "from": "2006-01-02", "to": "2006-01-04"}])"));
  ASSERT_EQ(j["fixtures"].size(), 4u);

  // The same forecasts as a fixtures file of those four matches gives, to the bit.
  std::string listed = "Date,HomeTeam,AwayTeam\n";
  for (const auto& f : j["fixtures"]) {
    listed += f["date"].get<std::string>() + "," + f["home"].get<std::string>() + "," +
              f["away"].get<std::string>() + "\n";
  }
  std::ofstream(dir.str() + "/round.csv") << listed;
  std::ostringstream fixtures_out, fixtures_err;
  ASSERT_EQ(RunOddsFixtures(dir.str(), dir.str() + "/round.csv", "csv", fixtures_out, fixtures_err,
                            &BundledClubs()),
            0)
      << fixtures_err.str();
  EXPECT_EQ(RowsAfterLine(Round(dir.str(), "csv").out), RowsAfterLine(fixtures_out.str()));

  // One of them asked alone: the market beside the model is that fixture's.
  std::ostringstream one_out, one_err;
  ASSERT_EQ(
      RunOdds(dir.str(), "West Brom", "Aston Villa", 0, "json", one_out, one_err, &BundledClubs()),
      0)
      << one_err.str();
  const nlohmann::json one = nlohmann::json::parse(one_out.str());
  EXPECT_EQ(one["market"]["date"], "2006-01-02");
  EXPECT_EQ(one["market"]["prices_of"], "average of many bookmakers");

  // The whole season over it, without --force: its fixtures are results now.
  const ImportRun whole = Import({"-o", dir.str(), kWholeSeason});
  ASSERT_EQ(whole.status, 0) << whole.messages;
  EXPECT_TRUE(whole.messages.ends_with("/Year2006.txt: 2005/06 updated, 200 -> 380 matches\n"))
      << whole.messages;
  TempDir fresh;
  ASSERT_EQ(Import({"-o", fresh.str(), kWholeSeason}).status, 0);
  EXPECT_EQ(Read(dir.str() + "/Year2006.matches.csv"), Read(fresh.str() + "/Year2006.matches.csv"));
  EXPECT_EQ(Read(dir.str() + "/Year2006.txt"), Read(fresh.str() + "/Year2006.txt"));
  const Outcome none = Round(dir.str(), "text");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "leaguestats odds: ENG Premier: no fixture not yet played in Year2006.matches.csv\n"
            "leaguestats odds: no league of 2006 has a fixture not yet played "
            "(Year2006.matches.csv keeps those of a season in progress when its download lists "
            "them)\n");
}

TEST(OddsRound, ALeagueWithoutFixturesIsSaidOnceBesideOneThatHasThem) {
  TempDir dir;
  ASSERT_EQ(Import({"-o", dir.str(), kInProgress}).status, 0);
  // A second league of the season, all played, added to the file: the first keeps its fixtures.
  std::ofstream(dir.str() + "/sc.csv") << "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                                          "SC0,06/08/05,Celtic,Rangers,1,0\n"
                                          "SC0,06/08/05,Hearts,Hibernian,2,2\n"
                                          "SC0,13/08/05,Rangers,Hearts,0,1\n"
                                          "SC0,13/08/05,Hibernian,Celtic,1,3\n";
  const ImportRun added = Import({"-o", dir.str(), dir.str() + "/sc.csv"});
  ASSERT_EQ(added.status, 0) << added.messages;
  const Outcome both = Round(dir.str(), "text");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_TRUE(
      both.out.starts_with("ENG Premier: the next fixtures by date, 2006-01-02 to "
                           "2006-01-04, 4 fixtures\n\n"))
      << both.out;
  EXPECT_EQ(both.err,
            "leaguestats odds: SCO Premier: no fixture not yet played in "
            "Year2006.matches.csv\n");
  // --league keeps one: the one without fixtures alone is a failure, an unknown name too.
  EXPECT_EQ(Round(dir.str(), "csv", "a").status, 0);
  EXPECT_EQ(Round(dir.str(), "csv", "b").status, 1);
  const Outcome unknown = Round(dir.str(), "csv", "serie");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "leaguestats odds: no league of 2006 is named 'serie'\n");

  // A fixture edited to a team its league does not have is said by check and left out.
  std::string archive = Read(dir.str() + "/Year2006.matches.csv");
  const std::size_t row = archive.find("\r\n2,a,,r,b,");
  ASSERT_NE(row, std::string::npos);
  archive[row + 7] = 'x';
  std::ofstream(dir.str() + "/Year2006.matches.csv", std::ios::binary) << archive;
  std::string checked;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2006.txt"}, false, checked), 0);
  EXPECT_NE(checked.find("Year2006.matches.csv: 1 of 180 fixtures name no two teams of its league "
                         "in the season file (edited since?) and is left out: row 206\n"),
            std::string::npos)
      << checked;
  EXPECT_NE(checked.find(", 179 fixtures not yet played\n"), std::string::npos) << checked;
  const Outcome edited = Round(dir.str(), "text", "a");
  EXPECT_EQ(edited.status, 0);
  EXPECT_TRUE(
      edited.out.starts_with("ENG Premier: the next fixtures by date, 2006-01-02 to "
                             "2006-01-04, 3 fixtures\n"))
      << edited.out;
  EXPECT_NE(edited.err.find("row 206"), std::string::npos) << edited.err;
}

}  // namespace
