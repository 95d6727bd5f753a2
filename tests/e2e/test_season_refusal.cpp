// The real leaguestats on a bundled season with one typo: the error box names the line, and
// once the terminal is restored one English line on standard error names line and column;
// `leaguestats check` lists it, with its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

const std::string kProgram = LS_BINARY_DIR "/leaguestats";

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(LS_EXAMPLES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Offset of line n (from 1) of CR LF text.
std::size_t LineStart(const std::string& text, int n) {
  std::size_t at = 0;
  for (int line = 1; line < n; ++line) at = text.find("\r\n", at) + 2;
  return at;
}

TEST(SeasonRefusal, ATypoInAScoreIsRefusedWithItsLineAndColumn) {
  std::string text = ReadExample("football/Year2024.txt");
  const std::size_t line22 = LineStart(text, 22);
  ASSERT_EQ(text.substr(line22, 6), "01fn03");
  text[line22 + 5] = '-';
  TempDir dir;
  dir.Write("Year2024.txt", text);

  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitForText("ERROR: V riadku 22 je chybny znak !")) << screen.Dump();
  EXPECT_EQ(screen.Text(17, 13, 35), "ERROR: V riadku 22 je chybny znak !");
  EXPECT_EQ(screen.Colours(17, 13), TmuxScreen::ColoursOf(0x64));
  EXPECT_EQ(screen.WaitForExit(), 1);
  ASSERT_TRUE(
      screen.WaitForText("leaguestats: Year2024.txt:22:6: '-' is not a score character (0-9, A-Z)"))
      << screen.Dump();
  EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
}

// Runs a shell command line; its exit status and its standard output.
std::pair<int, std::string> RunShell(const std::string& command, const TempDir& dir) {
  const int status = std::system((command + " > '" + dir.str() + "/out' 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out")};
}

TEST(CheckCommandLine, ExitStatusTellsValidFromRefusedFromAUsageError) {
  TempDir dir;
  dir.Write("Year2024.txt", ReadExample("football/Year2024.txt"));
  const std::string check = "'" + kProgram + "' -C '" + dir.str() + "' check";
  EXPECT_EQ(RunShell(check, dir),
            std::make_pair(0, std::string("Year2024.txt: 10 leagues, 186 teams, "
                                          "3414 matches\n")));
  std::string typo = ReadExample("football/Year2024.txt");
  typo[LineStart(typo, 22) + 5] = '-';
  dir.Write("Year2024.txt", typo);
  EXPECT_EQ(RunShell(check, dir).first, 1);
  EXPECT_EQ(RunShell(check + " --nope", dir).first, 2);
}

}  // namespace
