// `leaguestats odds` from the outside: what makes a usage error, and a help page that fits
// the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

// Takes the arguments by value, so the subcommand can go in front without changing the caller's
// list. The program runs in the fixture folder itself, not in a copy, so a case here must not
// write files.
Outcome RunOdds(std::vector<std::string> args) {
  args.insert(args.begin(), "odds");
  return RunProgram(LS_FIXTURES "/examples/football", LS_BINARY_DIR "/leaguestats", args);
}

// Status 2 is for a command line refused as such; a well-formed one whose file cannot be read ends
// with 1, as no-such.csv does.
TEST(OddsCommand, UsageErrorsAndRuns) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;  // on standard error, or the start of standard output for status 0
  } cases[] = {
      {{}, 2, "name the home and the away team, or give --backtest"},
      {{"Arsenal"}, 2, "name the away team too"},
      {{"--backtest", "Arsenal"}, 2, "--backtest takes no team"},
      {{"Arsenal", "Chelsea", "--from", "2023"}, 2, "--from requires --backtest"},
      {{"--backtest", "--year", "2023"}, 2, "--year excludes --backtest"},
      {{"--backtest", "--format", "csv"}, 2, "--format csv is for --fixtures"},
      {{"--fixtures", "f.csv", "Arsenal"}, 2, "--fixtures takes no team"},
      {{"--fixtures", "f.csv", "--backtest"}, 2, "--backtest excludes --fixtures"},
      {{"--fixtures", "no-such.csv"}, 1, "no-such.csv: cannot read: "},
      {{"Arsenal", "Chelsea", "--year", "2023"}, 0, "Arsenal FC - Chelsea FC\n"},
      {{"--backtest", "--from", "2024"}, 0, "Backtest 2024-2024: "},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const Outcome run = RunOdds(c.args);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      // Searching backwards from position 0 can match only there, so this tests a prefix.
      EXPECT_EQ(run.out.rfind(c.said, 0), 0u) << run.out;
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
    }
  }
  const Outcome help = RunOdds({"--help"});
  EXPECT_EQ(help.status, 0);
  std::size_t widest = 0;
  // Lengths are in bytes without the line end: "ab\ncde\n" gives 2, then 3. Text after the last
  // line end is not measured.
  for (std::size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos;
       at = end + 1) {
    widest = std::max(widest, end - at);
  }
  EXPECT_LE(widest, 80u) << help.out;
}

}  // namespace
