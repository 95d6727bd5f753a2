// The edges where outside input meets the user, from outside through the real program: a
// write that fails is never reported as success, a club register or a season file puts no
// control sequence on the terminal or into a file, `check --fix` follows no planted link, and
// a message keeps its reason whatever bytes the input held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kLeagueStats = LS_BINARY_DIR "/leaguestats";

void CopySeasons(const TempDir& dir, const std::string& folder) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(LS_FIXTURES) + "/examples/" + folder)) {
    std::filesystem::copy(entry.path(), dir.path() / entry.path().filename());
  }
}

// Every command (and the help) writing to a full device: status 1 and a message that names
// the output and, where the write said why, the reason, never 0 and an empty file.
TEST(FullDisk, EveryCommandSaysItsOutputWasNotWritten) {
  TempDir dir;
  CopySeasons(dir, "football");
  const std::string reason = ": cannot write the output: No space left on device\n";
  const std::vector<std::pair<std::string, std::string>> commands = {
      {"export", reason},
      {"export --format csv", reason},
      {"print", reason},
      {"print --format html", reason},
      {"check", reason},
      {"history Arsenal", reason},
      {"history Arsenal --chart", reason},
      {"h2h Arsenal Chelsea", reason},
      {"matches", reason},
      {"matches --format json", reason},
      {"matches --chart", reason},
      {"odds Arsenal Chelsea", reason},
      {"table", reason},
      {"--help", reason},
      {"help export", reason},
      // Its text is flushed before the end, which sees the failure but no longer its reason.
      {"--version", ": cannot write the output\n"},
      {"examples --help", reason}};
  for (const auto& [command, said] : commands) {
    const std::string line = "cd " + Quote(dir.str()) + " && " + Quote(kLeagueStats) + " " +
                             command + " >/dev/full 2>" + Quote(dir.str() + "/err") + " </dev/null";
    const int status = std::system(line.c_str());
    const std::string err = dir.Read("err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command << ": " << status;
    EXPECT_TRUE(err.ends_with(said)) << command << ": " << err;
  }
  const std::string drawchart =
      "cd " + Quote(dir.str()) + " && " LS_BINARY_DIR "/drawchart --help >/dev/full 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(drawchart.c_str())), 1);
}

// True when `text` holds a byte or character that acts on a terminal or reorders it: C0
// controls but the line ends, DEL, C1 (raw or in UTF-8), bidi and other format characters.
bool HoldsRawControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return true;
    }
    if (text.compare(i, 3, "\xE2\x80\xAE") == 0 || text.compare(i, 3, "\xE2\x81\xA6") == 0) {
      return true;
    }
  }
  return false;
}

// A club named with an OSC title, BEL, ESC, a C1 CSI and a bidi override, in the user's own
// clubs.txt and in a --clubs file: every output shows it escaped; JSON as \u escapes.
TEST(ClubRegister, ANameWithControlsReachesNoOutputRaw) {
  TempDir dir;
  CopySeasons(dir, "football");
  const std::string hostile =
      "\x1b]0;owned\x07 Gunners \xC2\x9B"
      "31m\xE2\x80\xAE FC";
  std::filesystem::create_directories(dir.path() / "config/leaguestats");
  dir.Write("config/leaguestats/clubs.txt",
            "Arsenal" + hostile + ", 1886, London\n  | Arsenal FC | Arsenal\n");
  dir.Write("more.txt", "Chelsea" + hostile + ", 1905, London\n  | Chelsea FC | Chelsea\n");
  const std::vector<std::vector<std::string>> commands = {
      {"history", "Arsenal"},
      {"history", "--format", "csv", "--totals", "Arsenal"},
      {"history", "--format", "json", "Arsenal"},
      {"h2h", "Arsenal", "Chelsea"},
      {"h2h", "--format", "csv", "--summary", "Arsenal", "Chelsea"},
      {"h2h", "--format", "json", "Arsenal", "Chelsea"},
      {"matches", "--team", "Arsenal"},
      {"matches", "--format", "json", "--team", "Arsenal"},
      {"export"},
      {"export", "--format", "csv"},
      {"odds", "Arsenal", "Chelsea"},
      {"odds", "--format", "json", "Arsenal", "Chelsea"},
  };
  for (std::vector<std::string> args : commands) {
    const bool json = std::find(args.begin(), args.end(), "json") != args.end() ||
                      args == std::vector<std::string>{"export"};
    args.insert(args.begin(), {"XDG_CONFIG_HOME=" + dir.str() + "/config", kLeagueStats});
    args.insert(args.begin() + 3, {"--clubs", "more.txt"});
    const Outcome run = RunProgram(dir.str(), "env", args);
    const std::string shown = args[2] + (args.size() > 5 ? " " + args[5] : "");
    EXPECT_EQ(run.status, 0) << shown << ": " << run.err;
    EXPECT_FALSE(HoldsRawControl(run.out + run.err)) << shown << ":\n" << run.out;
    const std::string escaped = json ? "\\u001b]0;owned\\u0007 Gunners \\u009b31m\\u202e FC"
                                     : "\\x1b]0;owned\\x07 Gunners \\xc2\\x9b31m\\u{202e} FC";
    EXPECT_NE(run.out.find(escaped), std::string::npos) << shown << ":\n" << run.out;
  }
}

