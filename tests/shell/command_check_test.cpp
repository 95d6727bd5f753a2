/*
 * Runs CheckSeasonFiles on files in a temporary directory and compares the returned status, the
 * text written to out and the bytes left on disk. The arguments are the directory, the names (none
 * means the Year files found there), what to fix, and out, which is cleared before a further call
 * so that one run's text is compared. Status 1 comes from a file that is refused, cannot be read
 * or cannot be replaced; warnings alone leave 0. One test parses command lines without running the
 * check.
 */
#include "shell/command_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/iconv_text.h"
#include "support/temp_dir.h"

namespace {

// Two match groups, so its summary says 2 matches. It is also what the LF text of the same league
// must become, byte for byte.
const std::string kGood = CrLf({"L Liga", "a Lipa", "b Javor", "01ab21ba00"});
const std::string kTypo = CrLf({"L Liga", "a Lipa", "b Javor", "01ab21", "02ba0-"});

std::string ReadFixture(const std::string& name) {
  // Binary, so CR LF arrives unchanged for the byte comparison. A file that cannot be opened gives
  // an empty string.
  std::ifstream in(std::string(LS_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A season as an editor on Linux would save it: UTF-8, LF, with blank lines at the end.
std::string AsUtf8WithLf(const std::string& cp437) {
  const std::string out = IconvText(cp437, "UTF-8", "CP437");
  std::string lf;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Drops a CR only in front of an LF; a lone one, or one as the last byte, is kept.
    if (out[i] != '\r' || i + 1 >= out.size() || out[i + 1] != '\n') lf.push_back(out[i]);
  }
  // After a text that ends with a line end these two LF are two blank lines, the number the fix
  // reports as removed.
  return lf + "\n\n";
}

TEST(CheckCommand, ListsEveryProblemThenASummaryPerFile) {
  TempDir dir;
  dir.Write("Year2023.txt", kGood);
  dir.Write("Year2024.txt", kTypo);
  dir.Write("Year2024 old.txt", kTypo);  // not a name the program opens
  dir.Write("Year24.txt", kTypo);
  std::string out;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {}, false, out), 1);
  EXPECT_EQ(out,
            "Year2023.txt: 1 league, 2 teams, 2 matches\n"
            "Year2024.txt:5:6: '-' is not a score character (0-9, A-Z)\n"
            "Year2024.txt: 1 error: leaguestats refuses it\n");

  out.clear();
  dir.Write("Year2025.txt", CrLf({"L Liga", "a Lipa", "A Javor", "01aa21"}));
  // Year2024.txt is still in the directory but not named, so its error does not count, and two
  // warnings alone give status 0.
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2023.txt", "Year2025.txt"}, false, out), 0);
  EXPECT_EQ(out,
            "Year2023.txt: 1 league, 2 teams, 2 matches\n"
            "Year2025.txt:3:1: warning: letter 'a' is team 1's already: its matches count for "
            "this team\n"
            "Year2025.txt:4:3: warning: a team plays itself\n"
            "Year2025.txt: 1 league, 2 teams, 1 match, 2 warnings\n");
}

TEST(CheckCommand, AFileThatCannotBeReadSaysWhy) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Year2024.txt");
  std::string out;
  EXPECT_EQ(
      CheckSeasonFiles(dir.str(), {"Year2024.txt", "Year2030.txt", "a\x1b[2J.txt"}, false, out), 1);
  EXPECT_EQ(out,
            "Year2024.txt: cannot read: is a directory\n"
            "Year2030.txt: cannot read: No such file or directory\n"
            "a\\x1b[2J.txt: cannot read: No such file or directory\n");

  out.clear();
  EXPECT_EQ(CheckSeasonFiles((dir.path() / "Year2024.txt").string(), {}, false, out), 1);
  EXPECT_EQ(out.substr(0, 17), "no Year<yyyy>.txt");
}

