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

// Looks once and does not wait, so a caller first waits for some text of the same message. Each
// row is searched by itself: a phrase that wraps onto the next row is not found, and the text
// passed in has to fit within one row.
bool ScreenHolds(const TmuxScreen& screen, std::string_view text) {
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// No key is sent in this test: the box has to appear, go away and leave the message behind by
// itself. The order of the waits matters, as the box is looked for while the program still runs
// and the message after it has ended.
TEST(FirstRun, AnEmptyFolderKeepsTheBoxThenSaysWhatToDo) {
  TempDir dir;
  TmuxScreen screen;
  screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
  ASSERT_TRUE(screen.WaitForText("ERROR: subor Year200?.txt sa nenasiel.")) << screen.Dump();
  // Nine seconds is the upper limit for the program ending unaided; the time the box stays up is
  // not measured.
  const auto status = screen.WaitForExit(Seconds(9));
  // The status is empty when no exit was seen, so the test has to stop here before the next line
  // dereferences it.
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  ASSERT_TRUE(screen.WaitForText("leaguestats: no season file here;")) << screen.Dump();
  // The message up to "or" takes 73 columns, so on an 80-column row this piece is whole, while the
  // second suggestion after it would run past the edge and be split.
  EXPECT_TRUE(ScreenHolds(screen, "try 'leaguestats examples ~/seasons' or")) << screen.Dump();
  // A single look is enough to show absence only because the message is already on the screen by
  // now.
  EXPECT_FALSE(ScreenHolds(screen, "1900")) << screen.Dump();
}

// Each key gets a new folder and a new program, since one press ends the run.
TEST(FirstRun, DrawchartsNotFoundWaitEndsOnAnyKey) {
  for (const char* key : {"Escape", "Enter", "q", "Space", "Down"}) {
    SCOPED_TRACE(key);
    TempDir dir;
    TmuxScreen screen;
    screen.Start(LS_BINARY_DIR "/drawchart", dir.str());
    // The key may go out only once the message is up, otherwise the test would not show that it
    // was the wait that the key ended.
    ASSERT_TRUE(screen.WaitForText("Subor Year20__.txt sa  v tomto adresari nenasiel."))
        << screen.Dump();
    // Taken before the key is sent, so the measured time covers the key's delivery as well as the
    // exit.
    const auto pressed = Clock::now();
    screen.SendKey(key);
    // Longer than the three seconds allowed below: an exit after four seconds still yields its
    // status and then fails on the time, which tells a slow exit from none.
    const auto status = screen.WaitForExit(Seconds(5));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_LT(Clock::now() - pressed, Seconds(3));
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
    EXPECT_TRUE(screen.WaitForText("drawchart: no season file here; try 'leaguestats examples"))
        << screen.Dump();
  }
}

// What a slip on the command line is answered with, in a folder of the sample seasons, one of
// 1974/75 with an abbreviated club, and a folder of them.
TEST(Suggestions, SlipsAreAnsweredWithWhatWasMeant) {
  // The seasons go into a subfolder and the programs run in its parent, so that "football" and
  // "football/Year2024.txt" are real relative paths for the cases that name them.
  TempDir dir;
  const std::filesystem::path seasons = dir.path() / "football";
  std::filesystem::copy(LS_EXAMPLES "/football", seasons);
  std::filesystem::remove(seasons / "README.md");
  // Written after the copy, which creates the folder. This season serves two cases: "B.
  // Neunkirchen" is the third team that "Borussia" has to find, and 1975 is a year in which
  // Dortmund plays in no league. Its last line is round 01 with two matches, ab 2-1 and ca 0-0.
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
    // A refusal is looked for on standard error and a successful answer on standard output, so
    // text sent to the wrong stream fails the case.
    const std::string& text = c.status == 0 ? run.out : run.err;
    // Searched for anywhere in the text, because more may follow it, such as the rest of the help
    // page after its usage line.
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
  }
}