// `check --fix` rewrites only a file the program will load after the mend, and follows a link
// only to a file in the link's own folder (or with --force).
TEST(CheckFix, MendsNoPlantedLinkAndNoFileThatStaysRefused) {
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "home");
  fs::create_directories(dir.path() / "season");
  const std::string bashrc = "alias ls='ls --color'\nexport EDITOR=vi\n";
  dir.Write("home/.bashrc", bashrc);
  std::string lf = std::string(LS_FIXTURES) + "/examples/hockey/Year2015.txt";
  {
    std::ifstream in(lf, std::ios::binary);
    lf.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::erase(lf, '\r');  // LF line ends: --fix mends them
  dir.Write("home/Year2015.txt", lf);
  dir.Write("season/mine2016", lf);
  fs::create_symlink("../home/.bashrc", dir.path() / "season/Year2024.txt");
  fs::create_symlink("../home/Year2015.txt", dir.path() / "season/Year2015.txt");
  fs::create_symlink("mine2016", dir.path() / "season/Year2016.txt");
  dir.Write("season/Year2023.txt", lf + "trailing junk that stays refused\n");

  const Outcome run =
      RunProgram((dir.path() / "season").string(), kLeagueStats, {"check", "--fix"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Year2024.txt: not fixed: leaguestats would refuse it after the mend"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Year2015.txt: not fixed: it is a link to a file outside its folder"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Year2023.txt: not fixed: leaguestats would refuse it"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Year2016.txt: fixed: line ends to CR LF"), std::string::npos) << run.out;
  EXPECT_EQ(dir.Read("home/.bashrc"), bashrc);
  EXPECT_EQ(dir.Read("home/Year2015.txt"), lf);
  EXPECT_FALSE(dir.Exists("home/.bashrc~"));
  EXPECT_FALSE(dir.Exists("home/Year2015.txt~"));
  EXPECT_FALSE(dir.Exists("season/Year2023.txt~"));
  EXPECT_TRUE(dir.Exists("season/mine2016~"));
  EXPECT_EQ(dir.Read("season/mine2016").find("\r\n") != std::string::npos, true);

  const Outcome forced = RunProgram((dir.path() / "season").string(), kLeagueStats,
                                    {"check", "--fix", "--force", "Year2015.txt"});
  EXPECT_EQ(forced.status, 0) << forced.out;
  EXPECT_TRUE(dir.Exists("home/Year2015.txt~"));
}

// A NUL byte (or any other) in a source keeps the message whole: the reason after it too.
TEST(Messages, ANulByteInAScoreCutsNoMessageShort) {
  TempDir dir;
  dir.Write("nul-score.csv", std::string("Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR\n"
                                         "E0,12/08/2023,Burnley,Man City,1\0"
                                         "2,3,A\n",
                                         41 + 39));
  const Outcome run = RunProgram(dir.str(), kLeagueStats, {"import", "nul-score.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nul-score.csv:2: home goals \"1\\x002\" is not a whole number of goals;"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(dir.Exists("Year2024.txt"));
}

// A team name with ESC and BEL: the report command writes '?' for them (the report is code
// page 437, with no escape of its own), and check warns where they are.
TEST(Report, ControlBytesOfANameReachNoReportAndCheckWarns) {
  TempDir dir;
  std::string season;
  {
    std::ifstream in(std::string(LS_FIXTURES) + "/examples/football/Year2024.txt",
                     std::ios::binary);
    season.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t at = season.find("b Arsenal FC");
  ASSERT_NE(at, std::string::npos);
  season.replace(at, 12, "b Arse\x1b[31mnal\x07 FC");
  dir.Write("Year2024.txt", season);

  const Outcome report = RunProgram(dir.str(), kLeagueStats, {"report"});
  EXPECT_EQ(report.status, 0) << report.err;
  const std::string written = dir.Read("Info2024.txt");
  EXPECT_NE(written.find(" ENG - Arse?[31mnal? F - "), std::string::npos);
  for (const char ch : written) {
    const auto byte = static_cast<unsigned char>(ch);
    EXPECT_FALSE((byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F) << int{byte};
  }

  const Outcome check = RunProgram(dir.str(), kLeagueStats, {"check"});
  EXPECT_EQ(check.status, 0);
  EXPECT_NE(check.out.find("Year2024.txt:3:7: warning: byte 0x1B (a control character) in the "
                           "team name"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("1 warning"), std::string::npos) << check.out;
  EXPECT_FALSE(HoldsRawControl(check.out + check.err));
}

}  // namespace
