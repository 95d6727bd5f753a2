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
#include "system/batch_journal.h"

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

TEST(ReplaceFilesIfChanged, WritesWhatChangedLeavesTheRestAndStopsAtWhatIsNoFile) {
  TempDir dir;
  dir.Write("same.txt", "same");
  dir.Write("real.txt", "mine");
  fs::create_symlink(dir.path() / "real.txt", dir.path() / "link.txt");
  const auto inode = [&](const char* name) {
    struct stat st {};
    ::stat((dir.path() / name).c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode("same.txt");
  std::vector<FileWrite> statuses;
  // More files than are flushed together, so the groups meet.
  std::vector<std::string> names;
  for (int i = 0; i < 250; ++i) names.push_back("page" + std::to_string(i) + ".html");
  std::vector<NamedBytes> files = {{"same.txt", "same"}, {"new.txt", "new"}, {"link.txt", "x"}};
  for (const std::string& name : names) files.push_back({name, name});
  ASSERT_EQ(ReplaceFilesIfChanged(dir.str(), files, statuses).status, FileWrite::kWritten);
  EXPECT_EQ(statuses[0], FileWrite::kUnchanged);
  EXPECT_EQ(inode("same.txt"), before);  // not even rewritten
  EXPECT_EQ(statuses[1], FileWrite::kWritten);
  EXPECT_EQ(dir.Read("new.txt"), "new");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "link.txt"));  // replaced, never written through
  EXPECT_EQ(dir.Read("real.txt"), "mine");
  EXPECT_EQ(dir.Read("page249.html"), "page249.html");
  EXPECT_EQ(Listing(dir).size(), 4u + names.size());

  // A FIFO at a name stops the writing there: what came before is in place, nothing after.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.txt").c_str(), 0600), 0);
  const FileWriteResult stopped = ReplaceFilesIfChanged(
      dir.str(), {{"new.txt", "newer"}, {"fifo.txt", "x"}, {"after.txt", "x"}}, statuses);
  EXPECT_EQ(stopped.status, FileWrite::kNotRegular);
  EXPECT_EQ(stopped.name, "fifo.txt");
  EXPECT_EQ(statuses,
            (std::vector<FileWrite>{FileWrite::kWritten, FileWrite::kFailed, FileWrite::kFailed}));
  EXPECT_EQ(dir.Read("new.txt"), "newer");
  EXPECT_FALSE(dir.Exists("after.txt"));
  for (const std::string& name : Listing(dir)) EXPECT_FALSE(IsTemporaryName(name)) << name;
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

// Killed at a random moment, a batch leaves its old files or its new ones, all of them once
// the next run has finished what the journal lists, and nothing else after the next write.
TEST(FileBatch, AKillAtAnyMomentLeavesTheOldFilesOrTheNew) {
  TempDir dir;
  const std::string a(200000, 'a'), b(300000, 'b');
  const auto write_both = [&](const std::string& bytes) {
    FileBatch batch;
    batch.Add(dir.str(), "Year2024.txt", bytes, Existing::kReplace);
    batch.Add(dir.str(), "Info2024.txt", bytes, Existing::kReplace);
    return batch.Commit().status;
  };
  ASSERT_EQ(write_both(a), FileWrite::kWritten);
  std::mt19937 random(2024);
  int finished = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int k = 0;; ++k) write_both(k % 2 ? a : b);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    finished += static_cast<int>(FinishCutBatches(dir.str()).size());
    const std::string year = dir.Read("Year2024.txt"), info = dir.Read("Info2024.txt");
    EXPECT_TRUE(year == a || year == b) << "Year2024.txt holds " << year.size() << " bytes";
    EXPECT_EQ(year.size(), info.size()) << "half a batch after trial " << trial;
    ASSERT_EQ(write_both(a), FileWrite::kWritten);
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"Info2024.txt", "Year2024.txt"}));
  }
  RecordProperty("finished", finished);
}

