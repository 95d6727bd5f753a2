// The README's commands, as a user copies them from a fresh clone after the quick start: each
// `build/leaguestats ...` line of its code blocks runs as written and ends with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> ReadmeCommands(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> commands;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      inside = !inside;
      continue;
    }
    if (!inside || !line.starts_with("build/leaguestats ")) continue;
    // The comment after the command: two blanks or more, then "#".
    const std::size_t comment = line.find("  #");
    if (comment != std::string::npos) line.erase(comment);
    while (line.ends_with(' ')) line.pop_back();
    commands.push_back(line);
  }
  return commands;
}

TEST(Readme, EveryCommandRunsAsWrittenFromAClone) {
  const std::filesystem::path source = std::filesystem::path(LS_EXAMPLES).parent_path();
  const std::vector<std::string> commands = ReadmeCommands((source / "README.md").string());
  ASSERT_GE(commands.size(), 10u);
  // A clone as the quick start leaves it: the sources it reads, the programs in build/.
  TempDir clone;
  std::filesystem::copy(source / "examples", clone.path() / "examples",
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(clone.path() / "tests/fixtures");
  std::filesystem::copy(source / "tests/fixtures/import", clone.path() / "tests/fixtures/import",
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directory_symlink(LS_BINARY_DIR, clone.path() / "build");
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const Outcome run = RunProgram(
        clone.str(), "/bin/sh",
        {"-c", "HOME=" + Quote(clone.str()) + " XDG_CONFIG_HOME= " + command + " > /dev/null"});
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

}  // namespace