// Every bundled season, saved as UTF-8 with LF and blank lines at the end, comes back byte for
// byte: so it loads and shows exactly the screens of the original.
TEST(CheckCommand, FixTurnsAnEditorsCopyBackIntoTheBundledSeason) {
  for (const char* name :
       {"football/Year2022.txt", "football/Year2024.txt", "hockey/Year2016.txt"}) {
    SCOPED_TRACE(name);
    const std::string original = ReadFixture(std::string("examples/") + name);
    const std::string edited = AsUtf8WithLf(original);
    // Without a difference the fix would have nothing to do and the test would prove nothing.
    ASSERT_NE(edited, original);
    TempDir dir;
    const std::string file = std::filesystem::path(name).filename().string();
    dir.Write(file, edited);

    std::string out;
    EXPECT_EQ(CheckSeasonFiles(dir.str(), {}, true, out), 0) << out;
    EXPECT_EQ(dir.Read(file), original);
    EXPECT_EQ(dir.Read(file + "~"), edited);
    // The line counts depend on the season, so the message is checked in pieces around them.
    EXPECT_TRUE(out.starts_with(file + ": fixed: UTF-8 to code page 437 in ")) << out;
    EXPECT_NE(out.find(" lines, line ends to CR LF in "), std::string::npos) << out;
    EXPECT_NE(out.find(" lines, removed 2 blank lines at the end; the old file is " + file + "~\n"),
              std::string::npos)
        << out;

    // Nothing left to mend: nothing is written.
    std::filesystem::remove(dir.path() / (file + "~"));
    out.clear();
    EXPECT_EQ(CheckSeasonFiles(dir.str(), {}, true, out), 0);
    EXPECT_EQ(out.find("fixed"), std::string::npos) << out;
    EXPECT_FALSE(dir.Exists(file + "~"));
  }
}

TEST(CheckCommand, FixMendsOnlyWhatNeedsNoGuess) {
  TempDir dir;
  // A letter with no code page 437 form stays UTF-8; a blank line between leagues, the byte
  // 26 and whatever follows it stay as they are.
  const std::string text = "L Liga\na Ko\xC5\xA1ice\nb M\xC3\xBCnchen\n01ab21\n\n" +
                           std::string("M Druha\nx X\n01xx00\n\n\x1a\r\n\n");
  dir.Write("Year2024.txt", text);
  std::string out;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {}, true, out), 0) << out;
  EXPECT_EQ(dir.Read("Year2024.txt"),
            "L Liga\r\na Ko\xC5\xA1ice\r\nb M\x81nchen\r\n01ab21\r\n\r\nM Druha\r\nx X\r\n"
            "01xx00\r\n\x1a\r\n\n");
  EXPECT_EQ(out,
            "Year2024.txt: not fixed: line 2: U+0161 has no code page 437 character; the line is "
            "left as it was\n"
            "Year2024.txt: fixed: UTF-8 to code page 437 in 1 line, line ends to CR LF in 9 "
            "lines, removed 1 blank line at the end; the old file is Year2024.txt~\n"
            "Year2024.txt:2:5: warning: UTF-8 text (U+0161) in a code page 437 file shows as "
            "other characters; --fix leaves this line: U+0161 has no code page 437 character\n"
            "Year2024.txt:8:3: warning: a team plays itself\n"
            "Year2024.txt: 2 leagues, 3 teams, 2 matches, 2 warnings\n");
}

// No backup is ever overwritten, a link is mended where it points, and what is no regular file
// is refused at once instead of waited on.
TEST(CheckCommand, FixKeepsEveryBackupMendsThroughALinkAndRefusesAFifo) {
  TempDir dir;
  const std::string lf = "L Liga\na Lipa\nb Javor\n01ab21ba00\n";
  dir.Write("Year2024.txt", lf);
  dir.Write("Year2024.txt~", "the user's own backup");
  std::string out;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2024.txt"}, true, out), 0) << out;
  // The name with ~ is taken, so 1 is added; the next run finds both taken and uses 2.
  EXPECT_NE(out.find("; the old file is Year2024.txt~1\n"), std::string::npos) << out;
  EXPECT_EQ(dir.Read("Year2024.txt~"), "the user's own backup");
  EXPECT_EQ(dir.Read("Year2024.txt~1"), lf);
  EXPECT_EQ(dir.Read("Year2024.txt"), kGood);

  dir.Write("Year2024.txt", lf + "\n");  // edited again: the next free name
  out.clear();
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2024.txt"}, true, out), 0) << out;
  EXPECT_NE(out.find("; the old file is Year2024.txt~2\n"), std::string::npos) << out;
  EXPECT_EQ(dir.Read("Year2024.txt~1"), lf);

  std::filesystem::create_directory(dir.path() / "real");
  dir.Write("real/Year2023.txt", lf);
  std::filesystem::create_symlink("real/Year2023.txt", dir.path() / "Year2023.txt");
  out.clear();
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2023.txt"}, true, out), 0) << out;
  // Putting a new file at the link's path would replace the link and leave the real file as it
  // was, so both are checked. The backup belongs beside the real file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "Year2023.txt"));
  EXPECT_EQ(dir.Read("real/Year2023.txt"), kGood);
  EXPECT_EQ(dir.Read("real/Year2023.txt~"), lf);
  EXPECT_NE(out.find("; the old file is " +
                     std::filesystem::canonical(dir.path() / "real").string() + "/Year2023.txt~\n"),
            std::string::npos)
      << out;

  // Nothing writes to this FIFO, and an ordinary open for reading waits for a writer, so it would
  // hang the test here.
  ASSERT_EQ(::mkfifo((dir.path() / "Year2025.txt").c_str(), 0600), 0);
  out.clear();
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2025.txt"}, true, out), 1);
  EXPECT_EQ(out, "Year2025.txt: cannot read: not a regular file\n");
}

