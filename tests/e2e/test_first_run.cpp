// A new user's first runs through the real programs: a folder without seasons says what to do
// once the box has gone, and drawchart's not-found message waits for any key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

}  // namespace
