/*
 * Loads a file into memory and cuts its bytes into lines held as offsets, so an index fits only
 * the bytes it was made from. Reading gives all or nothing: a failure leaves the output empty.
 */
#include "season/season_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/safe_files.h"

std::vector<SeasonFile::Line> SplitLines(std::string_view bytes) {
  std::vector<SeasonFile::Line> lines;
  SplitLines(bytes, lines);
  return lines;
}

void SplitLines(std::string_view bytes, std::vector<SeasonFile::Line>& lines) {
  lines.clear();
  lines.reserve(bytes.size() / 24);
  // Without the byte 26, find returns npos, which min turns into the full size.
  const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < end) {
    const void* cr = std::memchr(bytes.data() + i, '\r', end - i);
    if (cr == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
    lines.push_back({start, i - start});
    ++i;
    // For "a", CR, LF, "b" the LF is skipped too, giving the lines {0, 1} and {3, 1}.
    if (i < end && bytes[i] == '\n') ++i;
    start = i;
  }
  if (start < end) lines.push_back({start, end - start});  // last line without its end
}

void SeasonFile::IndexLines() {
  SplitLines(bytes, lines);  // into the memory of the lines before
}

bool ReadWholeFile(const std::string& path, std::string& out, bool* too_large) {
  if (too_large) *too_large = false;
  out.clear();
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && static_cast<std::size_t>(st.st_size) > kMaxSeasonFileBytes) {
    if (too_large) *too_large = true;
    ok = false;
  }
  // Read straight to its size: a 60 MB import otherwise copies each file again as it grows.
  if (ok) out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is tried again; any other error ends the loop.
      ok = errno == EINTR;
      continue;
    }
    // Checked again here because the file may have grown since fstat.
    if (out.size() + static_cast<std::size_t>(n) > kMaxSeasonFileBytes) {
      if (too_large) *too_large = true;
      ok = false;
      break;
    }
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}