// A fix that fails leaves the file and no new backup.
TEST(CheckCommand, AFailedFixLeavesNoBackup) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  TempDir dir;
  dir.Write("Year2024.txt", "L Liga\na Lipa\nb Javor\n01ab21ba00\n");
  // Still readable, so the check gets as far as writing. The directory stays writable, so a backup
  // could be made in it and must not be there at the end.
  std::filesystem::permissions(dir.path() / "Year2024.txt", std::filesystem::perms::owner_read);
  std::string out;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"Year2024.txt"}, true, out), 1);
  EXPECT_EQ(out, "Year2024.txt: not fixed: cannot replace it: Permission denied\n");
  EXPECT_FALSE(dir.Exists("Year2024.txt~"));
}

TEST(CheckCommand, UsageErrorsGiveStatusTwo) {
  // Returns the parser's status unless it is negative, which means that parsing ended without an
  // exit status. Then 100, a value of the test's own, tells that run was filled, and -1 that it
  // was not.
  auto parse = [](std::vector<const char*> args) {
    CLI::App app{"", "leaguestats"};
    CommandRunner run;
    AddCheckCommand(app, run);
    const int status = ParseCommandLine(app, static_cast<int>(args.size()), args.data());
    return status >= 0 ? status : run ? 100 : -1;
  };
  EXPECT_EQ(parse({"leaguestats", "check", "--nope"}), 2);
  EXPECT_EQ(parse({"leaguestats", "check", "--fix", "Year2024.txt", "Year2023.txt"}), 100);
}

}  // namespace

namespace {

// A results download is named for what it is and left alone by --fix; a season of another
// name is fixed only with --force; a year the program does not list is not a good season.
TEST(CheckCommand, FixLeavesWhatIsNoSeasonAndSaysWhatTheProgramWillNotOpen) {
  TempDir dir;
  // The byte order mark and the UTF-8 letter are things --fix mends in a season, so unchanged
  // bytes show that the CSV was left out of fixing.
  const std::string csv = "\xEF\xBB\xBFHomeTeam,AwayTeam,FTHG,FTAG\nK\xC3\xB6ln,Mainz,1,0\n";
  dir.Write("E0.csv", csv);
  const std::string lf = "L Liga\na Lipa\nb Javor\n01ab21ba00\n";
  dir.Write("liga.txt", lf);
  // One year past the last one listed: the content is good and gets its summary, with a line about
  // the name after it.
  dir.Write("Year2156.txt", kGood);
  std::string out;
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"E0.csv", "liga.txt", "Year2156.txt"}, true, out), 1);
  EXPECT_EQ(dir.Read("E0.csv"), csv);
  EXPECT_EQ(dir.Read("liga.txt"), lf);
  EXPECT_FALSE(dir.Exists("E0.csv~"));
  EXPECT_EQ(out,
            "E0.csv: looks like a football-data.co.uk CSV; use leaguestats import\n"
            "liga.txt: not fixed: only files named Year<yyyy>.txt are (--force fixes it)\n"
            "liga.txt:1:7: line ends are LF only; an LF alone is read as a character, "
            "not a line end; season files end lines with CR LF (--fix mends this); the "
            "findings below read the file with its LF lines as lines\n"
            "liga.txt: 1 error: leaguestats refuses it\n"
            "Year2156.txt: 1 league, 2 teams, 2 matches\n"
            "Year2156.txt: leaguestats lists only Year1900.txt to Year2155.txt: it will not "
            "open this file\n");

  out.clear();
  // The first true asks to fix, the second to force, which lifts the rule on names: the file
  // refused above is now mended, with a backup as usual.
  EXPECT_EQ(CheckSeasonFiles(dir.str(), {"liga.txt"}, CheckOptions{true, true}, out), 0) << out;
  EXPECT_EQ(dir.Read("liga.txt"), kGood);
  EXPECT_EQ(dir.Read("liga.txt~"), lf);
}

}  // namespace
