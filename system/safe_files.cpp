#include "system/safe_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "system/batch_journal.h"
#include "system/parallel_jobs.h"

namespace {

// ".<name>.partial-XXXXXX": hidden, and plainly ours to anyone who lists the directory.
constexpr std::string_view kMark = ".partial-";
constexpr std::size_t kSuffixLength = 6;
// An earlier version's writer finished in well under this.
constexpr std::time_t kStaleSeconds = 60;
// Flushes that wait for the disk together: the file system joins them into few commits.
constexpr std::size_t kFlushers = 16;

FileWriteResult Failed(int error) {
  return {FileWrite::kFailed, error, {}};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char raw[kSuffixLength];
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    // Unique enough with the exclusive create that follows.
    unsigned long mix = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                        static_cast<unsigned long>(std::clock()) ^
                        static_cast<unsigned long>(std::time(nullptr));
    for (unsigned char& byte : raw) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005UL + 1442695040888963407UL;
    }
  }
  std::string out;
  for (const unsigned char byte : raw) out += kChars[byte % (sizeof kChars - 1)];
  return out;
}

std::string TemporaryName(const std::string& name) {
  return "." + name + std::string(kMark) + RandomSuffix();
}

// The file system keeps an unnamed file (O_TMPFILE) only while it is open, so a killed run
// leaves nothing; giving it a name needs /proc.
bool UnnamedFilesWork() {
  static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
  return usable;
}

bool LinkUnnamed(int fd, int dir, const std::string& name) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, path.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives `fd` (or, with fd < 0, the file `from`) a fresh temporary name in `dir`.
bool LinkAtTemporaryName(int fd, int dir, const std::string& from, const std::string& name,
                         std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(name);
    const bool linked = fd >= 0 ? LinkUnnamed(fd, dir, temporary)
                                : ::linkat(dir, from.c_str(), dir, temporary.c_str(), 0) == 0;
    if (linked) return true;
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return false;
}

int CreateNamedTemporary(int dir, const std::string& name, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(name);
    const int fd = ::openat(dir, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return -1;
}

bool SameFile(int fd, int dir, const std::string& name) {
  struct stat mine {
  }, there{};
  return ::fstat(fd, &mine) == 0 &&
         ::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

bool IsLockedTemporaryName(std::string_view name) {
  const std::size_t tail = kMark.size() + kSuffixLength;
  return name.size() > tail + 1 && name[0] == '.' &&
         name.substr(name.size() - tail, kMark.size()) == kMark;
}

// Removes the temporary files that killed runs of ours left: the user's own, and not locked
// (a writer at work holds a lock on its file from before the file has a name, and the lock
// goes with the process). Earlier versions took no lock: theirs must be a minute old.
void RemoveStaleTemporaries(int dir) {
  const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return;
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    ::close(copy);
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> temporaries;
  bool journal = false;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryName(entry->d_name)) temporaries.emplace_back(entry->d_name);
    journal = journal || IsJournalName(entry->d_name);
  }
  ::closedir(listing);
  // A batch cut short keeps its files under these names: it is finished before they go.
  if (journal) FinishCutBatchesAt(dir);
  for (const std::string& temporary : temporaries) {
    const char* name = temporary.c_str();
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() ||
        (!IsLockedTemporaryName(name) && now - st.st_mtime < kStaleSeconds)) {
      continue;
    }
    const int fd = ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, dir, name)) ::unlinkat(dir, name, 0);
    ::close(fd);
  }
}

sigset_t HeldSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&set, signal);
  return set;
}

}  // namespace

int OpenForReading(const std::string& path, bool follow_links) {
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) return -1;
  // Reads of a regular file never wait anyway; anything else is refused by the caller.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Read in pieces and compared as it comes, so a difference ends the read early.
bool HoldsExactly(const std::string& path, std::string_view bytes) {
  const int fd = OpenForReading(path, false);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) == bytes.size();
  char chunk[65536];
  std::size_t at = 0;
  while (same) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = n == 0 && at == bytes.size();
      break;
    }
    const auto size = static_cast<std::size_t>(n);
    same = size <= bytes.size() - at && std::memcmp(chunk, bytes.data() + at, size) == 0;
    at += size;
  }
  ::close(fd);
  return same;
}

