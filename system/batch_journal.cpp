/*
 * Writes and reads the journal of a batch, and settles the batches whose run died.
 * FinishCutBatchesAt lists a directory's journals, locks and reads each one it may act on, and
 * passes the entries from ParseJournal to Finish. Finish tells by inode which new files are
 * placed, waiting or gone, and from that completes the batch or takes it back. The journal is
 * removed only after Finish returns, so a run killed during the work leaves it for the next one,
 * which judges afresh from what is on the disk.
 */
#include "system/batch_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "system/safe_files.h"

namespace {

constexpr std::string_view kPrefix = ".leaguestats-batch-";
constexpr std::string_view kSuffix = ".journal";
constexpr std::string_view kHeader = "leaguestats batch 1\n";
constexpr std::string_view kEnd = "end\n";
// A batch of a few hundred seasons stays far below this; a larger file is no journal of ours.
constexpr off_t kMaxJournalBytes = 1 << 20;

constexpr char kHex[] = "0123456789abcdef";

// Names in hex: a journal line then holds no blank, tab or line end of a name.
std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    out += kHex[static_cast<unsigned char>(c) >> 4];
    out += kHex[static_cast<unsigned char>(c) & 15];
  }
  // An empty name becomes "-", because an empty field would be lost between two blanks; Unhex
  // turns it back.
  return out.empty() ? "-" : out;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text == "-") return std::string();
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int value = 0;
    for (const char c : text.substr(i, 2)) {
      // Lower-case digits only, the ones Hex writes.
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    out += static_cast<char>(value);
  }
  return out;
}

bool IsPlainName(std::string_view name) {
  // The length 2 is given because the set holds a NUL, at which a plain literal would end.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The next field of a line, up to a blank.
std::string_view Field(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view field = line.substr(0, blank);
  // After the last field the line is empty, which is how ParseJournal notices a field too many.
  line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return field;
}

// The inode of the regular file at `name`, 0 when there is none.
std::uint64_t InodeAt(int dir, const std::string& name) {
  // Links are not followed, so a symbolic link at the name counts as no regular file. The 0 for
  // "none" cannot match an entry, since ParseJournal refuses inode 0.
  struct stat st {};
  if (name.empty() || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode)) {
    return 0;
  }
  return st.st_ino;
}

bool Exists(int dir, const std::string& name) {
  struct stat st {};
  return !name.empty() && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Moves a file without ever replacing one that is already at the target.
bool PlaceKept(int dir, const std::string& from, const std::string& to) {
  if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two mean that the file system or the kernel lacks the no-replace rename. Any other
  // error, such as a taken name, is final. The fallback keeps the promise because linkat also
  // fails on an existing name.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) return false;
  ::unlinkat(dir, from.c_str(), 0);
  return true;
}

std::string Names(const std::vector<JournalEntry>& entries) {
  std::string out;
  for (const JournalEntry& e : entries) out += (out.empty() ? "" : ", ") + e.name;
  return out;
}

// One journal whose writer is gone: the batch placed in full, or taken back in full.
std::string Finish(int dir, const std::vector<JournalEntry>& entries) {
  bool lost = false, pending = false;
  for (const JournalEntry& e : entries) {
    // Example: of three files the first is placed, the second still waits and the third is in
    // neither place. The third sets lost, so the first is taken back and the second's temporary
    // removed.
    if (InodeAt(dir, e.name) == e.inode) continue;
    if (InodeAt(dir, e.temporary) == e.inode) {
      pending = true;
    } else {
      lost = true;  // neither placed nor waiting: only undoing keeps the batch whole
    }
  }
  bool undo = lost;
  if (!undo && pending) {
    for (const JournalEntry& e : entries) {
      if (InodeAt(dir, e.temporary) != e.inode) continue;
      const bool placed = e.keep ? PlaceKept(dir, e.temporary, e.name)
                                 : ::renameat(dir, e.temporary.c_str(), dir, e.name.c_str()) == 0;
      // One refusal turns the whole batch round, including files placed before this loop began.
      if (!placed) {
        undo = true;
        break;
      }
    }
  }
  bool whole = true;
  if (undo) {
    // Backwards, so the last file placed is the first taken back.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      // Only a name that still holds the batch's own file is touched; whatever else stands there
      // now is left alone.
      if (InodeAt(dir, e->name) == e->inode) {
        if (Exists(dir, e->way_back)) {
          // The rename stands before "&& whole" so that it still runs after an earlier entry has
          // failed.
          whole = ::renameat(dir, e->way_back.c_str(), dir, e->name.c_str()) == 0 && whole;
        } else if (e->way_back.empty()) {
          ::unlinkat(dir, e->name.c_str(), 0);  // a new file: the batch had made it
        } else {
          whole = false;  // the old file is gone for good
        }
      }
      if (InodeAt(dir, e->temporary) == e->inode) ::unlinkat(dir, e->temporary.c_str(), 0);
    }
  }
  for (const JournalEntry& e : entries) {
    if (Exists(dir, e.way_back)) ::unlinkat(dir, e.way_back.c_str(), 0);
  }
  ::fsync(dir);
  // With nothing pending, the run had placed everything before it died, so there is nothing to
  // report.
  if (!undo) {
    return pending ? "finished writing " + Names(entries) + ", which a run cut short had begun"
                   : "";
  }
  return whole ? "undid the writing of " + Names(entries) +
                     ", which a run cut short had begun: its new files were gone"
               : "could not undo the writing of " + Names(entries) +
                     " in full, which a run cut short had begun";
}

}  // namespace

