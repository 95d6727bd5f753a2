// An imported season opens in the real leaguestats: `leaguestats import` writes the season
// of a downloaded results file, and the program shows its league and, after the league's
// letter, the table with the imported teams and their records.
#include <gtest/gtest.h>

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

}  // namespace
