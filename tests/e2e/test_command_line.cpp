// The programs' options and subcommands from the outside: exit codes, messages, a usage error
// that leaves the terminal and the directory alone, `print` showing what the terminal shows,
// and the keys around the program (? help, Ctrl+L, Ctrl+Z) in a real terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

const std::string kLeagueStats = LS_BINARY_DIR "/leaguestats";
const std::string kDrawChart = LS_BINARY_DIR "/drawchart";

// A copy of a bundled season folder, since the program writes its report beside the seasons.
void CopySeasons(const TempDir& dir, const std::string& folder) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(LS_FIXTURES) + "/examples/" + folder)) {
    std::filesystem::copy(entry.path(), dir.path() / entry.path().filename());
  }
}

// The screen as a person sees it: a cell in its background's colour is a blank; trailing
// blanks removed. What `print --format text` writes.
std::string SeenText(const TmuxScreen& screen) {
  std::string text;
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      const TmuxScreen::Cell& cell = screen.At(column, row);
      line += cell.fg == cell.bg ? std::string(" ") : cell.glyph;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// The tmux key name of a --keys step.
std::string TmuxKey(const std::string& step) {
  if (step == "<esc>") return "Escape";
  if (step == "<up>") return "Up";
  if (step == "<down>") return "Down";
  if (step == "<enter>") return "Enter";
  return step;
}

// A walk of a bundled folder: the first screen, every league's table and a team's detail
// page in it, back with Esc, a season switch and a table there. After each step `print`
// with every key so far must show exactly what the terminal shows.
TEST(Print, TextEqualsTheTerminalOnAWalkOfTheBundledSeasons) {
  const struct {
    const char* folder;
    int leagues;
  } walks[] = {{"football", 10}, {"hockey", 2}};
  for (const auto& walk : walks) {
    TempDir dir;
    CopySeasons(dir, walk.folder);
    std::vector<std::string> steps = {""};
    for (int l = 0; l < walk.leagues; ++l) {
      steps.push_back(std::string(1, static_cast<char>('a' + l)));
      steps.push_back("b");
      steps.push_back("<esc>");
    }
    for (const char* step : {"<up>", "a", "c", "<esc>", "<down>"}) steps.push_back(step);

    TmuxScreen screen;
    screen.Start(kLeagueStats, dir.str());
    std::string keys;
    for (const std::string& step : steps) {
      SCOPED_TRACE(std::string(walk.folder) + " after '" + keys + step + "'");
      if (!step.empty()) screen.SendKey(TmuxKey(step));
      keys += step;
      const Outcome print = RunProgram(dir.str(), kLeagueStats, {"print", "--keys", keys});
      ASSERT_EQ(print.status, 0) << print.err;
      ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return SeenText(s) == print.out; }))
          << "terminal:\n"
          << SeenText(screen) << "print:\n"
          << print.out;
    }
    screen.SendKey("Escape");
    EXPECT_EQ(screen.WaitForExit(), 0);
  }
}

TEST(Print, FormatsYearAndErrors) {
  TempDir dir;
  CopySeasons(dir, "football");
  const Outcome ansi = RunProgram(dir.str(), kLeagueStats, {"print", "--format", "ansi"});
  EXPECT_EQ(ansi.status, 0);
  EXPECT_TRUE(ansi.out.starts_with("\033[36;40mEuro.Fotbal")) << ansi.out.substr(0, 40);
  const Outcome html = RunProgram(dir.str(), kLeagueStats, {"print", "--format", "html"});
  EXPECT_EQ(html.status, 0);
  EXPECT_NE(html.out.find("<pre>"), std::string::npos);
  const Outcome earlier = RunProgram(dir.str(), kLeagueStats, {"print", "--year", "2022"});
  EXPECT_EQ(earlier.status, 0);
  EXPECT_TRUE(earlier.out.starts_with("Euro.Fotbal 2021/22")) << earlier.out.substr(0, 40);
  EXPECT_FALSE(dir.Exists("Info2024.txt"));  // print writes no report
  EXPECT_FALSE(dir.Exists("Info2022.txt"));

  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"print", "--year", "2019"}, 1, "no season file Year2019.txt"},
      {{"export", "--year", "2019"}, 1, "no season file Year2019.txt"},
      {{"report", "--year", "2019"}, 1, "no season file Year2019.txt"},
      {{"print", "--year", "1899"}, 2, "--year"},
      {{"print", "--year", "20x4"}, 2, "--year"},
      {{"export", "--year", "0x7E8"}, 2, "four digits"},
      {{"report", "--year", "+2024"}, 2, "four digits"},
      {{"print", "--keys", "a<left>"}, 2, "unknown key name"},
      {{"print", "--format", "pdf"}, 2, "--format"},
      {{"export", "--format", "xml"}, 2, "--format"},
      {{"print", "extra"}, 2, "extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const Outcome run = RunProgram(dir.str(), kLeagueStats, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }

  // A malformed season: its reason on standard error, nothing on standard output.
  TempDir bad;
  bad.Write("Year2005.txt", CrLf({"L Liga", "a Lipa", "b Javor", "01ab2"}));
  for (const char* command : {"print", "export", "report"}) {
    const Outcome run = RunProgram(bad.str(), kLeagueStats, {command});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_TRUE(run.err.starts_with("leaguestats " + std::string(command) + ": Year2005.txt:4:"))
        << run.err;
  }
  EXPECT_FALSE(bad.Exists("Info2005.txt"));
}

