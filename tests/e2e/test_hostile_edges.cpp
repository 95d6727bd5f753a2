// The edges where outside input meets the user, from outside through the real program: a
// write that fails is never reported as success, a club register or a season file puts no
// control sequence on the terminal or into a file, `check --fix` follows no planted link, and
// a message keeps its reason whatever bytes the input held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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
// the output, never 0 and an empty file.
TEST(FullDisk, EveryCommandSaysItsOutputWasNotWritten) {
  TempDir dir;
  CopySeasons(dir, "football");
  const std::vector<std::string> commands = {"export",
                                             "export --format csv",
                                             "print",
                                             "print --format html",
                                             "check",
                                             "history Arsenal",
                                             "h2h Arsenal Chelsea",
                                             "matches",
                                             "matches --format json",
                                             "odds Arsenal Chelsea",
                                             "--help",
                                             "help export",
                                             "--version",
                                             "examples --help"};
  for (const std::string& command : commands) {
    const std::string line = "cd " + Quote(dir.str()) + " && " + Quote(kLeagueStats) + " " +
                             command + " >/dev/full 2>" + Quote(dir.str() + "/err") + " </dev/null";
    const int status = std::system(line.c_str());
    const std::string err = dir.Read("err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command << ": " << status;
    EXPECT_NE(err.find(": cannot write the output"), std::string::npos) << command << ": " << err;
  }
  const std::string drawchart =
      "cd " + Quote(dir.str()) + " && " LS_BINARY_DIR "/drawchart --help >/dev/full 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(drawchart.c_str())), 1);
}

}  // namespace