// Every refusal in one voice, "PROGRAM[ COMMAND]: what happened; what to do", and --year before
// the command as the command's own.
TEST(OneVoice, RefusalsSayWhatHappenedAndWhatToDo) {
  TempDir empty;
  const std::string leaguestats = LS_BINARY_DIR "/leaguestats";
  const std::string drawchart = LS_BINARY_DIR "/drawchart";
  // The bundled folder itself, not a copy, so the cases run in it should only read: a successful
  // "report" would leave its Info file among the examples.
  const std::string football = LS_EXAMPLES "/football";
  // The part the commands share; each case puts its own "leaguestats COMMAND: " in front, which
  // checks that the refusal names the command that was typed.
  const std::string here =
      "no season file here; try 'leaguestats examples ~/seasons' or "
      "'leaguestats import'";
  const struct {
    std::string directory, program;
    std::vector<std::string> args;
    int status;
    std::string said;  // the first line of standard error, or standard output for status 0
  } cases[] = {
      {empty.str(), leaguestats, {"check"}, 1, "leaguestats check: " + here},
      {empty.str(), leaguestats, {"export"}, 1, "leaguestats export: " + here},
      {empty.str(), leaguestats, {"report"}, 1, "leaguestats report: " + here},
      {empty.str(), leaguestats, {"print"}, 1, "leaguestats print: " + here},
      {empty.str(), leaguestats, {"table"}, 1, "leaguestats table: " + here},
      {empty.str(), leaguestats, {"matches"}, 1, "leaguestats matches: " + here},
      {empty.str(), leaguestats, {"history", "arsenal"}, 1, "leaguestats history: " + here},
      {empty.str(), leaguestats, {"odds", "--backtest"}, 1, "leaguestats odds: " + here},
      {football,
       leaguestats,
       {"export", "--year", "1999"},
       1,
       "leaguestats export: no season file Year1999.txt in this directory; its seasons: "
       "2022-2024 (3 seasons)"},
      {football,
       leaguestats,
       {"odds", "--year", "abc", "a", "b"},
       2,
       "leaguestats odds: --year: a year from 1900 to 2155 in four digits"},
      {football,
       leaguestats,
       {"table", "--round", "x"},
       2,
       "leaguestats table: --round: 'x' is no number from 1 to 99"},
      {football,
       drawchart,
       {"Lipa"},
       2,
       "drawchart: unexpected argument 'Lipa'; drawchart takes only the options of its help"},
      {football,
       drawchart,
       {"--year", "1990"},
       1,
       "drawchart: no season file Year1990.txt in this directory; without --year it charts the "
       "first there is"},
      {football,
       leaguestats,
       {"--year", "2023", "history", "arsenal"},
       2,
       "leaguestats history: takes no --year; leave it out"},
      {football,
       leaguestats,
       {"--year", "2023", "export", "--year", "2024"},
       2,
       "leaguestats export: --year given twice, 2023 before the command and 2024 after it; give "
       "it once"},
      {football,
       leaguestats,
       {"--year", "2023", "table", "--league", "a"},
       0,
       "ENG Premier, 2022/23"},
      {football,
       leaguestats,
       {"--year", "2023", "matches", "--league", "a"},
       0,
       "year,season,league,"},
      {football, leaguestats, {"--year", "2023", "export", "--format", "csv"}, 0, "year,season,"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const Outcome run = RunProgram(c.directory, c.program, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string& text = c.status == 0 ? run.out : run.err;
    // Cuts the output to its first line and then to the length of the expected text, so this is a
    // comparison of beginnings: "year,season," matches a longer CSV header. An expected text with
    // a line break in it could never match.
    EXPECT_EQ(text.substr(0, text.find('\n')).substr(0, c.said.size()), c.said) << text;
    if (c.status == 0) {
      // Year 2023 is the season 2022/23, and 2023/24 is the newest one here, so its absence shows
      // that the year given before the command reached it. Every case with status 0 is held to
      // this, so a new one that rightly prints 2023/24 would fail.
      EXPECT_EQ(run.out.find("2023/24"), std::string::npos);  // the season asked for alone
    }
  }
}

}  // namespace
