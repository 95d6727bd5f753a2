#include "screens/info_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

ino_t Inode(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(ReplaceFileIfChanged, SameBytesStayOtherBytesReplaceAndFailuresSayWhy) {
  TempDir dir;
  const auto target = dir.path() / "Info2024.txt";
  EXPECT_EQ(ReplaceFileIfChanged(dir.str(), "Info2024.txt", "one").status, FileWrite::kWritten);
  const ino_t first = Inode(target);
  // Unchanged: the very same file, not a new one renamed over it.
  EXPECT_EQ(ReplaceFileIfChanged(dir.str(), "Info2024.txt", "one").status, FileWrite::kUnchanged);
  EXPECT_EQ(Inode(target), first);
  // Same length, other bytes; then a longer text.
  EXPECT_EQ(ReplaceFileIfChanged(dir.str(), "Info2024.txt", "two").status, FileWrite::kWritten);
  EXPECT_EQ(dir.Read("Info2024.txt"), "two");
  EXPECT_EQ(ReplaceFileIfChanged(dir.str(), "Info2024.txt", "three").status, FileWrite::kWritten);
  EXPECT_EQ(dir.Read("Info2024.txt"), "three");

  // A link is replaced even when what it points at holds the bytes.
  dir.Write("elsewhere.txt", "three");
  std::filesystem::remove(target);
  std::filesystem::create_symlink("elsewhere.txt", target);
  EXPECT_EQ(ReplaceFileIfChanged(dir.str(), "Info2024.txt", "three").status, FileWrite::kWritten);
  EXPECT_FALSE(std::filesystem::is_symlink(target));

  const FileWriteResult missing = ReplaceFileIfChanged(dir.str() + "/none", "Info.txt", "x");
  EXPECT_EQ(missing.status, FileWrite::kFailed);
  EXPECT_EQ(missing.error, ENOENT);
}

}  // namespace
