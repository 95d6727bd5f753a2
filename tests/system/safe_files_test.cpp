// Files written whole or not at all, never waited on, and no temporary file left for good.
#include "system/safe_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Dot names are included, since directory_iterator skips only "." and "..", so a temporary file
// left behind breaks every comparison made with this set.
std::set<std::string> Listing(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(WriteFileAtomically, ReplacesOrKeepsAndRefusesWhatIsNoFile) {
  TempDir dir;
  EXPECT_EQ(WriteFileAtomically(dir.str(), "a.txt", "one").status, FileWrite::kWritten);
  EXPECT_EQ(dir.Read("a.txt"), "one");
  EXPECT_EQ(WriteFileAtomically(dir.str(), "a.txt", "two").status, FileWrite::kWritten);
  EXPECT_EQ(dir.Read("a.txt"), "two");

  const FileWriteResult kept = WriteFileAtomically(dir.str(), "a.txt", "three", Existing::kKeep);
  EXPECT_EQ(kept.status, FileWrite::kExists);
  // The result carries the name that was refused, and the read below shows that "three" went
  // nowhere.
  EXPECT_EQ(kept.name, "a.txt");
  EXPECT_EQ(dir.Read("a.txt"), "two");

  // A link at the name is replaced, never written through.
  dir.Write("real.txt", "mine");
  fs::create_symlink(dir.path() / "real.txt", dir.path() / "link.txt");
  EXPECT_EQ(WriteFileAtomically(dir.str(), "link.txt", "new").status, FileWrite::kWritten);
  EXPECT_FALSE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(dir.Read("real.txt"), "mine");

  // A FIFO is neither opened nor replaced; a directory says so as a rename would.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.txt").c_str(), 0600), 0);
  EXPECT_EQ(WriteFileAtomically(dir.str(), "fifo.txt", "x").status, FileWrite::kNotRegular);
  EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo.txt"));
  fs::create_directory(dir.path() / "dir.txt");
  const FileWriteResult over_dir = WriteFileAtomically(dir.str(), "dir.txt", "x");
  EXPECT_EQ(over_dir.status, FileWrite::kFailed);
  EXPECT_EQ(over_dir.error, EISDIR);

  // A missing directory is reported through the errno value and not created: "none" does not
  // appear in the listing below.
  EXPECT_EQ(WriteFileAtomically(dir.str() + "/none", "a.txt", "x").error, ENOENT);
  // The exact set also shows that the refused and failed writes above left no temporary file.
  EXPECT_EQ(Listing(dir),
            (std::set<std::string>{"a.txt", "real.txt", "link.txt", "fifo.txt", "dir.txt"}));
}

TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  dir.Write("a.txt", "old");
  ::chmod((dir.path() / "a.txt").c_str(), 0640);
  // 0640 is neither the 0600 that mkstemp gives nor the 0644 usual under a umask of 022, so a
  // match points to the mode of the old file.
  ASSERT_EQ(WriteFileAtomically(dir.str(), "a.txt", "new").status, FileWrite::kWritten);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "a.txt").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode carries beside the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OpenForReading, NeverWaitsForAWriter) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  const int fd = OpenForReading((dir.path() / "fifo").string());  // a blocking open hangs here
  ASSERT_GE(fd, 0);
  struct stat st {};
  EXPECT_EQ(::fstat(fd, &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ::close(fd);
  // A FIFO without a writer reads as end of file at once, just like an empty file, so comparing
  // bytes alone would give true for "".
  EXPECT_FALSE(HoldsExactly((dir.path() / "fifo").string(), ""));
}

TEST(FileBatch, PlacesAllOrNone) {
  TempDir dir;
  dir.Write("old.txt", "old");
  {  // a name that is taken refuses the batch before anything is placed
    FileBatch batch;
    // From Add, kWritten means the content is ready, not that new.txt exists yet: leaving the
    // scope without Commit leaves nothing of it, as the listing shows.
    EXPECT_EQ(batch.Add(dir.str(), "new.txt", "n", Existing::kKeep).status, FileWrite::kWritten);
    EXPECT_EQ(batch.Add(dir.str(), "old.txt", "o", Existing::kKeep).status, FileWrite::kExists);
  }
  EXPECT_EQ(Listing(dir), std::set<std::string>{"old.txt"});

  {  // taken between the check and the placing: another writer won; ours is taken back
    FileBatch batch;
    ASSERT_EQ(batch.Add(dir.str(), "a.txt", "mine", Existing::kKeep).status, FileWrite::kWritten);
    ASSERT_EQ(batch.Add(dir.str(), "b.txt", "mine", Existing::kKeep).status, FileWrite::kWritten);
    dir.Write("b.txt", "theirs");
    // Both names were free at their Add, so only Commit can meet the clash. The listing must then
    // lack a.txt too, although nothing stood in its own way.
    const FileWriteResult result = batch.Commit();
    EXPECT_EQ(result.status, FileWrite::kExists);
    EXPECT_EQ(result.name, "b.txt");
  }
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"old.txt", "b.txt"}));
  EXPECT_EQ(dir.Read("b.txt"), "theirs");

  {  // a replacement that fails brings back the file replaced before it
    FileBatch batch;
    ASSERT_EQ(batch.Add(dir.str(), "old.txt", "new", Existing::kReplace).status,
              FileWrite::kWritten);
    // c.txt does not exist yet, so Add has nothing to object to and the failure is left for
    // Commit.
    ASSERT_EQ(batch.Add(dir.str(), "c.txt", "new", Existing::kReplace).status, FileWrite::kWritten);
    fs::create_directories(dir.path() / "c.txt" / "full");  // no rename over it
    EXPECT_EQ(batch.Commit().status, FileWrite::kFailed);
  }
  EXPECT_EQ(dir.Read("old.txt"), "old");
  // The c.txt listed is the directory made above. No saved copy of old.txt may remain beside the
  // restored one.
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"old.txt", "b.txt", "c.txt"}));
}

