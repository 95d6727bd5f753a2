// `leaguestats examples DIR`: the samples copied whole into a directory of the user's, or not
// at all.
#include "shell/command_examples.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// The steps depend on each other: the first copy fills mine, which the table of refusals then
// needs as a directory that is not empty.
TEST(CopyExamples, CopiesEveryFolderIntoANewOrEmptyDirectoryOnly) {
  TempDir from, to;
  std::filesystem::create_directories(from.path() / "football");
  std::filesystem::create_directories(from.path() / "hockey");
  from.Write("football/Year2024.txt", "L Liga\r\n");
  // Copied like the rest but not counted: football still reports 1 season.
  from.Write("football/README.md", "notes");
  from.Write("hockey/Year2016.txt", "L NHL\r\n");

  std::string said;
  EXPECT_EQ(CopyExamples(from.str(), to.str() + "/mine", said), 0) << said;
  EXPECT_EQ(to.Read("mine/football/Year2024.txt"), "L Liga\r\n");
  EXPECT_EQ(to.Read("mine/football/README.md"), "notes");
  EXPECT_EQ(to.Read("mine/hockey/Year2016.txt"), "L NHL\r\n");
  EXPECT_EQ(said, to.str() + "/mine/football: 1 season\n" + to.str() +
                      "/mine/hockey: 1 season\ntry: leaguestats -C " + to.str() +
                      "/mine/football\n");

  // The second target is refused because its parent directory is missing too; mine could be made
  // above since its parent was there.
  const struct {
    std::string target, said;
  } refused[] = {
      {to.str() + "/mine",
       to.str() + "/mine: exists and is not an empty directory; name a new one\n"},
      {to.str() + "/no/such", to.str() + "/no/such: cannot be made (No such file or directory)\n"},
  };
  for (const auto& c : refused) {
    said.clear();
    EXPECT_EQ(CopyExamples(from.str(), c.target, said), 1);
    EXPECT_EQ(said, c.said);
  }
  said.clear();
  // The source does not exist, and a failed copy must not leave a new target directory behind.
  EXPECT_EQ(CopyExamples(to.str() + "/none", to.str() + "/other", said), 1);
  EXPECT_FALSE(to.Exists("other"));
}

}  // namespace
