// An imported season opens in the real leaguestats: `leaguestats import` writes the season
// of a downloaded results file, and the program shows its league and, after the league's
// letter, the table with the imported teams and their records.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

TEST(Import, TheWrittenSeasonOpensInLeaguestats) {
  TempDir dir;
  const std::string command = std::string(LS_BINARY_DIR) + "/leaguestats -C " + dir.str() +
                              " import " + LS_FIXTURES + "/import/E0_2324.csv=Imported 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(dir.Exists("Year2024.txt"));

  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("Imported")) << screen.Dump();
  EXPECT_NE(screen.Dump().find("A Imported"), std::string::npos) << screen.Dump();
  screen.SendKey("a");
  // Man City: two away wins (3:0 at Burnley, 4:1 at Forest) and a home draw, 8:2.
  ASSERT_TRUE(screen.WaitForText("Man City")) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  screen.Capture();
  bool found = false;
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    const std::string text = screen.RowText(row);
    if (text.find("Man City") != std::string::npos) {
      found = true;
      EXPECT_NE(text.find(" 3 "), std::string::npos) << text;
      EXPECT_NE(text.find("8:2"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(found) << screen.Dump();
  screen.SendKey("Escape");
  ASSERT_TRUE(screen.WaitForText("Imported")) << screen.Dump();
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// A whole NHL schedule (playoff rows and all) opens as the two conferences of its season.
TEST(Import, AWholeNhlScheduleOpensAsItsConferences) {
  TempDir dir;
  const std::string command = std::string(LS_BINARY_DIR) + "/leaguestats -C " + dir.str() +
                              " import " + LS_FIXTURES + "/import/nhl/Sch1415.csv 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(dir.Exists("Year2015.txt"));
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("NHL West")) << screen.Dump();
  EXPECT_NE(screen.Dump().find("A NHL East"), std::string::npos) << screen.Dump();
  EXPECT_NE(screen.Dump().find("B NHL West"), std::string::npos) << screen.Dump();
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// The December download, then April's: the program's own messages and exit statuses.
TEST(Import, ALaterDownloadOfTheSeasonUpdatesItsFile) {
  TempDir dir;
  const auto run = [&](const std::string& download, std::string& said) {
    const std::string command = std::string(LS_BINARY_DIR) + "/leaguestats import -o " + dir.str() +
                                " " + LS_FIXTURES + "/import/seasons/" + download + " 2>" +
                                dir.str() + "/said";
    const int status = std::system(command.c_str());
    said = dir.Read("said");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string said;
  ASSERT_EQ(run("dec/season-1011.csv", said), 0) << said;
  EXPECT_NE(said.find("/Year2011.txt: 1 league, 20 teams, 190 matches\n"), std::string::npos)
      << said;
  ASSERT_EQ(run("apr/season-1011.csv", said), 0) << said;
  EXPECT_NE(said.find("/Year2011.txt: 2010/11 updated, 190 -> 345 matches\n"), std::string::npos)
      << said;
  EXPECT_EQ(run("dec/season-1011.csv", said), 1) << said;
  EXPECT_NE(said.find("give --force to replace it"), std::string::npos) << said;
}

}  // namespace