// A signal handler may portably write a volatile sig_atomic_t. It stands at namespace scope
// because the handler is a lambda without captures, the only kind that converts to a function
// pointer.
volatile sig_atomic_t interrupted = 0;

TEST(FileBatch, AnInterruptionBeforeThePlacingPlacesNothing) {
  TempDir dir;
  struct sigaction action {
  }, before{};
  action.sa_handler = [](int) { interrupted = 1; };
  ::sigaction(SIGINT, &action, &before);
  {
    FileBatch batch;
    ASSERT_EQ(batch.Add(dir.str(), "a.txt", "x", Existing::kKeep).status, FileWrite::kWritten);
    ::raise(SIGINT);  // held back until the batch ends
    // Still 0 although raise has returned: the signal is blocked and pending, so the handler has
    // not run.
    EXPECT_EQ(interrupted, 0);
    // Commit notices the pending signal and gives up with EINTR before placing a.txt.
    EXPECT_EQ(batch.Commit().error, EINTR);
  }
  // The end of the batch lets the signal through. This has to happen while the test's handler is
  // installed, as the default action of SIGINT would end the test program.
  EXPECT_EQ(interrupted, 1);
  ::sigaction(SIGINT, &before, nullptr);
  EXPECT_TRUE(Listing(dir).empty());
}

TEST(FileBatch, TheNextWriteRemovesWhatKilledRunsLeft) {
  TempDir dir;
  // Sets access and modification time back by the given seconds, so that a leftover looks old
  // without the test waiting.
  const auto age = [&](const std::string& name, int seconds) {
    const struct timespec when[2] = {{::time(nullptr) - seconds, 0},
                                     {::time(nullptr) - seconds, 0}};
    ::utimensat(AT_FDCWD, (dir.path() / name).c_str(), when, 0);
  };
  dir.Write(".Year2024.txt.partial-AbC123", "dead");
  dir.Write(".Year2024.txt.partial-InUse1", "a writer at work");
  dir.Write(".Info2024.txt.Xy7890", "an earlier version's, old");
  // No lock is held on either file of this older naming, so age tells them apart: the one set back
  // 120 seconds goes, the one just written stays.
  age(".Info2024.txt.Xy7890", 120);
  dir.Write(".Year2024.txt~.Qw1234", "an earlier version's, maybe at work");
  dir.Write(".notes.partial", "not ours");
  // The lock belongs to this open file description, so it also conflicts with a separate open in
  // the same process. It has to last until the listing is checked, hence the late close.
  const int busy = ::open((dir.path() / ".Year2024.txt.partial-InUse1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);

  ASSERT_EQ(WriteFileAtomically(dir.str(), "Year2024.txt", "x").status, FileWrite::kWritten);
  // Gone are the unlocked partial file and the aged one. The locked one, the fresh one and the
  // name that merely resembles the pattern stay.
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"Year2024.txt", ".Year2024.txt.partial-InUse1",
                                                 ".Year2024.txt~.Qw1234", ".notes.partial"}));
  ::close(busy);
}

// Killed at a random moment, a write leaves the old file or the new one, whole, and the next
// write leaves nothing else.
TEST(FileBatch, AKillAtAnyMomentLeavesTheOldFileOrTheNew) {
  TempDir dir;
  // Different letters and lengths, so a truncated or mixed file equals neither string.
  const std::string a(200000, 'a'), b(300000, 'b');
  ASSERT_EQ(WriteFileAtomically(dir.str(), "Year2024.txt", a).status, FileWrite::kWritten);
  // The fixed seed repeats the delays from run to run, but where the child is when killed still
  // depends on scheduling.
  std::mt19937 random(2024);
  for (int trial = 0; trial < 40; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no exit, so the child never returns into the test framework; SIGKILL is what
      // ends it.
      for (int k = 0;; ++k) {
        FileBatch batch;
        // Contents alternate, b for k = 0 and a for k = 1, so successive batches replace each file
        // with something different.
        batch.Add(dir.str(), "Year2024.txt", k % 2 ? a : b, Existing::kReplace);
        batch.Add(dir.str(), "Info2024.txt", k % 2 ? a : b, Existing::kReplace);
        batch.Commit();
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Each file is judged alone: a kill between two placings may leave one new and the other old.
    for (const char* name : {"Year2024.txt", "Info2024.txt"}) {
      // Info2024.txt is missing if no child has yet lived long enough to place it.
      if (!dir.Exists(name)) continue;
      const std::string left = dir.Read(name);
      EXPECT_TRUE(left == a || left == b) << name << " holds " << left.size() << " bytes";
    }
    // This writes only Year2024.txt, yet it must also clear what the killed batch left for
    // Info2024.txt.
    ASSERT_EQ(WriteFileAtomically(dir.str(), "Year2024.txt", a).status, FileWrite::kWritten);
    const std::set<std::string> listed = Listing(dir);
    // Year2024.txt is always there, so the size must be 2 with Info2024.txt and 1 without it;
    // anything more is a leftover.
    EXPECT_EQ(listed.size(), listed.count("Info2024.txt") + 1) << *listed.rbegin();
  }
}

}  // namespace
