// `leaguestats import` as a user runs it: exit status, what is written and what is not,
// and the messages on standard error.
#include "shell/command_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_import.h"
#include "support/temp_dir.h"

namespace {

// Ends in a slash, so a file name, with or without =LEAGUE after it, is simply appended.
const std::string kFixtures = std::string(LS_FIXTURES) + "/import/";

// Reads in binary so that line ends stay as they are. A file that cannot be opened gives an empty
// string, which the callers notice when their search for a known text fails.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(kFixtures + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an output directory of its own, passed to import with -o. Files() lists whatever
// is in it, so a comparison with the full list also catches a leftover temporary file or an
// unexpected season.
struct ImportCommand : ::testing::Test {
  TempDir out;
  std::string Out() const { return out.str(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no set order, so the names are sorted before tests
    // compare them.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ImportCommand, LeaguesOfOneCallGoIntoOneSeasonFileInTheOrderGiven) {
  // --year puts the three sources into one file, and =Premier stands in for the name ENG Premier
  // that this source gets by itself. The sections must follow the order of the arguments.
  const ImportRun r = Import({"-o", Out(), "--year", "2024", kFixtures + "de.1.json",
                              kFixtures + "E0_2324.csv=Premier", kFixtures + "at.1.json"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(Files(), (std::vector<std::string>{"Year2024.matches.csv", "Year2024.txt"}));
  const std::string season = out.Read("Year2024.txt");
  // Position 0 means that the first league opens the file. The later ones are looked for after two
  // line ends in a row, the empty line that separates leagues.
  EXPECT_EQ(season.find("L GER 1.Liga\r\n"), 0u);
  EXPECT_NE(season.find("\r\n\r\nL Premier\r\n"), std::string::npos);
  EXPECT_NE(season.find("\r\n\r\nL AUT 1.Liga\r\n"), std::string::npos);
  EXPECT_LT(season.find("L Premier"), season.find("L AUT 1.Liga"));
  EXPECT_EQ(r.messages.find("without a score"), std::string::npos);
  EXPECT_NE(r.messages.find(Out() + "/Year2024.txt: 3 leagues, "), std::string::npos);
  // Its one fixture is of a club that has not played yet: the season file has no letter for it.
  EXPECT_NE(r.messages.find("E0_2324.csv: left out 1 fixture of a team that has played no match "
                            "yet\n"),
            std::string::npos)
      << r.messages;
}

TEST_F(ImportCommand, EachSeasonGetsTheYearOfItsLastMatch) {
  // A season is filed under the year in which it ends, so 1998/99 goes to 1999. NOR.csv holds two
  // seasons, so this one source gives two season files and two match archives.
  const ImportRun r = Import({"-o", Out(), kFixtures + "D1_9899.csv", kFixtures + "NOR.csv"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(Files(), (std::vector<std::string>{"Year1999.matches.csv", "Year1999.txt",
                                               "Year2012.matches.csv", "Year2012.txt",
                                               "Year2013.matches.csv", "Year2013.txt"}));
  // Clubs by the register's names, whatever the download calls them.
  EXPECT_EQ(out.Read("Year1999.txt")
                .find("L GER 1.Liga\r\na Bayern;Bayern M\x81nchen\r\nb F\x81rth\r\n"
                      "c K\x94ln;1. FC K\x94ln\r\nd Wolfsburg;VfL Wolfsburg\r\n"),
            0u);

  TempDir picked;
  const ImportRun one =
      Import({"-o", picked.str(), "--season", "2013", kFixtures + "NOR.csv=Norway"});
  EXPECT_EQ(one.status, 0) << one.messages;
  // --season picks one season out of a source with several, and the other must leave no file
  // behind.
  EXPECT_TRUE(picked.Exists("Year2013.txt"));
  EXPECT_FALSE(picked.Exists("Year2012.txt"));
  EXPECT_EQ(picked.Read("Year2013.txt").substr(0, 10), "L Norway\r\n");
}

TEST_F(ImportCommand, AnExistingSeasonIsReplacedOnlyWithForce) {
  // This text is no season at all, so there is nothing to compare the download with, and import
  // must refuse instead of treating the file as one to update.
  out.Write("Year2024.txt", "mine");
  const ImportRun refused = Import({"-o", Out(), kFixtures + "E0_2324.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.messages.find("Year2024.txt: exists and does not load as a season (line 1: "),
            std::string::npos)
      << refused.messages;
  EXPECT_TRUE(refused.messages.ends_with("; give --force to replace it\n")) << refused.messages;
  EXPECT_EQ(out.Read("Year2024.txt"), "mine");

  const ImportRun forced = Import({"-o", Out(), "--force", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(forced.status, 0) << forced.messages;
  EXPECT_EQ(out.Read("Year2024.txt").substr(0, 15), "L ENG Premier\r\n");
  // No temporary file left; the match archive beside the season.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Year2024.matches.csv", "Year2024.txt"}));
}

// A later download of a season on disk updates it; every other difference waits for --force,
// and another season is never replaced.
TEST_F(ImportCommand, ASeasonInProgressIsUpdatedAndNoOtherSeasonIsReplaced) {
  // Two downloads of one season, with 190 matches in December and 345 in April. Going forward from
  // one to the other adds matches, so no --force is needed.
  const std::string december = kFixtures + "seasons/dec/season-1011.csv";
  const std::string april = kFixtures + "seasons/apr/season-1011.csv";
  const std::string file = Out() + "/Year2011.txt";
  const ImportRun first = Import({"-o", Out(), december});
  ASSERT_EQ(first.status, 0) << first.messages;
  EXPECT_NE(first.messages.find("season-1011.csv: its matches run from August to December 2010: "
                                "taken as the season 2010/11 in progress"),
            std::string::npos)
      << first.messages;
  const std::string in_december = out.Read("Year2011.txt");

  const ImportRun grown = Import({"-o", Out(), april});
  EXPECT_EQ(grown.status, 0) << grown.messages;
  EXPECT_TRUE(grown.messages.ends_with(file + ": 2010/11 updated, 190 -> 345 matches\n"))
      << grown.messages;
  const std::string in_april = out.Read("Year2011.txt");
  // The same download a second time changes nothing and says so, which makes it harmless to repeat
  // an import.
  const ImportRun again = Import({"-o", Out(), april});
  EXPECT_TRUE(again.messages.ends_with(file + ": 2010/11 unchanged, 345 matches\n"));

  // The December download is not all of April's: a step back needs --force.
  const ImportRun back = Import({"-o", Out(), december});
  EXPECT_EQ(back.status, 1);
  // Going back would lose 345 - 190 = 155 matches, the number the message gives.
  EXPECT_NE(back.messages.find(file + ": exists and differs: 155 of its 345 matches of "),
            std::string::npos)
      << back.messages;
  EXPECT_EQ(out.Read("Year2011.txt"), in_april);

  // One result changed in the download, or one name changed by hand in the file.
  TempDir in;
  std::string changed = ReadFixture("seasons/apr/season-1011.csv");
  const std::size_t row = changed.find("2010-08-14,Aston Villa,West Ham,3,0");
  ASSERT_NE(row, std::string::npos);
  // Old and new text are both 35 characters long, so one digit changes, the away goals, and the
  // rest of the file stays as it was. The check before it is needed because replace throws when
  // the position is npos.
  changed.replace(row, 35, "2010-08-14,Aston Villa,West Ham,3,1");
  in.Write("season-1011.csv", changed);
  const ImportRun corrected = Import({"-o", Out(), in.str() + "/season-1011.csv"});
  EXPECT_EQ(corrected.status, 1);
  // The message quotes the result as the season file has it, 3-0, and not the 3-1 of the download.
  EXPECT_NE(corrected.messages.find("(the first: Aston Villa - West Ham 3-0)"), std::string::npos)
      << corrected.messages;
  EXPECT_TRUE(corrected.messages.ends_with("; give --force to replace it\n"));
  EXPECT_EQ(out.Read("Year2011.txt"), in_april);
  std::string edited = in_april;
  // Both words have 8 characters with their space. No result changes, so the refusal that follows
  // comes from the name alone.
  edited.replace(edited.find(" Arsenal"), 8, " Gunners");
  out.Write("Year2011.txt", edited);
  EXPECT_EQ(Import({"-o", Out(), april}).status, 1);
  EXPECT_EQ(out.Read("Year2011.txt"), edited);
  const ImportRun forced = Import({"-o", Out(), "--force", april});
  EXPECT_EQ(forced.status, 0) << forced.messages;
  EXPECT_EQ(out.Read("Year2011.txt"), in_april);

  // Another season given the same year is refused, --force or not.
  const ImportRun other =
      Import({"-o", Out(), "--force", "--year", "2011", kFixtures + "seasons/season-0910.csv"});
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.messages.find(file + ": holds another season, 2010/11 (only "), std::string::npos)
      << other.messages;
  EXPECT_EQ(out.Read("Year2011.txt"), in_april);
  // If both downloads gave the same file, the comparisons with in_april above would prove nothing.
  EXPECT_NE(in_december, in_april);
}

// One league of a season imported into its file keeps the file's other leagues, also when
// --force replaces that league's other results.
TEST_F(ImportCommand, ALeagueAddedToItsSeasonsFileKeepsTheOthers) {
  // The German league brings 306 matches and the Austrian one then adds 192, which makes the 498
  // in the messages below.
  ASSERT_EQ(Import({"-o", Out(), kFixtures + "de.1.json"}).status, 0);
  const ImportRun added = Import({"-o", Out(), kFixtures + "at.1.json"});
  EXPECT_EQ(added.status, 0) << added.messages;
  EXPECT_TRUE(
      added.messages.ends_with("/Year2024.txt: 2023/24 updated, 306 -> 498 matches (AUT "
                               "1.Liga added)\n"))
      << added.messages;
  const std::string both = out.Read("Year2024.txt");
  EXPECT_EQ(both.find("L GER 1.Liga\r\n"), 0u);
  EXPECT_NE(both.find("\r\n\r\nL AUT 1.Liga\r\n"), std::string::npos);
  // The comparison concerns the league being imported, so the German download alone counts as
  // unchanged although the file by now holds two leagues.
  EXPECT_TRUE(Import({"-o", Out(), kFixtures + "de.1.json"})
                  .messages.ends_with(Out() + "/Year2024.txt: 2023/24 unchanged, 498 matches\n"));

  // The German league as another download has it, one result changed: --force replaces that
  // league and keeps the Austrian one.
  TempDir in;
  std::string german = ReadFixture("de.1.json");
  const std::size_t score = german.find("\"ft\": [");
  ASSERT_NE(score, std::string::npos);
  // The first full-time score in the text becomes 9:9. One differing result is enough for the
  // refusal below.
  german.replace(score, 8, "\"ft\": [9, 9], \"was\": [");
  in.Write("de.1.json", german);
  EXPECT_EQ(Import({"-o", Out(), in.str() + "/de.1.json"}).status, 1);
  EXPECT_EQ(out.Read("Year2024.txt"), both);
  const ImportRun forced = Import({"-o", Out(), "--force", in.str() + "/de.1.json"});
  EXPECT_EQ(forced.status, 0) << forced.messages;
  EXPECT_NE(forced.messages.find("; AUT 1.Liga kept as the file had it\n"), std::string::npos)
      << forced.messages;
  EXPECT_NE(out.Read("Year2024.txt").find("\r\n\r\nL AUT 1.Liga\r\n"), std::string::npos);
  // The Austrian section has just been found in place; this shows that the German one really was
  // replaced.
  EXPECT_NE(out.Read("Year2024.txt"), both);
}

// A schedule of the whole NHL: playoff rows left out and counted, the league split into its
// conferences of that season, games between them counted.
TEST_F(ImportCommand, ABigLeaguesScheduleIsSplitByItsConferences) {
  // The 30 teams are more than the 24 that one league of a season file can hold, so the league
  // becomes two. A game between the conferences belongs to neither part, so it is left out and
  // appears only in the count.
  const ImportRun r = Import({"-o", Out(), kFixtures + "nhl/Sch1415.csv"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_NE(r.messages.find("Sch1415.csv: left out 6 playoff games (by its Playoff column)\n"),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.messages.find("Sch1415.csv: left out 62 games between the conferences (a league "
                            "of 30 teams is split into 2)\n"),
            std::string::npos);
  EXPECT_TRUE(r.messages.ends_with("/Year2015.txt: 2 leagues, 30 teams, 98 matches\n"));
  const std::string season = out.Read("Year2015.txt");
  EXPECT_EQ(season.find("L NHL East\r\na Boston;Boston Bruins\r\n"), 0u) << season;
  EXPECT_NE(season.find("\r\n\r\nL NHL West\r\na Anaheim;Anaheim Ducks\r\n"), std::string::npos);
  // Each part keeps its rows of the match archive, with the source's columns.
  const std::string archive = out.Read("Year2015.matches.csv");
  // The fields are version, league letter and order, so these two lines show the order starting
  // again at 1 in the second league.
  EXPECT_NE(archive.find("\r\n1,a,1,"), std::string::npos) << archive.substr(0, 200);
  EXPECT_NE(archive.find("\r\n1,b,1,"), std::string::npos) << archive.substr(0, 200);

  // 26 teams the register places nowhere: the refusal says what can be done.
  TempDir in;
  std::string csv = "Date,Home,Away,GF,GA\n";
  // Each of the 26 teams is at home to the next, and Z to A, so every team plays twice. The day
  // alternates between 1 and 2, which keeps a team's two games apart: A is at home on the 1st and
  // away to Z on the 2nd.
  for (int t = 0; t < 26; ++t) {
    csv += "2020-10-0" + std::to_string(1 + t % 2) + ",Team " + std::string(1, 'A' + t) + ",Team " +
           std::string(1, 'A' + (t + 1) % 26) + ",1,0\n";
  }
  in.Write("big.csv", csv);
  const ImportRun big = Import({"-o", Out(), in.str() + "/big.csv"});
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.messages.find("big.csv: 26 teams, more than the 24 of a season file's league, "
                              "and the register knows no conferences or divisions of its "
                              "clubs; keep a part with --where COL=VALUE"),
            std::string::npos)
      << big.messages;
  EXPECT_EQ(big.messages.find("657"), std::string::npos);
}

// A file without a league column: --league names it, else its clubs do; never a file name
// that is only a season.
TEST_F(ImportCommand, ALeagueWithoutALeagueColumnIsNamedAfterItsClubs) {
  // The register knows these clubs, so they can give the league its name. The message tells the
  // user that the name was worked out and not read from the file.
  const std::string file = kFixtures + "seasons/season-0910.csv";
  const ImportRun by_clubs = Import({"-o", Out(), file});
  EXPECT_EQ(by_clubs.status, 0) << by_clubs.messages;
  EXPECT_NE(by_clubs.messages.find("season-0910.csv: the league is named \"ENG Premier\" after "
                                   "its clubs ("),
            std::string::npos)
      << by_clubs.messages;
  EXPECT_EQ(out.Read("Year2010.txt").substr(0, 15), "L ENG Premier\r\n");

  TempDir named;
  const ImportRun given = Import({"-o", named.str(), "--league", "Premiership", file});
  EXPECT_EQ(given.status, 0) << given.messages;
  EXPECT_EQ(named.Read("Year2010.txt").substr(0, 15), "L Premiership\r\n");

  TempDir in, plain;
  // Alpha and Beta point to no league and the file names are just seasons, so the league is called
  // League. A single match in August still belongs to the season that ends the year after:
  // 2019-08-10 goes into Year2020.txt.
  in.Write("2019-20.csv", "Date,Home,Away,GF,GA\n2019-08-10,Alpha,Beta,1,0\n");
  in.Write("season9394.csv", "Date,Home,Away,GF,GA\n1993-08-10,Alpha,Beta,1,0\n");
  const ImportRun unknown =
      Import({"-o", plain.str(), in.str() + "/2019-20.csv", in.str() + "/season9394.csv"});
  EXPECT_EQ(unknown.status, 0) << unknown.messages;
  EXPECT_EQ(plain.Read("Year2020.txt").substr(0, 10), "L League\r\n");
  EXPECT_EQ(plain.Read("Year1994.txt").substr(0, 10), "L League\r\n");

  // A collection's folder names the league of each of its season files, as its clubs' country
  // tells a name that two countries use apart.
  TempDir collection, by_folder;
  // The two files share their folder name and file name, so the clubs must tell them apart: Bayern
  // Munich and Freiburg lead to GER, Rapid Wien and Sturm Graz to AUT.
  std::filesystem::create_directories(collection.path() / "de" / "bundesliga");
  std::filesystem::create_directories(collection.path() / "at" / "bundesliga");
  collection.Write("de/bundesliga/season-9394.csv",
                   "Date,HomeTeam,AwayTeam,FTHG,FTAG\n1993-08-07,Bayern Munich,Freiburg,3,1\n");
  collection.Write("at/bundesliga/season-9394.csv",
                   "Date,HomeTeam,AwayTeam,FTHG,FTAG\n1993-08-07,Rapid Wien,Sturm Graz,1,1\n");
  const ImportRun folders =
      Import({"-o", by_folder.str(), collection.str() + "/de/bundesliga/season-9394.csv",
              collection.str() + "/at/bundesliga/season-9394.csv"});
  EXPECT_EQ(folders.status, 0) << folders.messages;
  EXPECT_NE(folders.messages.find("the league is named \"GER 1.Liga\" after its folder "
                                  "\"bundesliga\"; give --league NAME"),
            std::string::npos)
      << folders.messages;
  const std::string season = by_folder.Read("Year1994.txt");
  EXPECT_EQ(season.find("L GER 1.Liga\r\n"), 0u) << season;
  EXPECT_NE(season.find("\r\n\r\nL AUT 1.Liga\r\n"), std::string::npos) << season;
}

// Every season file of a call is written, or none; what is in the way is named at once.
TEST_F(ImportCommand, WritesAllOrNothingAndNamesEveryFileInTheWay) {
  const std::vector<std::string> two = {"-o", Out(), kFixtures + "D1_9899.csv",
                                        kFixtures + "E0_2324.csv"};
  out.Write("Year1999.txt", "mine");
  out.Write("Year2024.txt", "mine too");
  const ImportRun both = Import(two);
  EXPECT_EQ(both.status, 1);
  EXPECT_NE(both.messages.find(Out() + "/Year1999.txt: exists and does not load as a season"),
            std::string::npos)
      << both.messages;
  EXPECT_NE(
      both.messages.find("\n" + Out() + "/Year2024.txt: exists and does not load as a season"),
      std::string::npos)
      << both.messages;
  // The advice comes once, at the end, and speaks of them because two files are in the way.
  EXPECT_TRUE(both.messages.ends_with("; give --force to replace them\n")) << both.messages;
  // With this obstacle gone the 1999 season could be written by itself, but the one still blocked
  // must hold back both.
  std::filesystem::remove(out.path() / "Year1999.txt");
  EXPECT_EQ(Import(two).status, 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Year2024.txt"});  // no Year1999.txt alone

  // A FIFO in the way is refused, not opened: the import neither hangs nor writes the other.
  std::filesystem::remove(out.path() / "Year2024.txt");
  // Opening a FIFO for reading normally blocks until another process opens it for writing, so
  // import has to look at the file's type before it opens anything. --force does not change this
  // refusal.
  ASSERT_EQ(::mkfifo((out.path() / "Year2024.txt").c_str(), 0600), 0);
  std::vector<std::string> forced = two;
  forced.insert(forced.begin(), "--force");
  const ImportRun fifo = Import(forced);
  EXPECT_EQ(fifo.status, 1);
  EXPECT_TRUE(fifo.messages.ends_with(Out() + "/Year2024.txt: is not a regular file\n"))
      << fifo.messages;
  EXPECT_EQ(Files(), std::vector<std::string>{"Year2024.txt"});

  // A missing output directory is made, but not its parents.
  const ImportRun made = Import({"-o", Out() + "/new", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(made.status, 0) << made.messages;
  EXPECT_TRUE(out.Exists("new/Year2024.txt"));
  // Two levels are missing here. The message names the parent that is not there, and neither
  // directory is made, so a mistyped path leaves no new tree.
  const ImportRun deep = Import({"-o", Out() + "/no/such", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(deep.status, 1);
  EXPECT_EQ(deep.messages,
            Out() + "/no/such: cannot be made: " + Out() + "/no is not a directory\n");
  EXPECT_FALSE(out.Exists("no"));
}

// Two imports of one season with other contents into one directory at the same moment: one
// writes, the other says why not.
TEST_F(ImportCommand, OfTwoRacingImportsOneWinsAndTheOtherSaysWhy) {
  // Which import gets there first depends on scheduling, so the race is run twenty times, in a new
  // directory each time.
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    pid_t children[2];
    for (const std::string name : {"=Premier", "=Other"}) {
      // The comparison gives 0 or 1, the index of the child. The two league names make the
      // contents differ; with equal contents the second import could find the season unchanged and
      // succeed as well.
      pid_t& child = children[name == "=Other"];
      // Both children are started before either is waited for, otherwise the imports would run one
      // after the other and never meet.
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(2);  // the loser's message is not this test's output
        // _exit ends the child here without running destructors or exit handlers. If the child
        // went on, it would run the rest of the test a second time and destroy its copy of dir
        // while the other import is using that directory.
        _exit(Import({"-o", dir.str(), kFixtures + "E0_2324.csv" + name}).status);
      }
    }
    int succeeded = 0, refused = 0;
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      // A child ended by a signal adds to neither count, so a crash fails the test and cannot pass
      // for a refusal.
      succeeded += WIFEXITED(status) && WEXITSTATUS(status) == 0;
      refused += WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }
    EXPECT_EQ(succeeded, 1) << "round " << round;
    EXPECT_EQ(refused, 1) << "round " << round;
  }
}

TEST_F(ImportCommand, RenamesFromANamesFile) {
  TempDir dir;
  // A line is the source's name, an equals sign and the new name, with a full name after a
  // semicolon where one is wanted. The third line names a club that is not in the source, which
  // gives a warning with its line number and leaves the status at 0.
  dir.Write("names.txt",
            "Nott'm Forest=Forest;Nottingham Forest\nMan City=Manchester City\n"
            "Nobody=X\n");
  const ImportRun r =
      Import({"-o", Out(), "--names", dir.str() + "/names.txt", kFixtures + "E0_2324.csv"});
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_NE(r.messages.find("names.txt:3: warning: no team is called \"Nobody\""),
            std::string::npos);
  const std::string season = out.Read("Year2024.txt");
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
  // The cases cover a bad cell, a score over 35, a table with no played match, paths that cannot
  // be read as a file and a season the source does not hold. The last one shows that a good file
  // given first waits until the others have been read, so one fault keeps everything from being
  // written.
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
    // The whole directory is checked, so a match archive or a temporary file left behind would
    // fail the test as well.
    EXPECT_TRUE(Files().empty()) << c.message;
  }
}

// Files are read side by side, but the one reported is the first in the order given, as
// reading them one after the other would find it.
TEST_F(ImportCommand, OfSeveralBadFilesTheFirstGivenIsReported) {
  TempDir dir;
  dir.Write("bad.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\nE0,01/08/2023,A,B,1,x\n");
  const std::string bad = dir.str() + "/bad.csv", missing = dir.str() + "/missing.csv",
                    good = kFixtures + "E0_2324.csv";
  // The position among the arguments decides, whatever the kind of fault. In good, good, bad the
  // repeated file comes first and gives status 2; in good, bad, good the bad file comes first and
  // gives status 1. not_said belongs to a later fault, which must stay unmentioned.
  const struct {
    std::vector<std::string> files;
    int status;
    std::string said, not_said;
  } cases[] = {
      {{missing, bad}, 1, "missing.csv: cannot be read", "bad.csv"},
      {{good, bad, missing}, 1, "bad.csv:2:", "missing.csv"},
      {{good, good, bad}, 2, "is the same file as", "bad.csv"},
      {{good, bad, good}, 1, "bad.csv:2:", "same file"},
      {{good, good + "=", bad}, 2, "the league name after '=' is empty", "bad.csv"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-o", Out()};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const ImportRun r = Import(args);
    EXPECT_EQ(r.status, c.status) << c.said;
    EXPECT_NE(r.messages.find(c.said), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find(c.not_said), std::string::npos) << r.messages;
    EXPECT_TRUE(Files().empty()) << c.said;
  }
}

TEST_F(ImportCommand, UsageErrorsGiveStatusTwo) {
  // Status 2 is for a request that cannot be carried out as given, 1 for trouble with the files.
  // Some cases still need the files' contents: whether --year 2013 is possible depends on how many
  // seasons NOR.csv holds.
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
    // The first case has no arguments, and back() on an empty vector is undefined, hence the test
    // before it.
    EXPECT_EQ(Import(all).status, 2) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(Files().empty());
  }
}

TEST_F(ImportCommand, HelpFitsAnEightyColumnTerminal) {
  // Help goes to standard output, so it is captured here and not taken from the messages that
  // Import returns.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Import({"--help"}).status, 0);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("--names FILE"), std::string::npos);
  std::size_t widest = 0;
  // Goes from one line end to the next; end - at is the length of a line in bytes without its
  // newline.
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    widest = std::max(widest, end - at);
  }
  EXPECT_LE(widest, 80u) << help;
}

TEST_F(ImportCommand, NoSourceByteReachesTheTerminalInAMessage) {
  TempDir dir;
  // The home team's name carries an escape sequence, and the row has a home score but no away
  // score, so import fails on a source that holds such bytes.
  dir.Write("esc.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\nE0,01/08/2023,A\x1B]0;x\x07,B,1,\n");
  const ImportRun r = Import({"-o", Out(), dir.str() + "/esc.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.messages.find('\x1B'), std::string::npos) << r.messages;
}

}  // namespace

namespace {

// The line that stands between two rounds in the expected season files below.
const std::string kSep = "\xC4\xC4\xC4\xC4";

// Files people have and files that must not pass silently: each case's files, what it gives
// import besides them, and the message, the status and (when written) the exact season.
TEST_F(ImportCommand, TheFilesPeopleHaveAndTheFilesThatMustNotPassSilently) {
  const std::string fd = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n";
  // Builds UTF-16 in little-endian order: the mark FF FE, then each character as its byte and a
  // zero byte. This works because the text stays below U+0100, where Latin-1 and Unicode agree, so
  // F6 is ö in both.
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\nD1,05/08/2005,K\xF6ln,"
                                  "Bochum,1,0\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  // 70,000 nested lists stand where the home goals belong. The message has to describe the value
  // as a list, since repeating it would print 140,000 brackets.
  std::string deep =
      "{\"matches\": [{\"round\": \"Matchday 1\", \"date\": \"2024-01-01\", "
      "\"team1\": \"A\", \"team2\": \"B\", \"score\": {\"ft\": [";
  deep += std::string(70000, '[') + std::string(70000, ']') + ", 1]}}]}";
  const struct {
    const char* what;
    // A name may end in =LEAGUE. That part goes into the argument but not into the name of the
    // file on disk.
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::vector<std::string> args;                           // before the files
    int status;
    // An empty string is found in any text, so a case that leaves this empty checks just the
    // status and the season.
    std::string message;  // a part of standard error
    // Letters follow the names in alphabetical order and not the order of the rows: Sibenik -
    // Rudes 1:0 becomes 01ba10, team b at home to team a. A game decided in overtime or a shootout
    // is written as the level score with the winner's letter in capitals, so Ottawa - Toronto 3:2
    // with SO becomes 01Bc22. Matches of one day go by their time, which puts D - E at 12:30
    // before A B - C at 15:00.
    std::string season;   // Year2006.txt's bytes when written
  } cases[] = {
      {"Windows-1252 keeps its letters",
       {{"hr.csv=HNL", fd + "X1,01/08/2005,\x8Aibenik,Rude\x9A,1,0\r\n"}},
       {},
       0,
       "Year2006.txt: 1 league, 2 teams",
       CrLf({"L HNL", "a NK Rudes", "b Sibenik;HNK Sibenik", "01ba10"})},
      {"UTF-16 with a BOM",
       {{"de.csv", utf16}},
       {},
       0,
       "",
       CrLf({"L GER 1.Liga", "a Bochum;VfL Bochum", "b K\x94ln;1. FC K\x94ln", "01ba10"})},
      {"semicolons, dd.mm.yyyy and ISO dates",
       {{"semi.csv",
         "Div;Date;HomeTeam;AwayTeam;FTHG;FTAG\nE0;05.08.2005;A;B;1;0\n"
         "E0;2005-08-12;B;A;2;2\n"}},
       {},
       0,
       "",
       CrLf({"L ENG Premier", "a A", "b B", "01ab10", kSep, "02ba22"})},
      {"tabs and a date with its time",
       {{"tab.csv",
         "Div\tDate\tHomeTeam\tAwayTeam\tFTHG\tFTAG\n"
         "E0\t2005-08-06 15:00:00\tA B\tC\t0\t3\nE0\t2005-08-06 12:30:00\tD\tE\t1\t1\n"}},
       {},
       0,
       "",
       CrLf({"L ENG Premier", "a A B", "b C", "c D", "d E", "01cd11ab03"})},
      {"any results table by --columns, overtime and shootout from its extra column",
       {{"Sch0506.csv=NHL",
         "Date,Home,Away,GF,GA,OT,Att\n"
         "2005-10-05 19:00:00,Ottawa Senators,Toronto Maple Leafs,3,2,SO,1\n"
         "2005-10-06,Toronto Maple Leafs,Ottawa Senators,2,3,OT,1\n"
         "2005-10-08,Boston Bruins,Ottawa Senators,1,4,,1\n"}},
       {"--columns", "date=Date,home=Home,away=Away,home_goals=GF,away_goals=GA,extra=OT"},
       0,
       "",
       CrLf({"L NHL", "a Boston;Boston Bruins", "b Ottawa;Ottawa Senators",
             "c Toronto;Toronto Maple Leafs", "01Bc22", kSep, "02cB22", kSep, "03ab14"})},
      {"a cut file",
       {{"cut.csv", fd + "E0,05/08/2005,A,B,1,0\r\nE0,06/08/2005,C,D,1"}},
       {},
       1,
       "cut.csv:3: the last row has 5 of the header's 6 fields and no line end: the file is cut "
       "off; download or save it again",
       ""},
      {"a score that is no whole number",
       {{"half.csv", fd + "E0,05/08/2005,A,B,1.5,0\r\n"}},
       {},
       1,
       "half.csv:2: home goals \"1.5\" is not a whole number of goals; correct the row, or leave "
       "both scores empty for a match not played",
       ""},
      {"a year a season file cannot hold",
       {{"far.csv", fd + "E0,11/01/2156,A,B,1,0\r\n"}},
       {},
       1,
       "far.csv:2: date \"11/01/2156\" is in 2156; a season file holds the years 1900 to 2155",
       ""},
      {"two seasons under one --year",
       {{"a.csv", fd + "E0,05/08/2005,A,B,1,0\r\n"}, {"b.csv", fd + "E1,05/08/2006,C,D,1,0\r\n"}},
       {"--year", "2005"},
       2,
       "--year 2005 would put two seasons into one file: ",
       ""},
      {"a season the file does not hold",
       {{"e0.csv", fd + "E0,05/08/2005,A,B,1,0\r\nE0,05/01/2006,B,A,1,0\r\n"}},
       {"--season", "2000/2001"},
       1,
       "e0.csv: holds the season 2005/06, not 2000/2001; give the file of that season, or leave "
       "out --season",
       ""},
      {"the same league twice",
       {{"e0.csv", fd + "E0,05/08/2005,A,B,1,0\r\n"},
        {"e0-again.csv", fd + "E0,06/08/2005,C,D,1,0\r\n"}},
       {},
       1,
       "e0-again.csv: is the league \"ENG Premier\" again (as ",
       ""},
      {"an unknown layout names what the closest one lacks",
       {{"x.csv", "Date,HomeTeam,Opponent,FTHG,FTAG\n05/08/2005,A,B,1,0\n"}},
       {},
       1,
       "x.csv:1: not a known layout: the closest, football-data.co.uk, needs the column AwayTeam; "
       "or name the columns with --columns",
       ""},
      {"a long league name is shortened and said",
       {{"Hockey_Eastern_Conference_0506.csv",
         "Date,Visitor,G,Home,G,,Att.\n2005-10-05,A,2,B,3,,100\n"}},
       {},
       0,
       "the league is named \"Hoc. Eas. C.\" for \"Hockey_Eastern_Conference_0506\" (at most 12 "
       "characters); give --league NAME or FILE=NAME to name it yourself",
       CrLf({"L Hoc. Eas. C.", "a A", "b B", "01ba32"})},
      {"a character with no form is named once a name",
       {{"ru.csv", fd + "R1,05/08/2005,Zenit \xD0\x96,Dynamo \xD0\x96\xD0\x96,1,0\r\n"}},
       {},
       0,
       "warning: \"Dynamo \xD0\x96\xD0\x96\" is written without \"\xD0\x96\" (U+0416): code page "
       "437 has no form for it\n"
       "warning: \"Zenit \xD0\x96\" is written without \"\xD0\x96\" (U+0416): code page 437 has "
       "no form for it\n" +
           Out() + "/Year2006.txt",
       CrLf({"L ru", "a Dynamo", "b Zenit", "01ba10"})},
      {"a score nested 70 000 deep is described, not repeated",
       {{"deep.json", deep}},
       {},
       1,
       "deep.json:1: \"ft\" holds a list, not a number of goals",
       ""},
  };
  for (const auto& c : cases) {
    TempDir in;
    // The cases share one output directory, so --force is given to all of them.
    std::vector<std::string> args = {"-o", Out(), "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (const auto& [name, bytes] : c.files) {
      // Without an equals sign find gives npos, and substr then returns the whole name.
      const std::string file = name.substr(0, name.find('='));
      in.Write(file, bytes);
      args.push_back(in.str() + "/" + name);
    }
    // Removed before each run, so the checks below see what this case wrote and not the season of
    // an earlier one.
    std::filesystem::remove(out.path() / "Year2006.txt");
    const ImportRun r = Import(args);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.messages;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.what << "\n" << r.messages;
    if (c.status == 0 && !c.season.empty()) {
      EXPECT_EQ(out.Read("Year2006.txt"), c.season) << c.what;
    }
    if (c.status != 0) {
      // A failed case must leave no season file, even though --force was given.
      EXPECT_FALSE(out.Exists("Year2006.txt")) << c.what;
    }
  }
  // Controls are left out of a name and said too, once a name however often the name comes;
  // the warnings of unused --names lines stop after ten with their count.
  TempDir in;
  // The same name, with U+001B and the UTF-8 form of U+009B in it, is at home in one row and away
  // in the other, so import meets it twice but may warn about it once.
  in.Write("ctl.csv", fd + "R1,05/08/2005,Zen\x1bit \xC2\x9B,Dynamo,1,0\r\n" +
                          "R1,06/08/2005,Dynamo,Zen\x1bit \xC2\x9B,1,0\r\n");
  std::string names;
  for (int i = 0; i < 2000; ++i) names += "Team " + std::to_string(i) + "=X\n";
  in.Write("names.txt", names + "Dynamo=Dyna\x1bmo\n");
  const ImportRun run =
      Import({"-o", Out(), "--force", "--names", in.str() + "/names.txt", in.str() + "/ctl.csv"});
  EXPECT_EQ(run.status, 0) << run.messages;
  const std::string said = "warning: \"Zen\\x1bit \\xc2\\x9b\" is written without U+001B, U+009B";
  EXPECT_NE(run.messages.find(said), std::string::npos) << run.messages;
  // The first and the last place found are equal only when the text occurs once.
  EXPECT_EQ(run.messages.find(said), run.messages.rfind(said)) << run.messages;
  EXPECT_NE(run.messages.find("\"Dyna\\x1bmo\" is written without U+001B"), std::string::npos);
  EXPECT_NE(run.messages.find("names.txt:10: warning: no team is called \"Team 9\"\n"
                              "warning: and 1,990 more unused --names lines\n"),
            std::string::npos)
      << run.messages;
  // Team 10 would be the eleventh warning, so its absence shows that the list stops after ten.
  EXPECT_EQ(run.messages.find("Team 10\""), std::string::npos);
}

}  // namespace
