// `leaguestats import` as a user runs it: exit status, what is written and what is not,
// and the messages on standard error.
#include "shell/command_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

const std::string kFixtures = std::string(LS_FIXTURES) + "/import/";

struct ImportRun {
  int status;
  std::string messages;
};

ImportRun Import(const std::vector<std::string>& args) {
  CLI::App app{"", "leaguestats"};
  CommandRunner run;
  AddImportCommand(app, run);
  std::vector<const char*> argv = {"leaguestats", "import"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  testing::internal::CaptureStderr();
  int status = ParseCommandLine(app, static_cast<int>(argv.size()), argv.data());
  if (status < 0) status = run ? run() : -1;
  return {status, testing::internal::GetCapturedStderr()};
}

struct ImportCommand : ::testing::Test {
  TempDir out;
  std::string Out() const { return out.str(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ImportCommand, LeaguesOfOneCallGoIntoOneSeasonFileInTheOrderGiven) {
  const ImportRun r = Import({"-o", Out(), "--year", "2024", kFixtures + "de.1.json",
                              kFixtures + "E0_2324.csv=Premier", kFixtures + "at.1.json"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(Files(), std::vector<std::string>{"Year2024.txt"});
  const std::string season = out.Read("Year2024.txt");
  EXPECT_EQ(season.find("L GER 1.Liga\r\n"), 0u);
  EXPECT_NE(season.find("\r\n\r\nL Premier\r\n"), std::string::npos);
  EXPECT_NE(season.find("\r\n\r\nL AUT 1.Liga\r\n"), std::string::npos);
  EXPECT_LT(season.find("L Premier"), season.find("L AUT 1.Liga"));
  EXPECT_NE(r.messages.find("E0_2324.csv: left out 1 match without a score\n"), std::string::npos);
  EXPECT_NE(r.messages.find(Out() + "/Year2024.txt: 3 leagues, "), std::string::npos);
}

TEST_F(ImportCommand, EachSeasonGetsTheYearOfItsLastMatch) {
  const ImportRun r = Import({"-o", Out(), kFixtures + "D1_9899.csv", kFixtures + "NOR.csv"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(Files(), (std::vector<std::string>{"Year1998.txt", "Year2012.txt", "Year2013.txt"}));
  // Clubs by the register's names, whatever the download calls them.
  EXPECT_EQ(out.Read("Year1998.txt")
                .find("L GER 1.Liga\r\na Bayern;Bayern M\x81nchen\r\nb F\x81rth\r\n"
                      "c K\x94ln;1. FC K\x94ln\r\nd Wolfsburg;VfL Wolfsburg\r\n"),
            0u);

  TempDir picked;
  const ImportRun one =
      Import({"-o", picked.str(), "--season", "2013", kFixtures + "NOR.csv=Norway"});
  EXPECT_EQ(one.status, 0) << one.messages;
  EXPECT_TRUE(picked.Exists("Year2013.txt"));
  EXPECT_FALSE(picked.Exists("Year2012.txt"));
  EXPECT_EQ(picked.Read("Year2013.txt").substr(0, 10), "L Norway\r\n");
}

TEST_F(ImportCommand, AnExistingSeasonIsReplacedOnlyWithForce) {
  out.Write("Year2023.txt", "mine");
  const ImportRun refused = Import({"-o", Out(), kFixtures + "E0_2324.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.messages.find("Year2023.txt: exists; give --force to replace it"),
            std::string::npos);
  EXPECT_EQ(out.Read("Year2023.txt"), "mine");

  const ImportRun forced = Import({"-o", Out(), "--force", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(forced.status, 0) << forced.messages;
  EXPECT_EQ(out.Read("Year2023.txt").substr(0, 15), "L ENG Premier\r\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"Year2023.txt"});  // no temporary file left
}

TEST_F(ImportCommand, RenamesFromANamesFile) {
  TempDir dir;
  dir.Write("names.txt",
            "Nott'm Forest=Forest;Nottingham Forest\nMan City=Manchester City\n"
            "Nobody=X\n");
  const ImportRun r =
      Import({"-o", Out(), "--names", dir.str() + "/names.txt", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_NE(r.messages.find("names.txt:3: warning: no team is called \"Nobody\""),
            std::string::npos);
  const std::string season = out.Read("Year2023.txt");
  EXPECT_NE(season.find("c Forest;Nottingham Forest\r\n"), std::string::npos);
  EXPECT_NE(season.find("d Manchester City\r\n"), std::string::npos);  // 15 characters
}

TEST_F(ImportCommand, BadInputFailsWithFileAndLineAndWritesNothing) {
  TempDir dir;
  dir.Write("bad.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\nE0,01/08/2023,A,B,1,x\n");
  dir.Write("header.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\n,,,,,\n");
  dir.Write("long.json",
            "{\"matches\": [{\"round\": \"Matchday 1\", \"date\": \"2024-01-01\", "
            "\"team1\": \"A\", \"team2\": \"B\", \"score\": {\"ft\": [40, 0]}}]}");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{dir.str() + "/bad.csv"}, "bad.csv:2: away goals \"x\" is not a whole number"},
      {{dir.str() + "/long.json"}, "long.json:1: score 40; a score is at most 35"},
      {{dir.str() + "/header.csv"}, "header.csv: no played league match"},
      {{dir.str() + "/missing.csv"}, "missing.csv: cannot be read (No such file or directory)"},
      {{dir.str()}, ": is not a regular file"},
      {{"--season", "1999", kFixtures + "NOR.csv"},
       "NOR.csv: no season 1999 (it holds 2 seasons: 2012, 2013); give one of them"},
      // A good file and a bad one: the good one is not written either.
      {{kFixtures + "E0_2324.csv", dir.str() + "/bad.csv"}, "bad.csv:2:"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-o", Out()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ImportRun r = Import(args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
    EXPECT_TRUE(Files().empty()) << c.message;
  }
}

TEST_F(ImportCommand, UsageErrorsGiveStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--year", "1899", kFixtures + "E0_2324.csv"},
      {"--year", "0x7E8", kFixtures + "E0_2324.csv"},
      {"--bogus", kFixtures + "E0_2324.csv"},
      {kFixtures + "E0_2324.csv="},
      {"--year", "2013", kFixtures + "NOR.csv"},  // two seasons cannot share one year
      {"--year", "2024", kFixtures + "D1_9899.csv", kFixtures + "E0_2324.csv"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> all = {"-o", Out()};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(Import(all).status, 2) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(Files().empty());
  }
}

TEST_F(ImportCommand, HelpFitsAnEightyColumnTerminal) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Import({"--help"}).status, 0);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("--names FILE"), std::string::npos);
  std::size_t widest = 0;
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    widest = std::max(widest, end - at);
  }
  EXPECT_LE(widest, 80u) << help;
}

TEST_F(ImportCommand, NoSourceByteReachesTheTerminalInAMessage) {
  TempDir dir;
  dir.Write("esc.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\nE0,01/08/2023,A\x1B]0;x\x07,B,1,\n");
  const ImportRun r = Import({"-o", Out(), dir.str() + "/esc.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.messages.find('\x1B'), std::string::npos) << r.messages;
}

}  // namespace
