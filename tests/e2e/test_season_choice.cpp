// --year in a real terminal: leaguestats opens that season and Up and Down go on from it
// through the seasons around it, drawchart charts it, a missing or impossible year is refused
// before the terminal is touched; Esc ends drawchart from any league.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

const std::string kLeagueStats = LS_BINARY_DIR "/leaguestats";
const std::string kDrawChart = LS_BINARY_DIR "/drawchart";

// Seasons 1964 to 2009, each with two leagues named after its year, so every screen tells
// which season it shows.
void WriteSeasons(const TempDir& dir) {
  for (int year = 1964; year <= 2009; ++year) {
    const std::string y = std::to_string(year);
    dir.Write("Year" + y + ".txt", "L Liga " + y +
                                       "\r\na Lipa\r\nb Javor\r\nc Dub\r\n01ab21ca00\r\n02bc13\r\n"
                                       "\r\nL Druha " +
                                       y + "\r\na Buk\r\nb Jasen\r\n01ab11\r\n");
  }
}

// The first screen's title line, glyphs and colours: "Euro.Fotbal yyyy/yy" in cyan, then blank.
bool ShowsTitle(const TmuxScreen& screen, const std::string& label) {
  const std::string title = "Euro.Fotbal " + label;
  if (screen.Text(1, 1, 20) != title + " ") return false;
  for (int column = 1; column <= static_cast<int>(title.size()); ++column) {
    if (column != 12 && screen.Colours(column, 1) != TmuxScreen::ColoursOf(3)) return false;
  }
  return true;
}

TEST(SeasonChoice, YearOpensThatSeasonAndUpDownGoOnAroundIt) {
  TempDir dir;
  WriteSeasons(dir);
  const struct {
    std::vector<std::string> args;
    const char* first;
    std::vector<std::pair<const char*, const char*>> steps;  // key, then the title's label
  } cases[] = {
      {{"--year", "1975"},
       "1974/75",
       {{"Up", "1973/74"}, {"Down", "1974/75"}, {"Down", "1975/76"}, {"Up", "1974/75"}}},
      // Near an end: around 1965 the list is 1964 to 1983, so Up from 1964 wraps to 1983.
      {{"--year", "1965"}, "1964/65", {{"Up", "1963/64"}, {"Up", "1982/83"}}},
      // Without it: the latest, and the 20 latest (Down from 2009 wraps to 1990), as before.
      {{}, "2008/09", {{"Up", "2007/08"}, {"Down", "2008/09"}, {"Down", "1989/90"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no option" : c.args[1]);
    TmuxScreen screen;
    screen.Start(kLeagueStats, dir.str(), c.args);
    ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return ShowsTitle(s, c.first); }))
        << screen.Dump();
    for (const auto& step : c.steps) {
      // The step itself goes into the lambda: clang 14 cannot capture structured bindings.
      const char* label = step.second;
      SCOPED_TRACE(step.first);
      screen.SendKey(step.first);
      ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return ShowsTitle(s, label); }))
          << screen.Dump();
    }
    screen.SendKey("Escape");
    EXPECT_EQ(screen.WaitForExit(), 0);
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
  }
}

// print --year goes the same way without a terminal: its first line is the title.
TEST(SeasonChoice, PrintWithAYearStepsThroughTheSameList) {
  TempDir dir;
  WriteSeasons(dir);
  const std::pair<const char*, const char*> cases[] = {
      {"", "1974/75"}, {"<up>", "1973/74"}, {"<down>", "1975/76"}, {"<up><up><down>", "1973/74"}};
  for (const auto& [keys, label] : cases) {
    const Outcome run =
        RunProgram(dir.str(), kLeagueStats, {"print", "--year", "1975", "--keys", keys});
    const std::string line = run.out.substr(0, run.out.find('\n') + 1);
    EXPECT_EQ(line, "Euro.Fotbal " + std::string(label) + "\n") << keys;
  }
}

TEST(SeasonChoice, MissingOrImpossibleYearIsRefusedBeforeTheTerminalIsSetUp) {
  TempDir dir;
  WriteSeasons(dir);
  const struct {
    const std::string& program;
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {kLeagueStats, {"--year", "1963"}, 1, "leaguestats: no season file Year1963.txt in this"},
      {kDrawChart, {"--year", "2010"}, 1, "drawchart: no season file Year2010.txt in this"},
      {kLeagueStats, {"--year", "1899"}, 2, "leaguestats: --year: a year from 1900 to 2155"},
      {kDrawChart, {"--year", "75"}, 2, "drawchart: --year: a year from 1900 to 2155"},
      {kLeagueStats, {"--year", "1975", "history", "x"}, 2, "leaguestats history: takes no --year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " " + c.args[1]);
    // A terminal the programs cannot use: had they set it up, they would refuse it instead.
    TmuxScreen screen;
    screen.Start(c.program, dir.str(), c.args, {"TERM=dumb"});
    EXPECT_EQ(screen.WaitForExit(), c.status);
    EXPECT_TRUE(screen.WaitForText(c.message)) << screen.Dump();
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
    EXPECT_FALSE(dir.Exists("Info1963.txt"));
    EXPECT_FALSE(dir.Exists("Info1975.txt"));
  }
}

// drawchart --year charts that season, Enter goes to its next league, and Esc ends the
// program from any league with status 0 and the terminal as it was.
TEST(SeasonChoice, DrawChartChartsTheYearAndEscEndsItFromAnyLeague) {
  TempDir dir;
  WriteSeasons(dir);
  const struct {
    std::vector<std::string> args;
    std::vector<const char*> leagues;  // shown one after the other, Enter between; then Esc
  } cases[] = {
      {{"--year", "1975"}, {"Liga 1975"}},
      {{"--year", "1975"}, {"Liga 1975", "Druha 1975"}},
      {{"--year", "2009"}, {"Liga 2009", "Druha 2009"}},
      {{}, {"Liga 1964"}},  // without it, the first file, as before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no option" : c.args[1]);
    TmuxScreen screen;
    screen.Start(kDrawChart, dir.str(), c.args);
    for (std::size_t i = 0; i < c.leagues.size(); ++i) {
      if (i > 0) screen.SendKey("Enter");
      std::string name = c.leagues[i];
      name.resize(12, ' ');
      ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return s.Text(1, 13, 12) == name; }))
          << screen.Dump();
    }
    ASSERT_TRUE(screen.WaitStable());
    EXPECT_FALSE(screen.ExitStatus().has_value());
    screen.SendKey("Escape");
    EXPECT_EQ(screen.WaitForExit(), 0) << screen.Dump();
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
  }
}

}  // namespace