// A journal the run had written in full lists every file; one cut short, or one planted with
// names that leave the directory or temporaries not ours, is no journal.
TEST(BatchJournal, ReadsOnlyWholeJournalsOfPlainNames) {
  const std::vector<JournalEntry> entries = {
      {"Year2024.txt", ".Year2024.txt.partial-AbC123", ".Year2024.txt.partial-Old123", false, 7},
      {"Year 2023\n.txt", ".Year 2023\n.txt.partial-Zz9999", "", true, 8}};
  const std::string text = JournalText(entries);
  const auto read = ParseJournal(text);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].name, "Year 2023\n.txt");
  EXPECT_TRUE((*read)[1].keep);
  EXPECT_EQ((*read)[0].way_back, entries[0].way_back);
  EXPECT_EQ((*read)[0].inode, 7u);
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut))) << cut;
  }
  const auto planted = [](std::string name, std::string temporary) {
    return ParseJournal(JournalText({{std::move(name), std::move(temporary), "", false, 1}}));
  };
  EXPECT_FALSE(planted("../.bashrc", ".x.partial-AbC123"));
  EXPECT_FALSE(planted("..", ".x.partial-AbC123"));
  EXPECT_FALSE(planted("Year2024.txt", "notes.txt"));
  EXPECT_FALSE(planted(std::string("a\0b", 3), ".x.partial-AbC123"));
  EXPECT_TRUE(planted("Year2024.txt", ".x.partial-AbC123"));
}

// The next run finishes what a killed one had begun and says so; a batch still at work (its
// journal locked) is left to its run.
TEST(BatchJournal, TheNextRunFinishesACutBatch) {
  TempDir dir;
  dir.Write("Year2023.txt", "new 2023");  // already placed
  dir.Write(".Year2024.txt.partial-New123", "new 2024");
  dir.Write("Year2024.txt", "old 2024");
  dir.Write(".Year2024.txt.partial-Old123", "old 2024");
  const auto inode = [&](const char* name) {
    struct stat st {};
    ::stat((dir.path() / name).c_str(), &st);
    return static_cast<std::uint64_t>(st.st_ino);
  };
  const std::string journal = JournalText(
      {{"Year2023.txt", ".Year2023.txt.partial-New999", "", false, inode("Year2023.txt")},
       {"Year2024.txt", ".Year2024.txt.partial-New123", ".Year2024.txt.partial-Old123", false,
        inode(".Year2024.txt.partial-New123")}});
  dir.Write(JournalName("AbC123"), journal);
  // A batch at work holds locks on its journal and on the files it lists.
  std::vector<int> busy;
  for (const std::string& name :
       {JournalName("AbC123"), std::string(".Year2024.txt.partial-New123"),
        std::string(".Year2024.txt.partial-Old123")}) {
    busy.push_back(::open((dir.path() / name).c_str(), O_RDONLY));
    ASSERT_EQ(::flock(busy.back(), LOCK_EX), 0);
  }
  EXPECT_TRUE(FinishCutBatches(dir.str()).empty());
  EXPECT_EQ(Listing(dir).size(), 5u);
  for (const int fd : busy) ::close(fd);

  const std::vector<std::string> said = FinishCutBatches(dir.str());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            "finished writing Year2023.txt, Year2024.txt, which a run cut short had begun");
  EXPECT_EQ(dir.Read("Year2024.txt"), "new 2024");
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"Year2023.txt", "Year2024.txt"}));

  // The new file of one entry gone before it was placed: the batch is undone, the file it had
  // made goes.
  dir.Write("Year2024.txt", "old 2024");
  dir.Write(".Year2024.txt.partial-Old123", "old 2024");
  dir.Write(JournalName("XyZ789"),
            JournalText(
                {{"Year2023.txt", ".Year2023.txt.partial-New999", "", false, inode("Year2023.txt")},
                 {"Year2024.txt", ".Year2024.txt.partial-Gone12", ".Year2024.txt.partial-Old123",
                  false, 999999999}}));
  const std::vector<std::string> undone = FinishCutBatches(dir.str());
  ASSERT_EQ(undone.size(), 1u);
  EXPECT_TRUE(undone[0].starts_with("undid the writing of Year2023.txt, Year2024.txt"))
      << undone[0];
  EXPECT_EQ(dir.Read("Year2024.txt"), "old 2024");
  EXPECT_EQ(Listing(dir), std::set<std::string>{"Year2024.txt"});
}

}  // namespace