bool IsTemporaryName(std::string_view name) {
  if (IsLockedTemporaryName(name)) return true;
  // Earlier versions: ".Year2024.txt.AbC123", ".Info2024.txt.AbC123", ".Year2024.txt~.AbC123".
  if (name.size() != 20 && name.size() != 21) return false;
  const std::string_view stem = name.substr(1, 4);
  if (name[0] != '.' || (stem != "Year" && stem != "Info")) return false;
  for (std::size_t i = 5; i < 9; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  const std::string_view rest = name.substr(9, name.size() - 9 - kSuffixLength);
  return (rest == ".txt." || (rest == ".txt~." && stem == "Year"));
}

FileBatch::FileBatch() {
  // Held from the first temporary file on, so an interruption comes before or after the files
  // are placed, never between two of them.
  const sigset_t held = HeldSignals();
  ::pthread_sigmask(SIG_BLOCK, &held, &before_);
}

FileBatch::~FileBatch() {
  Discard();
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);  // a held signal now takes its course
}

void FileBatch::Discard() {
  // The journal goes first: with it gone, what is left are plain stale temporaries.
  if (journal_fd_ >= 0) {
    ::unlinkat(staged_[0].dir, journal_.c_str(), 0);
    ::close(journal_fd_);
    journal_fd_ = -1;
  }
  for (Staged& file : staged_) {
    if (!file.temporary.empty()) ::unlinkat(file.dir, file.temporary.c_str(), 0);
    if (!file.way_back.empty()) ::unlinkat(file.dir, file.way_back.c_str(), 0);
    if (file.way_back_fd >= 0) ::close(file.way_back_fd);
    if (file.fd >= 0) ::close(file.fd);
  }
  staged_.clear();
  for (const Directory& directory : directories_) ::close(directory.fd);
  directories_.clear();
}

int FileBatch::DirectoryOf(const std::string& path) {
  for (const Directory& directory : directories_) {
    if (directory.path == path) return directory.fd;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) directories_.push_back({path, fd, false});
  return fd;
}

