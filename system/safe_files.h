// Files as the programs read and write them. Opening never waits: a FIFO or a device where a
// file is expected is refused, not waited on. Every file is written whole or not at all: into
// a temporary file in the same directory, flushed, put in place by a rename (or a link, when
// nothing may be replaced) and the directory flushed, so a power cut keeps the old file or the
// new one. A temporary file left by a killed run is removed by the next write there.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Opens a file for reading without blocking on a FIFO or a device; -1 with errno as open()
// sets it. Whether it is a regular file is the caller's to check (fstat).
int OpenForReading(const std::string& path, bool follow_links = true);

enum class FileWrite { kWritten, kUnchanged, kFailed, kExists, kNotRegular };
struct FileWriteResult {
  FileWrite status = FileWrite::kFailed;
  int error = 0;     // errno of the step that failed
  std::string name;  // with kExists and kNotRegular: which file
};

// What may happen to a file already at the name: replaced (a symbolic link there is replaced,
// not followed; a regular file the user made read-only stays), or kept (the write is refused
// with kExists, checked in the same step that puts the new file in place).
enum class Existing { kReplace, kKeep };

// Writes one file; anything but a regular file, a link or nothing at the name is kNotRegular.
FileWriteResult WriteFileAtomically(const std::string& directory, const std::string& name,
                                    std::string_view bytes, Existing existing = Existing::kReplace);
// The same, but a regular file that already holds exactly `bytes` is left alone: no write, no
// flush, no rename.
FileWriteResult ReplaceFileIfChanged(const std::string& directory, const std::string& name,
                                     std::string_view bytes);

// Files that are put in place together or not at all. Each is written to its temporary file
// when added; Commit puts them in place with SIGINT, SIGTERM, SIGHUP and SIGPIPE held back, and
// when a step fails, takes back the ones it had already placed (an old file that was replaced
// comes back). A signal that arrived before Commit means nothing is placed. What is not
// committed is removed when the batch ends. Several files of one directory are listed in a
// journal there first (batch_journal), so that even a kill among the renames leaves the next
// run a batch to finish, not half of one.
class FileBatch {
 public:
  FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  ~FileBatch();

  FileWriteResult Add(const std::string& directory, const std::string& name, std::string_view bytes,
                      Existing existing);
  FileWriteResult Commit();

 private:
  struct Staged {
    int dir = -1;           // the directory (one of directories_), so every step acts on it
    int fd = -1;            // the new file's contents
    int way_back_fd = -1;   // holds the lock on the second name
    std::string name;       // in the directory
    std::string temporary;  // the new file's name until it is placed; empty while it has none
    std::string way_back;   // a second name of the file it replaced, until the batch is done
    Existing existing = Existing::kReplace;
    bool placed = false;
    bool had_file = false;  // something was at the name (a file or a link)
  };
  // Each directory of the batch, opened once and cleaned of what killed runs left once.
  struct Directory {
    std::string path;
    int fd = -1;
    bool cleaned = false;
  };
  int DirectoryOf(const std::string& path);
  // Every new file's contents flushed to the disk, several at once; the first that fails (in
  // the order they were added) is the result.
  // With `link`, the temporaries get their names meanwhile (LinkTemporaries).
  void FlushAll(FileWriteResult& result, bool link);
  bool LinkTemporaries(FileWriteResult& result);
  void Discard();
  bool Place(Staged& file, FileWriteResult& result);
  void TakeBack(Staged& file);
  bool NeedsJournal() const;
  void WriteJournal(FileWriteResult& result);
  std::vector<Directory> directories_;
  mode_t umask_ = 0;
  bool umask_known_ = false;
  std::vector<Staged> staged_;
  std::string journal_;  // its name in the first file's directory, while it is there
  int journal_fd_ = -1;
  sigset_t before_{};
};

// Many files of one directory made in one run (a folder of pages): each put in place whole by its
// own rename, as above, but their contents flushed to the disk together, once for every few
// hundred files rather than once a file. A file that already holds exactly its bytes is left alone
// (kUnchanged in `statuses`, kWritten for one put in place, kFailed for one not). The first
// failure stops the writing, with the failing file's name; what was put in place before it
// stays, and no temporary file is left.
struct NamedBytes {
  std::string name;
  std::string_view bytes;
};
FileWriteResult ReplaceFilesIfChanged(const std::string& directory,
                                      const std::vector<NamedBytes>& files,
                                      std::vector<FileWrite>& statuses);

// True when `path` is a regular file (not a link) holding exactly `bytes`.
bool HoldsExactly(const std::string& path, std::string_view bytes);

// The names a temporary file of ours can have in a directory (this version's and earlier ones').
bool IsTemporaryName(std::string_view name);
