// League tables and points rules through the real program: `table`, `--points era` across
// export, history, h2h and matches, overtime losses in hockey, and the config's default, which
// the program's own screens never read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "support/temp_dir.h"

namespace {

// Runs leaguestats from the command line and checks its exit status and what it prints against
// expected rows, notes and messages. Every run goes through RunWithConfig, which first puts the
// config file of a shared temporary home into the wanted state, then starts the program and hands
// back its status, standard output and standard error. Because the config is set anew on each
// call, the cases don't depend on their order. Two tests walk tables of cases, one compares runs
// with and without a config, and the last needs its import to succeed before it can ask for a
// table by date.
const std::string kFootball = LS_EXAMPLES "/football";
const std::string kHockey = LS_EXAMPLES "/hockey";

// The program with a home of its own, whose config holds `config` (none when empty).
Outcome RunWithConfig(const std::string& directory, const std::vector<std::string>& args,
                      const std::string& config = "") {
  // Static, so one home serves all calls in the process and files left by one call are still there
  // in the next.
  static TempDir home;
  std::filesystem::create_directories(home.path() / "cfg/leaguestats");
  // Clears what an earlier call wrote; without this a case with an empty config would inherit the
  // previous points rule. On the first call there is no such file, and remove then just returns
  // false.
  std::filesystem::remove(home.path() / "cfg/leaguestats/config");
  if (!config.empty()) home.Write("cfg/leaguestats/config", config);
  // env takes the leading NAME=value entries as variables for the command that follows, so the
  // program path must come after them and the program's own arguments after that. Both variables
  // point into the temporary home, which keeps the config of whoever runs the tests out of the
  // results.
  std::vector<std::string> all = {"HOME=" + home.str(), "XDG_CONFIG_HOME=" + home.str() + "/cfg",
                                  LS_BINARY_DIR "/leaguestats"};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(directory, "/usr/bin/env", all);
}

// The expected points can be worked out from the rows: Leverkusen's 28 wins and 6 draws give
// 28*2+6 = 62 by the program's own rule and 28*3+6 = 90 by the era rule. In hockey, Washington's
// 39 wins and 5 overtime losses give 39*2+5 = 83, and the played count includes the overtime
// losses: 39+0+10+5 = 54. After round 1 two teams have 3 points each, so goal difference, +5
// against +4, decides their order.
TEST(Tables, RulesOfTheTimeAndTheirNotes) {
  const struct {
    const char* what;
    std::string directory;
    std::vector<std::string> args;
    std::string config;
    // Column padding counts too, so a change in column widths breaks these cases.
    std::vector<std::string> lines;  // each a whole line of standard output
  } cases[] = {
      {"the table by the program's own rule",
       kFootball,
       {"table", "--league", "c"},
       "",
       {"GER 1.Liga, 2023/24", "Pos  Team                  P   W   D   L  GF:GA   GD  Pts",
        "  1  Bayer 04 Leverkusen  34  28   6   0  89:24  +65   62",
        "2 points a win, 1 a draw, 0 a loss (the program's own rule); positions by points, goal "
        "difference, goals"}},
      // Published final table of the Bundesliga 2023/24: Leverkusen 90, Stuttgart 73, Bayern 72.
      {"Bundesliga 2023/24 by three points a win",
       kFootball,
       {"table", "--league", "GER 1", "--points", "era"},
       "",
       {"  1  Bayer 04 Leverkusen  34  28   6   0  89:24  +65   90",
        "  2  VfB Stuttgart        34  23   4   7  78:39  +39   73",
        "  3  Bayern München       34  23   3   8  94:45  +49   72",
        "3 points a win, 1 a draw, 0 a loss (by the rule of the time: GER from 1995/96); "
        "positions by points, goal difference, goals"}},
      // Premier League 2022/23: City 89, Arsenal 84, United 75.
      {"the config's default",
       kFootball,
       {"table", "--league", "a", "--year", "2023"},
       "# mine\npoints = era\n",
       {"  1  Manchester City FC          38  28   5   5  94:33  +61   89",
        "  3  Manchester United FC        38  23   6   9  58:43  +15   75"}},
      {"the command line wins over the config",
       kFootball,
       {"table", "--league", "a", "--year", "2023", "--points", "2-1-0", "--home"},
       "points = era\n",
       {"2 points a win, 1 a draw, 0 a loss; positions by points, goal difference, goals; home "
        "matches only"}},
      {"after a round",
       kFootball,
       {"table", "--league", "c", "--round", "1", "--points", "3-1-0"},
       "",
       {"  1  VfB Stuttgart        1  1  0  0    5:0  +5    3",
        "  2  Bayern München       1  1  0  0    4:0  +4    3"}},
      {"hockey by the NHL's rule: overtime losses",
       kHockey,
       {"table", "--league", "a", "--points", "era"},
       "",
       {"Pos  Team                    P   W  D   L  OTL    GF:GA   GD  Pts",
        "  1  Washington Capitals    54  39  0  10    5  167:123  +44   83",
        "2 points a win, 1 a draw, 0 a loss, 1 an overtime loss (by the rule of the time: NHL "
        "from 1999/00); positions by points, goal difference, goals"}},
      {"hockey history by the NHL's rule: overtime losses",
       kHockey,
       {"history", "boston", "--points", "era"},
       "",
       {" Year  Season     League    Pos  Teams    P   W  D   L  OTL   GF   GA  Pts",
        " 2016  2015/16    NHL East    4     16   54  31  0  17    6  152  137   68",
        "Total  2 seasons                        108  61  0  33   14  287  269  136"}},
      // Dortmund were second in 2021/22 and 2022/23 (69 and 71 points), fifth in 2023/24 (63).
      {"history by the rule of each season",
       kFootball,
       {"history", "Borussia Dortmund", "--points", "era"},
       "",
       {" 2023  2022/23    GER 1.Liga    2     18   34  22   5   7   83   44   71",
        " 2024  2023/24    GER 1.Liga    5     18   34  18   9   7   68   43   63"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunWithConfig(c.directory, c.args, c.config);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& line : c.lines) {
      // The added line breaks make the match cover a whole line, and the one put before the output
      // lets its very first line match as well. The order of the lines isn't checked.
      EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << line << "\nin:\n"
                                                                              << run.out;
    }
  }
}

// Each case looks for one fragment, which may span lines: the hockey CSV case runs from the header
// into the first row and so fixes the column order as well. In the h2h case 4 wins, 1 draw and 1
// loss at 3-1-0 make 13 points against 4.
TEST(Tables, OutputsAndRefusals) {
  const struct {
    const char* what;
    std::string directory;
    std::vector<std::string> args;
    std::string config;
    int status;
    std::string said;  // in standard output for 0, else in standard error
  } cases[] = {
      {"CSV with its headers",
       kHockey,
       {"table", "--points", "era", "--format", "csv"},
       "",
       0,
       "year,season,league_letter,league,position,team,name,letter,played,won,drawn,lost,"
       "overtime_lost,goals_for,goals_against,goal_difference,points,points_rule\r\n"
       "2016,2015/16,a,NHL East,1,Washington Capitals,Washington Capitals,c,54,39,0,10,5,167,"
       "123,44,83,2-1-0-1\r\n"},
      {"JSON",
       kFootball,
       {"table", "--league", "c", "--format", "json", "--points", "era"},
       "",
       0,
       "\"points_rule\": \"3-1-0\",\n      \"note\": \"3 points a win"},
      {"export gains overtime losses",
       kHockey,
       {"export", "--points", "era", "--format", "csv"},
       "",
       0,
       "goal_difference,home_overtime_lost,away_overtime_lost,total_overtime_lost\r\n"},
      {"matches by the season's rule",
       kFootball,
       {"matches", "--points", "era", "--league", "c", "--year", "2024"},
       "",
       0,
       "Werder Bremen,Werder Bremen,r,FC Bayern München,Bayern,Bayern München,c,0,4,0,4,false,A,"
       "0,3\r\n"},
      {"h2h by the season's rule",
       kFootball,
       {"h2h", "arsenal", "chelsea", "--points", "era"},
       "",
       0,
       "all               6    4      1     1   15:7    13:4\n"},
      {"a rule that is none",
       kFootball,
       {"table", "--points", "3-1"},
       "",
       2,
       "W-D-L or W-D-L-OTL (whole numbers 0 to 99) or era"},
      {"home and away at once", kFootball, {"table", "--home", "--away"}, "", 2, "--away"},
      {"a league the season lacks",
       kFootball,
       {"table", "--league", "Serie Z"},
       "",
       1,
       "leaguestats table: no league of Year2024.txt is named 'Serie Z'; give its key letter"},
      {"a config that does not parse",
       kFootball,
       {"table"},
       "points = 4\n",
       2,
       "config:1: points '4' is no rule; write W-D-L (3-1-0), W-D-L-OTL or era; mend or remove "
       "it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunWithConfig(c.directory, c.args, c.config);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The stream is picked by the expected status, not the actual one. If a run fails
    // unexpectedly, its error text still appears through the status check above.
    const std::string& text = c.status == 0 ? run.out : run.err;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
  }
}

TEST(Tables, TheConfigLeavesTheProgramsOwnOutputsAlone) {
  // The vector type is spelled out because the loop can't deduce an element type from nested
  // braces alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"print", "--keys", "c"},
        std::vector<std::string>{"print", "--keys", "c<up>a"}}) {
    SCOPED_TRACE(args.back());
    // With no third argument the home holds no config, which makes this run the baseline for the
    // next one.
    const Outcome plain = RunWithConfig(kFootball, args);
    const Outcome configured = RunWithConfig(kFootball, args, "points = 3-1-0\n");
    EXPECT_EQ(configured.status, plain.status);
    EXPECT_EQ(configured.out, plain.out);
    EXPECT_EQ(configured.err, plain.err);
  }
}

// A table by a day reads the dates of the season's match archive, which import writes.
TEST(Tables, ByADayOfTheMatchArchive) {
  // A directory of its own, since import writes its files into the current directory.
  TempDir dir;
  // Fatal on failure, because the runs below read what this import wrote.
  ASSERT_EQ(
      RunWithConfig(dir.str(), {"import", "-o", ".", LS_FIXTURES "/import/E0_2324.csv"}).status, 0);
  const Outcome day =
      RunWithConfig(dir.str(), {"table", "--date", "2023-08-11", "--format", "csv"});
  EXPECT_EQ(day.status, 0) << day.err;
  // On that day Manchester City have one win, 3:0, worth 2 points since no config or option asks
  // for another rule. The empty field is overtime_lost, which stays blank rather than 0 under a
  // rule without overtime losses.
  EXPECT_NE(day.out.find("\r\n2024,2023/24,a,ENG Premier,1,Manchester City FC,Manchester City "
                         "FC,c,1,1,0,0,,3,0,3,2,2-1-0\r\n"),
            std::string::npos)
      << day.out;
  // A team without a match by that date is still listed, with zeros.
  EXPECT_NE(day.out.find(",Arsenal FC,a,0,0,0,0,,0,0,0,0,"), std::string::npos) << day.out;
  const Outcome text = RunWithConfig(dir.str(), {"table", "--date", "2023-08-12"});
  // The leading semicolon and the closing line break show that the date is added at the end of the
  // note under the table.
  EXPECT_NE(text.out.find("; the matches played by 2023-08-12\n"), std::string::npos) << text.out;
  const Outcome bare = RunWithConfig(LS_EXAMPLES "/football", {"table", "--date", "2024-01-01"});
  EXPECT_EQ(bare.status, 1);
  // Compared in full rather than searched, so any further output on standard error would fail the
  // test.
  EXPECT_EQ(bare.err,
            "leaguestats table: --date needs the season's match archive (Year2024.matches.csv "
            "beside it, written by import); without it, try --round N\n");
}

}  // namespace