FileWriteResult FileBatch::Add(const std::string& directory, const std::string& name,
                               std::string_view bytes, Existing existing) {
  // Only a file whose temporary is written joins the batch; a failed one leaves nothing.
  struct Unstaged {
    Staged file;
    bool keep = false;
    ~Unstaged() {
      if (keep) return;
      if (!file.temporary.empty()) ::unlinkat(file.dir, file.temporary.c_str(), 0);
      if (file.fd >= 0) ::close(file.fd);
    }
  } unstaged;
  Staged& file = unstaged.file;
  file.name = name;
  file.existing = existing;
  file.dir = DirectoryOf(directory);
  if (file.dir < 0) return Failed(errno);

  if (!umask_known_) {
    umask_ = ::umask(0);
    ::umask(umask_);
    umask_known_ = true;
  }
  mode_t mode = 0666 & ~umask_;
  struct stat st {};
  if (::fstatat(file.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    file.had_file = true;
    if (S_ISREG(st.st_mode)) {
      // A file the user made read-only stays, as it would if it were opened for writing.
      if (existing == Existing::kReplace && ::faccessat(file.dir, name.c_str(), W_OK, 0) != 0) {
        return Failed(errno);
      }
      mode = st.st_mode & 0777;
    } else if (S_ISDIR(st.st_mode)) {
      return Failed(EISDIR);  // as the rename over it would say
    } else if (!S_ISLNK(st.st_mode)) {
      return {FileWrite::kNotRegular, 0, name};  // a FIFO, a device, a socket
    }
    if (existing == Existing::kKeep) return {FileWrite::kExists, EEXIST, name};
  } else if (errno != ENOENT) {
    return Failed(errno);
  }

  // Once a directory: the batch's own temporaries are locked, so a second look finds nothing.
  for (Directory& at : directories_) {
    if (at.fd == file.dir && !at.cleaned) {
      RemoveStaleTemporaries(file.dir);
      at.cleaned = true;
    }
  }
  if (UnnamedFilesWork()) {
    file.fd = ::openat(file.dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  }
  if (file.fd < 0) file.fd = CreateNamedTemporary(file.dir, name, file.temporary);
  if (file.fd < 0) return Failed(errno);
  ::flock(file.fd, LOCK_EX);  // tells a cleaner that this temporary file is in use
  if (::fchmod(file.fd, mode) != 0 || !WriteAll(file.fd, bytes)) return Failed(errno);
  // The flush waits for Commit, when every file of the batch is written: one journal commit
  // of the file system then covers them all, where a flush per file paid one each. The disk
  // starts on this one's bytes now.
  ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  staged_.push_back(file);
  unstaged.keep = true;
  return {FileWrite::kWritten, 0, {}};
}

bool FileBatch::Place(Staged& file, FileWriteResult& result) {
  const auto fail = [&](int error) {
    result = error == EEXIST && file.existing == Existing::kKeep
                 ? FileWriteResult{FileWrite::kExists, EEXIST, file.name}
                 : Failed(error);
    return false;
  };
  if (file.existing == Existing::kKeep) {
    // One step that fails when the name is taken: no window for another writer.
    if (file.temporary.empty()) {
      if (!LinkUnnamed(file.fd, file.dir, file.name)) return fail(errno);
    } else if (::renameat2(file.dir, file.temporary.c_str(), file.dir, file.name.c_str(),
                           RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return fail(errno);
      if (::linkat(file.dir, file.temporary.c_str(), file.dir, file.name.c_str(), 0) != 0) {
        return fail(errno);
      }
      ::unlinkat(file.dir, file.temporary.c_str(), 0);
    }
    file.temporary.clear();
  } else {
    // A second name for the file being replaced, so that a later failure can bring it back.
    if (file.had_file && staged_.size() > 1 && file.way_back.empty()) {
      LinkAtTemporaryName(-1, file.dir, file.name, file.name, file.way_back);
    }
    if (file.temporary.empty() &&
        !LinkAtTemporaryName(file.fd, file.dir, {}, file.name, file.temporary)) {
      return fail(errno);
    }
    if (::renameat(file.dir, file.temporary.c_str(), file.dir, file.name.c_str()) != 0) {
      return fail(errno);
    }
    file.temporary.clear();
  }
  file.placed = true;
  return true;
}

void FileBatch::TakeBack(Staged& file) {
  if (!file.placed) return;
  if (!file.way_back.empty()) {
    // Should the old file not come back, it stays under its second name rather than be lost.
    ::renameat(file.dir, file.way_back.c_str(), file.dir, file.name.c_str());
    file.way_back.clear();
  } else if ((!file.had_file || file.existing == Existing::kKeep) &&
             SameFile(file.fd, file.dir, file.name)) {
    ::unlinkat(file.dir, file.name.c_str(), 0);
  }
  file.placed = false;
}

void FileBatch::FlushAll(FileWriteResult& result, bool link) {
  FileWriteResult linked{FileWrite::kWritten, 0, {}};
  std::vector<int> errors(staged_.size(), 0);
  // The helpers inherit the held signals. The names come meanwhile: a name on a file not yet
  // flushed is a stale temporary at worst.
  RunJobs(
      staged_.size(), kFlushers,
      [&](std::size_t i, std::size_t) {
        if (::fsync(staged_[i].fd) != 0) errors[i] = errno;
      },
      [&] {
        if (link) LinkTemporaries(linked);
      });
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (errors[i] != 0) {
      result = Failed(errors[i]);
      result.name = staged_[i].name;
      return;
    }
  }
  if (linked.status != FileWrite::kWritten) result = linked;
}

FileWriteResult FileBatch::Commit() {
  FileWriteResult result{FileWrite::kWritten, 0, {}};
  // Every new file is on the disk before the journal or any name points to it: each by its own
  // flush, which costs the file system little more than one commit for all when they run
  // together (one flush of the whole file system would wait for every other program's writes).
  const bool journal = NeedsJournal();
  FlushAll(result, journal);
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    if (sigismember(&pending, signal) == 1) result = Failed(EINTR);
  }
  if (result.status == FileWrite::kWritten && journal) WriteJournal(result);
  for (Staged& file : staged_) {
    if (result.status != FileWrite::kWritten || !Place(file, result)) break;
  }
  if (result.status != FileWrite::kWritten) {
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) TakeBack(*it);
  } else {
    for (Staged& file : staged_) {
      if (!file.way_back.empty()) ::unlinkat(file.dir, file.way_back.c_str(), 0);
      file.way_back.clear();
    }
    // The renames themselves reach the disk only with their directory.
    std::set<std::pair<dev_t, ino_t>> flushed;
    for (const Directory& directory : directories_) {
      struct stat st {};
      if (::fstat(directory.fd, &st) == 0 && flushed.insert({st.st_dev, st.st_ino}).second) {
        ::fsync(directory.fd);
      }
    }
  }
  Discard();
  return result;
}

