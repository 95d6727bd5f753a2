#include "shell/league_stats.h"

#include <gtest/gtest.h>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"
#include "support/temp_dir.h"

namespace {

// A valid season whose one league has the given name, so each season is recognisable.
std::string SeasonText(std::string_view league) {
  return CrLf({"L " + std::string(league), "a Lipa", "b Javor", "c Dub", "01ab21ca00", "02bc13."});
}

struct LoopTest : ::testing::Test {
  TempDir dir;
  OffScreenTerminal terminal;
  TextConsole console{terminal};
  SeasonLoader loader;
  Browsing browsing;

  void Run() { RunLeagueStats(loader, browsing, console, dir.str()); }
};

TEST_F(LoopTest, EscOnTheFirstScreenEndsNormally) {
  dir.Write("Year2005.txt", SeasonText("Liga"));
  terminal.PushKey(27);
  EXPECT_NO_THROW(Run());
  EXPECT_EQ(browsing.seasons.year.view(), "2005");
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(LoopTest, NoSeasonFileEndsInTheErrorBoxWithFailure) {
  try {
    Run();
    FAIL();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(console.RowText(13).substr(16, 38), "ERROR: subor Year200?.txt sa nenasiel.");
}

TEST_F(LoopTest, UpAndDownSwitchSeasonsOnlyWhenThereAreTwo) {
  dir.Write("Year2005.txt", SeasonText("Liga"));
  terminal.PushExtended(72);  // one season: nothing happens, 72 is above the league count
  terminal.PushKey(27);
  Run();
  EXPECT_EQ(browsing.seasons.year.view(), "2005");

  dir.Write("Year2004.txt", SeasonText("Stara"));
  Browsing second;
  terminal.PushExtended(72);
  terminal.PushKey(27);
  RunLeagueStats(loader, second, console, dir.str());
  EXPECT_EQ(second.seasons.year.view(), "2004");
}

TEST_F(LoopTest, EscInTheLeagueViewRestoresTheSavedFirstScreen) {
  dir.Write("Year2005.txt", SeasonText("Liga"));
  terminal.PushKey('a');
  terminal.PushKey(27);
  terminal.PushKey(27);
  Run();
  ScreenSnapshot expected = browsing.FirstScreen;
  // The cursor cell is hidden when the next key is read: (20, 25) after the restore.
  expected[(25 - 1) * 160 + (20 - 1) * 2 + 1] = 0;
  EXPECT_EQ(console.Cells(), expected);
  EXPECT_EQ(browsing.OpenLeague, 1);
}

TEST_F(LoopTest, AnArrowRecordedInTheLeagueViewSwitchesOnTheNextKey) {
  dir.Write("Year2005.txt", SeasonText("Liga"));
  dir.Write("Year2004.txt", SeasonText("Stara"));
  terminal.PushKey('a');
  terminal.PushExtended(72);  // in the league view: names no team
  terminal.PushKey(27);       // back to the first screen
  terminal.PushKey('x');      // any key now switches to the earlier season
  terminal.PushKey(27);
  Run();
  EXPECT_EQ(browsing.seasons.year.view(), "2004");
  std::string screen;  // the overview shown last names the earlier season's league
  for (int row = 1; row <= TextConsole::kRows; ++row) screen += console.RowText(row);
  EXPECT_NE(screen.find("Stara"), std::string::npos);
}

TEST_F(LoopTest, LettersAboveTheLeagueCountDoNothing) {
  dir.Write("Year2005.txt", SeasonText("Liga"));
  terminal.PushKey('b');
  terminal.PushKey(27);
  Run();
  EXPECT_EQ(browsing.OpenLeague, 0);
}

}  // namespace
