// A new user's first runs through the real programs: a folder without seasons says what to do
// once the box has gone, and drawchart's not-found message waits for any key.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/run_program.h"
#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

bool ScreenHolds(const TmuxScreen& screen, std::string_view text) {
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(FirstRun, AnEmptyFolderKeepsTheBoxThenSaysWhatToDo) {
  TempDir dir;
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("ERROR: subor Year200?.txt sa nenasiel.")) << screen.Dump();
  const auto status = screen.WaitForExit(Seconds(9));
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  ASSERT_TRUE(screen.WaitForText("leaguestats: no season file here;")) << screen.Dump();
  EXPECT_TRUE(ScreenHolds(screen, "try 'leaguestats examples ~/seasons' or")) << screen.Dump();
  EXPECT_FALSE(ScreenHolds(screen, "1900")) << screen.Dump();
}

TEST(FirstRun, DrawchartsNotFoundWaitEndsOnAnyKey) {
  for (const char* key : {"Escape", "Enter", "q", "Space", "Down"}) {
    SCOPED_TRACE(key);
    TempDir dir;
    TmuxScreen screen;
    screen.Start(LS_BINARY_DIR "/drawchart", dir.str());
    ASSERT_TRUE(screen.WaitForText("Subor Year20__.txt sa  v tomto adresari nenasiel."))
        << screen.Dump();
    const auto pressed = Clock::now();
    screen.SendKey(key);
    const auto status = screen.WaitForExit(Seconds(5));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_LT(Clock::now() - pressed, Seconds(3));
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
  }
}

// What a slip on the command line is answered with, in a folder of the sample seasons, one of
// 1974/75 with an abbreviated club, and a folder of them.
TEST(Suggestions, SlipsAreAnsweredWithWhatWasMeant) {
  TempDir dir;
  const std::filesystem::path seasons = dir.path() / "football";
  std::filesystem::copy(LS_EXAMPLES "/football", seasons);
  std::filesystem::remove(seasons / "README.md");
  dir.Write("football/Year1975.txt",
            CrLf({"L GER 1.Liga", "a Hertha BSC", "b Neunkirchen;B. Neunkirchen", "c Schalke 04",
                  "01ab21ca00"}));
  const std::string leaguestats = LS_BINARY_DIR "/leaguestats";
  const struct {
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string said;  // in standard error, or standard output for status 0
  } cases[] = {
      {leaguestats,
       {"-C", "football", "history", "arsnal"},
       1,
       "leaguestats history: no team is named 'arsnal'; did you mean 'Arsenal FC'?\n"},
      {leaguestats,
       {"-C", "football", "h2h", "arsenal", "chelsa"},
       1,
       "leaguestats h2h: no team is named 'chelsa'; did you mean 'Chelsea FC'?\n"},
      {leaguestats,
       {"-C", "football", "history", "Borussia"},
       1,
       "leaguestats history: 'Borussia' names 3 teams:\n  B. Mönchengladbach  2022-2024, 3 "
       "seasons\n  B. Neunkirchen  1975, 1 season\n  Borussia Dortmund  2022-2024, 3 seasons\n"},
      {leaguestats,
       {"-C", "football", "matches", "--team", "Dortmund", "--year", "1975"},
       1,
       "leaguestats matches: Borussia Dortmund plays in no league of Year1975.txt; it plays in "
       "2022-2024 (3 seasons); try --year 2022\n"},
      {leaguestats,
       {"football/Year2024.txt"},
       2,
       "leaguestats: unknown command 'football/Year2024.txt'; to open that season, try "
       "'leaguestats -C football --year 2024'\n"},
      {leaguestats,
       {"football"},
       2,
       "leaguestats: unknown command 'football'; to read the seasons of that folder, try "
       "'leaguestats -C football'\n"},
      {LS_BINARY_DIR "/drawchart",
       {"football"},
       2,
       "drawchart: unknown argument 'football'; to read the seasons of that folder, try "
       "'drawchart -C football'\n"},
      {leaguestats,
       {"help"},
       0,
       "Browse the sports seasons (Year<yyyy>.txt) of the current directory.\nUsage: "
       "leaguestats [OPTIONS] [SUBCOMMAND]\n"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const Outcome run = RunProgram(dir.str(), c.program, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string& text = c.status == 0 ? run.out : run.err;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
  }
}

}  // namespace