bool FileBatch::NeedsJournal() const {
  if (staged_.size() < 2) return false;  // one rename is all or nothing by itself
  if (directories_.size() == 1) return true;
  struct stat first {};
  if (::fstat(staged_[0].dir, &first) != 0) return false;
  for (const Staged& file : staged_) {
    struct stat st {};
    if (::fstat(file.dir, &st) != 0 || st.st_dev != first.st_dev || st.st_ino != first.st_ino) {
      return false;
    }
  }
  return true;
}

// Every new file gets its temporary name and every replaced one its second name before the
// journal that lists them is on disk; only then is anything placed.
bool FileBatch::LinkTemporaries(FileWriteResult& result) {
  for (Staged& file : staged_) {
    if (file.temporary.empty() &&
        !LinkAtTemporaryName(file.fd, file.dir, {}, file.name, file.temporary)) {
      result = Failed(errno);
      return false;
    }
    if (file.existing == Existing::kReplace && file.had_file && file.way_back.empty()) {
      if (!LinkAtTemporaryName(-1, file.dir, file.name, file.name, file.way_back)) {
        result = Failed(errno);
        return false;
      }
      // Locked like a temporary at work, so that no cleaner takes it meanwhile.
      file.way_back_fd =
          ::openat(file.dir, file.way_back.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
      if (file.way_back_fd >= 0) ::flock(file.way_back_fd, LOCK_EX);
    }
  }
  return true;
}

void FileBatch::WriteJournal(FileWriteResult& result) {
  std::vector<JournalEntry> entries;
  for (Staged& file : staged_) {
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
      result = Failed(errno);
      return;
    }
    entries.push_back({file.name, file.temporary, file.way_back, file.existing == Existing::kKeep,
                       static_cast<std::uint64_t>(st.st_ino)});
  }
  const int dir = staged_[0].dir;
  for (int attempt = 0; attempt < 100 && journal_fd_ < 0; ++attempt) {
    journal_ = JournalName(RandomSuffix());
    journal_fd_ =
        ::openat(dir, journal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (journal_fd_ < 0 && errno != EEXIST) break;
  }
  if (journal_fd_ < 0) {
    result = Failed(errno);
    return;
  }
  ::flock(journal_fd_, LOCK_EX);  // the batch is at work: no other run finishes it
  if (!WriteAll(journal_fd_, JournalText(entries))) {
    result = Failed(errno);
    return;
  }
  // The journal and its name together: both wait for the same commit of the file system.
  int directory_error = 0;
  std::thread directory_flush;
  try {
    directory_flush = std::thread([&] { directory_error = ::fsync(dir) != 0 ? errno : 0; });
  } catch (const std::system_error&) {
    directory_error = ::fsync(dir) != 0 ? errno : 0;
  }
  const int journal_error = ::fsync(journal_fd_) != 0 ? errno : 0;
  if (directory_flush.joinable()) directory_flush.join();
  if (journal_error != 0 || directory_error != 0) {
    result = Failed(journal_error != 0 ? journal_error : directory_error);
  }
}

std::vector<std::string> FinishCutBatches(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return {};
  std::vector<std::string> said = FinishCutBatchesAt(dir);
  RemoveStaleTemporaries(dir);
  ::close(dir);
  return said;
}

FileWriteResult WriteFileAtomically(const std::string& directory, const std::string& name,
                                    std::string_view bytes, Existing existing) {
  FileBatch batch;
  const FileWriteResult added = batch.Add(directory, name, bytes, existing);
  if (added.status != FileWrite::kWritten) return added;
  return batch.Commit();
}

FileWriteResult ReplaceFileIfChanged(const std::string& directory, const std::string& name,
                                     std::string_view bytes) {
  // Only a regular file can be left alone: a link is replaced as before.
  if (HoldsExactly(directory + "/" + name, bytes)) return {FileWrite::kUnchanged, 0, {}};
  return WriteFileAtomically(directory, name, bytes);
}

FileWriteResult ReplaceFilesIfChanged(const std::string& directory,
                                      const std::vector<NamedBytes>& files,
                                      std::vector<FileWrite>& statuses) {
  statuses.assign(files.size(), FileWrite::kFailed);  // until written, or found unchanged
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failed(errno);
  RemoveStaleTemporaries(dir);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A few hundred files at a time: each holds its descriptor (and the lock that tells a cleaner
  // it is at work) from its write to its rename.
  constexpr std::size_t kTogether = 200;
  struct Pending {
    std::size_t index;
    int fd;
    std::string temporary;
  };
  std::vector<Pending> pending;
  FileWriteResult result{FileWrite::kWritten, 0, {}};
  const auto drop = [&](const Pending& p) {
    ::unlinkat(dir, p.temporary.c_str(), 0);
    ::close(p.fd);
  };
  // One flush of the file system for the whole group, then the renames.
  const auto place = [&] {
    if (!pending.empty() && ::syncfs(dir) != 0) {
      result = {FileWrite::kFailed, errno, files[pending.front().index].name};
    }
    for (const Pending& p : pending) {
      if (result.status == FileWrite::kWritten &&
          ::renameat(dir, p.temporary.c_str(), dir, files[p.index].name.c_str()) == 0) {
        statuses[p.index] = FileWrite::kWritten;
        ::close(p.fd);
        continue;
      }
      if (result.status == FileWrite::kWritten) {
        result = {FileWrite::kFailed, errno, files[p.index].name};
      }
      drop(p);
    }
    pending.clear();
  };
  FileWriteResult stop{FileWrite::kWritten, 0, {}};
  for (std::size_t i = 0; i < files.size() && result.status == FileWrite::kWritten; ++i) {
    const NamedBytes& file = files[i];
    if (HoldsExactly(directory + "/" + file.name, file.bytes)) {
      statuses[i] = FileWrite::kUnchanged;
      continue;
    }
    mode_t mode = 0666 & ~mask;
    struct stat st {};
    if (::fstatat(dir, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(st.st_mode)) {
        if (::faccessat(dir, file.name.c_str(), W_OK, 0) != 0) {
          stop = {FileWrite::kFailed, errno, file.name};
          break;
        }
        mode = st.st_mode & 0777;
      } else if (S_ISDIR(st.st_mode)) {
        stop = {FileWrite::kFailed, EISDIR, file.name};
        break;
      } else if (!S_ISLNK(st.st_mode)) {
        stop = {FileWrite::kNotRegular, 0, file.name};
        break;
      }
    } else if (errno != ENOENT) {
      stop = {FileWrite::kFailed, errno, file.name};
      break;
    }
    std::string temporary;
    const int fd = CreateNamedTemporary(dir, file.name, temporary);
    if (fd < 0) {
      stop = {FileWrite::kFailed, errno, file.name};
      break;
    }
    ::flock(fd, LOCK_EX);
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, file.bytes)) {
      stop = {FileWrite::kFailed, errno, file.name};
      drop({i, fd, temporary});
      break;
    }
    pending.push_back({i, fd, temporary});
    if (pending.size() == kTogether) place();
  }
  // The files before a failing one are put in place all the same.
  place();
  if (result.status == FileWrite::kWritten) result = stop;
  // The renames themselves reach the disk only with their directory.
  if (::fsync(dir) != 0 && result.status == FileWrite::kWritten) result = Failed(errno);
  ::close(dir);
  return result;
}