bool IsJournalName(std::string_view name) {
  // Strictly longer, so the random part has at least one character: 19 for the prefix and 8 for
  // the suffix make 28 the shortest name.
  return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

std::string JournalName(std::string_view random_part) {
  return std::string(kPrefix) + std::string(random_part) + std::string(kSuffix);
}

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string out(kHeader);
  for (const JournalEntry& e : entries) {
    // Replacing a.txt with no way back and inode 42 gives "r 612e747874", the temporary's hex, "-"
    // and "42", separated by blanks.
    out += std::string(e.keep ? "k " : "r ") + Hex(e.name) + " " + Hex(e.temporary) + " " +
           Hex(e.way_back) + " " + std::to_string(e.inode) + "\n";
  }
  return out += kEnd;
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  if (!text.starts_with(kHeader) || !text.ends_with(kEnd)) return std::nullopt;
  // The subtraction cannot wrap: the header and the end line cannot overlap, so a text that passed
  // both tests holds both in full.
  text = text.substr(kHeader.size(), text.size() - kHeader.size() - kEnd.size());
  std::vector<JournalEntry> entries;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::string_view kind = Field(line);
    const auto name = Unhex(Field(line));
    const auto temporary = Unhex(Field(line));
    const auto way_back = Unhex(Field(line));
    const std::string_view number = Field(line);
    JournalEntry e;
    // The pointer test refuses trailing characters after the number. A number too large for the
    // field leaves e.inode at its initial 0, which the zero test then refuses. The names are
    // dereferenced only once the tests before them have shown that they decoded.
    if ((kind != "r" && kind != "k") || !name || !temporary || !way_back || !line.empty() ||
        number.empty() ||
        std::from_chars(number.data(), number.data() + number.size(), e.inode).ptr !=
            number.data() + number.size() ||
        e.inode == 0 || !IsPlainName(*name) || !IsTemporaryName(*temporary) ||
        (!way_back->empty() && !IsTemporaryName(*way_back))) {
      return std::nullopt;
    }
    e.keep = kind == "k";
    e.name = *name;
    e.temporary = *temporary;
    e.way_back = *way_back;
    entries.push_back(std::move(e));
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

std::vector<std::string> FinishCutBatchesAt(int dir) {
  std::vector<std::string> said;
  // Names are gathered before any work starts, because Finish renames and removes files in the
  // directory being listed.
  std::vector<std::string> journals;
  // A descriptor of its own for the listing: closedir closes it, and the caller's stays open with
  // its read position unmoved.
  const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return said;
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    ::close(copy);
    return said;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (IsJournalName(entry->d_name)) journals.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  for (const std::string& journal : journals) {
    // O_NONBLOCK keeps the open from hanging on special files such as a device, and O_NOFOLLOW
    // refuses a symbolic link; the fstat below then insists on a regular file.
    const int fd = ::openat(dir, journal.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Another user's journal is not ours to act on; a locked one's run is still at work.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > kMaxJournalBytes || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t at = 0;
    // pread may return less than asked, so it is repeated until the size is reached or the file
    // ends early. The lock taken above is held until the close, past the removal of the journal.
    while (at < text.size()) {
      const ssize_t n = ::pread(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    text.resize(at);
    // Cut short while it was written: nothing was placed, and the temporaries go as stale.
    if (const auto entries = ParseJournal(text)) {
      const std::string sentence = Finish(dir, *entries);
      if (!sentence.empty()) said.push_back(sentence);
    }
    ::unlinkat(dir, journal.c_str(), 0);
    ::close(fd);
  }
  return said;
}