TEST(Report, WritesTheReportTheProgramWrites) {
  TempDir dir, interactive;
  CopySeasons(dir, "football");
  CopySeasons(interactive, "football");
  const Outcome run = RunProgram(dir.str(), kLeagueStats, {"report", "--year", "2023"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "leaguestats: wrote Info2023.txt\n");

  TmuxScreen screen;
  screen.Start(kLeagueStats, interactive.str());
  ASSERT_TRUE(screen.WaitForText("2023/24"));
  screen.SendKey("Up");
  ASSERT_TRUE(screen.WaitForText("2022/23"));
  screen.SendKey("Escape");
  ASSERT_EQ(screen.WaitForExit(), 0);
  EXPECT_EQ(dir.Read("Info2023.txt"), interactive.Read("Info2023.txt"));
  EXPECT_FALSE(dir.Read("Info2023.txt").empty());
}

TEST(Report, SaysWhereOrWhyNot) {
  TempDir dir;
  CopySeasons(dir, "football");
  dir.Write("Year2005.txt", CrLf({"L Liga", "a Lipa", "b Javor", "01ab21ba00"}));
  std::filesystem::create_directory(dir.path() / "Info2022.txt");  // in the report's way
  const struct {
    const char* year;
    int status;
    const char* message;
  } cases[] = {
      {"2024", 0, "leaguestats: wrote Info2024.txt\n"},
      {"2024", 0, "leaguestats: Info2024.txt is up to date\n"},
      {"2022", 1, "leaguestats: cannot write Info2022.txt: Is a directory\n"},
      {"2005", 1, "leaguestats: no report for 2005: it ranks fewer than 25 teams"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunProgram(dir.str(), kLeagueStats, {"report", "--year", c.year});
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
  }
  EXPECT_FALSE(dir.Exists("Info2005.txt"));
}

// The program stays silent on screen about a report it cannot write, and says why once the
// terminal is back.
TEST(Report, TheProgramTellsAFailedReportAtExit) {
  TempDir dir;
  CopySeasons(dir, "football");
  std::filesystem::create_directory(dir.path() / "Info2024.txt");
  TmuxScreen screen;
  screen.Start(kLeagueStats, dir.str());
  ASSERT_TRUE(screen.WaitForText("2023/24"));
  EXPECT_FALSE(screen.WaitForText("Info2024", TmuxScreen::Seconds(0.3)));
  screen.SendKey("Up");
  ASSERT_TRUE(screen.WaitForText("2022/23"));
  screen.SendKey("Down");  // the failing season again: still one line
  ASSERT_TRUE(screen.WaitForText("2023/24"));
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
  ASSERT_TRUE(screen.WaitForText("leaguestats: cannot write Info2024.txt: Is a directory"));
  int lines = 0;
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    lines += screen.RowText(row).find("Info") != std::string::npos;
  }
  EXPECT_EQ(lines, 1) << screen.Dump();
}

// Help and version print and end; a usage error says so on standard error and ends with 2
// before the terminal is touched or a file written.
TEST(Options, ExitCodesMessagesAndAnUntouchedTerminal) {
  const struct {
    const std::string& program;
    std::vector<std::string> args;
    int status;
    const char* shown;
  } cases[] = {
      {kLeagueStats, {"--help"}, 0, "See leaguestats(1)."},
      {kLeagueStats, {"--version"}, 0, "leaguestats " LS_VERSION},
      {kLeagueStats, {"--bogus"}, 2, "Try 'leaguestats --help' for more information."},
      {kLeagueStats, {"stray"}, 2, "Try 'leaguestats --help' for more information."},
      {kLeagueStats, {"-C"}, 2, "Try 'leaguestats --help' for more information."},
      {kLeagueStats, {"-C", "/nonexistent"}, 2, "cannot change to directory '/nonexistent'"},
      // An argument's control bytes are shown, never sent: the terminal stays as it is.
      {kLeagueStats, {"\x1b[31mred\x1b[H"}, 2, "unknown command '\\x1b[31mred\\x1b[H'"},
      {kDrawChart, {"\x1b[31mred"}, 2, "unexpected argument '\\x1b[31mred'"},
      {kDrawChart, {"--help"}, 0, "See drawchart(1)."},
      {kDrawChart, {"--version"}, 0, "drawchart " LS_VERSION},
      {kDrawChart, {"--bogus"}, 2, "Try 'drawchart --help' for more information."},
      {kDrawChart, {"stray"}, 2, "Try 'drawchart --help' for more information."},
      {kDrawChart, {"-C", "/nonexistent"}, 2, "cannot change to directory '/nonexistent'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " " + c.args.front());
    TempDir dir;
    CopySeasons(dir, "football");
    TmuxScreen screen;
    screen.Start(c.program, dir.str(), c.args);
    EXPECT_EQ(screen.WaitForExit(), c.status);
    EXPECT_TRUE(screen.WaitForText(c.shown)) << screen.Dump();
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
    EXPECT_EQ(screen.Query("#{alternate_on}"), "0");
    EXPECT_FALSE(dir.Exists("Info2024.txt"));
  }
  // Every help page fits an 80-column terminal.
  const std::vector<std::vector<std::string>> pages = {{kDrawChart, "--help"},
                                                       {kLeagueStats, "--help"},
                                                       {kLeagueStats, "check", "--help"},
                                                       {kLeagueStats, "print", "--help"},
                                                       {kLeagueStats, "export", "--help"},
                                                       {kLeagueStats, "report", "--help"},
                                                       {kLeagueStats, "matches", "--help"},
                                                       {kLeagueStats, "history", "--help"},
                                                       {kLeagueStats, "h2h", "--help"}};
  for (const std::vector<std::string>& page : pages) {
    const Outcome help =
        RunProgram("/", page[0], std::vector<std::string>(page.begin() + 1, page.end()));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: "), std::string::npos);
    std::size_t widest = 0;
    for (std::size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos;
         at = end + 1) {
      widest = std::max(widest, end - at);
    }
    EXPECT_LE(widest, 80u) << page[0] << " " << page[1];
  }
  const Outcome help = RunProgram("/", kLeagueStats, {"--help"});
  for (const char* part : {"print", "export", "report", "Esc", "Up, Down", "Ctrl+Z", "?"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

// Outside text in a message never reaches the terminal as bidi or invisible characters: each
// kind of message that echoes it shows them escaped.
TEST(Messages, BidiAndInvisibleCharactersAreShownEscaped) {
  TempDir dir;
  CopySeasons(dir, "football");
  const std::string rlo = "\xE2\x80\xAE", lri = "\xE2\x81\xA6", rlm = "\xE2\x80\x8F";
  dir.Write("dated.csv", "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR\nE0,12/08/2023" + rlo +
                             ",Burnley,Man City,0,3,A\n");
  const std::string nor = std::string(LS_FIXTURES) + "/import/NOR.csv";
  const struct {
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {{"re" + rlo + "port"}, "re\\u{202e}port"},                         // a subcommand
      {{"-C", "/no" + lri + "where"}, "'/no\\u{2066}where'"},             // -C DIR
      {{"check", "Year" + rlo + "2024.txt"}, "Year\\u{202e}2024.txt: "},  // a file name
      {{"import", "-o", "out", "--season", "2013" + rlm, nor}, "2013\\u{200f}"},
      {{"import", "-o", ".", "dated.csv"}, "12/08/2023\\u{202e}"},  // a date
  };
  for (const auto& c : cases) {
    const Outcome run = RunProgram(dir.str(), kLeagueStats, c.args);
    SCOPED_TRACE(run.out + run.err);
    EXPECT_NE(run.status, 0);
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos);
    for (const std::string& raw : {rlo, lri, rlm}) {
      EXPECT_EQ((run.out + run.err).find(raw), std::string::npos);
    }
  }
}

// A FIFO at the report's name is refused at once: neither the command nor the program waits.
TEST(Report, AFifoInTheReportsPlaceIsRefusedNotWaitedOn) {
  TempDir dir;
  CopySeasons(dir, "football");
  ASSERT_EQ(::mkfifo((dir.path() / "Info2024.txt").c_str(), 0600), 0);
  const Outcome run = RunProgram(dir.str(), kLeagueStats, {"report"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "leaguestats: cannot write Info2024.txt: not a regular file\n");

  TmuxScreen screen;
  screen.Start(kLeagueStats, dir.str());
  ASSERT_TRUE(screen.WaitForText("2023/24"));
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
  EXPECT_TRUE(screen.WaitForText("leaguestats: cannot write Info2024.txt: not a regular file"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "Info2024.txt"));
}

// A slip gets the nearest name and the help of the command it was typed for; help reads in
// the programs' own words.
TEST(Options, SlipsAreExplainedAndHelpIsInOwnWords) {
  TempDir dir;
  CopySeasons(dir, "football");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"prnt"},
       2,
       "leaguestats: unknown command 'prnt'; did you mean 'print'?\n"
       "Try 'leaguestats --help' for more information.\n"},
      {{"report", "--yaer", "2024"},
       2,
       "leaguestats report: unknown option '--yaer'; did you mean '--year'?\n"
       "Try 'leaguestats report --help' for more information.\n"},
      {{"import"},
       2,
       "leaguestats import: missing FILE[=NAME]...\n"
       "Try 'leaguestats import --help' for more information.\n"},
      {{"-C"},
       2,
       "leaguestats: option '-C' needs a value (DIR)\n"
       "Try 'leaguestats --help' for more information.\n"},
      {{"--version", "extra"},
       2,
       "leaguestats: --version takes no other argument\n"
       "Try 'leaguestats --help' for more information.\n"},
      {{"help", "histroy"},
       2,
       "leaguestats help: unknown command 'histroy'; did you mean "
       "'history'?\nTry 'leaguestats help' for the commands.\n"},
      {{"help", "history"}, 0, ""},
      {{"-C", "/", "-C", dir.str(), "report", "--year", "2023"},
       0,  // as git: one after another
       "leaguestats: wrote Info2023.txt\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunProgram("/tmp", kLeagueStats, c.args);
    EXPECT_EQ(run.status, c.status) << c.args.front();
    EXPECT_EQ(run.err, c.err) << c.args.front();
  }
  EXPECT_TRUE(RunProgram("/", kLeagueStats, {"help", "history"})
                  .out.starts_with("A team's record in every season, with totals\n"
                                   "Usage: leaguestats history [OPTIONS] TEAM\n"));
  for (const std::vector<std::string>& page :
       std::vector<std::vector<std::string>>{{kLeagueStats, "--help"},
                                             {kLeagueStats, "history", "--help"},
                                             {kLeagueStats, "import", "--help"},
                                             {kDrawChart, "--help"}}) {
    const std::string help =
        RunProgram("/", page[0], std::vector<std::string>(page.begin() + 1, page.end())).out;
    for (const char* parser_words : {"TEXT", "REQUIRED", "-h,--help", "\n\n\n"}) {
      EXPECT_EQ(help.find(parser_words), std::string::npos) << page[1] << ": " << parser_words;
    }
    EXPECT_NE(help.find("-h, --help"), std::string::npos) << page[1];
  }
}

TEST(Options, DirectoryOptionRunsThereForBothPrograms) {
  TempDir seasons, elsewhere;
  CopySeasons(seasons, "football");
  TmuxScreen screen;
  screen.Start(kLeagueStats, elsewhere.str(), {"-C", seasons.str()});
  ASSERT_TRUE(screen.WaitForText("Euro.Fotbal 2023/24"));
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
  EXPECT_TRUE(seasons.Exists("Info2024.txt"));
  EXPECT_FALSE(elsewhere.Exists("Info2024.txt"));
  // After the subcommand's name too.
  const Outcome print = RunProgram(elsewhere.str(), kLeagueStats, {"print", "-C", seasons.str()});
  EXPECT_EQ(print.status, 0) << print.err;
  EXPECT_TRUE(print.out.starts_with("Euro.Fotbal 2023/24"));

  TmuxScreen chart;
  chart.Start(kDrawChart, elsewhere.str(), {"-C", seasons.str()});
  EXPECT_TRUE(chart.WaitForText("ENG Premier"));
}

TEST(Terminal, DumbTerminalIsRefusedLikeAnUnknownOne) {
  for (const std::string& program : {kLeagueStats, kDrawChart}) {
    TempDir dir;
    CopySeasons(dir, "football");
    TmuxScreen screen;
    screen.Start(program, dir.str(), {}, {"TERM=dumb"});
    EXPECT_EQ(screen.WaitForExit(), 1) << program;
    EXPECT_TRUE(screen.WaitForText("cannot use this terminal")) << screen.Dump();
    EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
    EXPECT_FALSE(dir.Exists("Info2024.txt"));
  }
}

// "?" over the first screen and a league table: the window shows, any key closes it, and
// the screen is then cell for cell the one before; the closing key does nothing else.
TEST(HelpWindow, ScreenComesBackCellForCellAndTheKeyDoesNothingElse) {
  TempDir dir;
  CopySeasons(dir, "football");
  TmuxScreen screen;
  screen.Start(kLeagueStats, dir.str());
  ASSERT_TRUE(screen.WaitForText("Euro.Fotbal 2023/24"));
  const struct {
    const char* open;  // a key that opens a screen first, or ""
    const char* close;
  } cases[] = {{"", "Up"}, {"", "a"}, {"", "Escape"}, {"b", "F1"}, {"", "c"}, {"", "Escape"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " ? " + c.close);
    if (*c.open != '\0') screen.SendKey(c.open);
    ASSERT_TRUE(screen.WaitStable());
    const std::vector<std::string> before = screen.RawLines();  // every cell with its colours
    screen.SendKey("?");
    ASSERT_TRUE(screen.WaitForText("leaguestats help"));
    screen.SendKey(c.close);
    ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return s.RawLines() == before; }))
        << screen.Dump();
    // Nothing follows: Up switched no season, a opened no table, Esc did not end or go back.
    ASSERT_TRUE(screen.WaitStable());
    EXPECT_EQ(screen.RawLines(), before);
    EXPECT_FALSE(screen.ExitStatus().has_value());
  }
  screen.SendKey("Escape");  // from the table
  ASSERT_TRUE(screen.WaitForText("Euro.Fotbal 2023/24"));
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

TEST(Terminal, CtrlLRedrawsWhatTheTerminalLost) {
  TempDir dir;
  CopySeasons(dir, "football");
  TmuxScreen screen;
  screen.Start(kLeagueStats, dir.str());
  ASSERT_TRUE(screen.WaitForText("Euro.Fotbal 2023/24"));
  screen.SendKey("a");
  ASSERT_TRUE(screen.WaitForText("Man City"));
  ASSERT_TRUE(screen.WaitStable());
  const std::vector<std::string> before = screen.RawLines();
  // Something else writes over the terminal; the program does not know.
  std::ofstream(std::string("/proc/") + std::to_string(screen.ProgramPid()) + "/fd/1")
      << "\033[2J\033[Hnoise";
  ASSERT_TRUE(screen.WaitForText("noise"));
  screen.SendKey("C-l");
  ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return s.RawLines() == before; }))
      << screen.Dump();
  screen.SendKey("Escape");
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// Ctrl+Z under a shell with job control: the terminal is given back as it was, the shell
// runs, and fg brings the same screen back. leaguestats reads Ctrl+Z as a key (it ignores the
// interrupt key), drawchart gets the signal: both ways are taken.
TEST(Terminal, CtrlZSuspendsWithTheTerminalRestoredAndFgResumes) {
  const struct {
    const std::string& program;
    const char* key;  // opens a screen other than the first
    const char* shown;
  } cases[] = {{kLeagueStats, "a", "Man City"}, {kDrawChart, "Enter", "ENG Champ."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    CopySeasons(dir, "football");
    TmuxScreen screen;
    screen.Start("/bin/bash", dir.str(),
                 {"-c", "set -m; stty -g > stty.shell; " + Quote(c.program) +
                            "; stty -g > stty.stopped; echo SUSPENDED; read line; fg"});
    screen.SendKey(c.key);
    ASSERT_TRUE(screen.WaitForText(c.shown)) << screen.Dump();
    ASSERT_TRUE(screen.WaitStable());
    const std::vector<std::string> before = screen.RawLines();
    screen.SendKey("C-z");
    ASSERT_TRUE(screen.WaitForText("SUSPENDED")) << screen.Dump();
    EXPECT_EQ(screen.Query("#{alternate_on}"), "0");
    EXPECT_EQ(screen.Query("#{cursor_flag}"), "1");
    EXPECT_EQ(dir.Read("stty.stopped"), dir.Read("stty.shell"));
    screen.SendKey("Enter");
    ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return s.RawLines() == before; }))
        << screen.Dump();
  }
}

}  // namespace
