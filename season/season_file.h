// The bytes of the loaded season as they were validated, and where every line starts, so
// "reading the file from its start again" is a walk over memory that sees the same bytes.
// Line rules: a line ends at CR; an LF right after the CR belongs to the line end, an LF
// anywhere else is an ordinary character; the byte 26 ends the file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SeasonFile {
  std::string bytes;  // the whole file, up to the byte 26
  struct Line {
    std::size_t start;
    std::size_t length;  // whole line, without its end
  };
  std::vector<Line> lines;  // line i (from 1) is lines[i - 1]

  // Splits `bytes` into lines by the rules above.
  void IndexLines();
  std::size_t LineCount() const { return lines.size(); }
  // Line i (1-based) cut to its first `keep` characters, as a line read into a short text.
  // Inline: every walk over the lines calls it once a line or more.
  std::string_view LineText(std::size_t i, std::size_t keep = 255) const {
    if (i < 1 || i > lines.size()) return {};
    const Line& line = lines[i - 1];
    // Within the bytes even when they changed after the index.
    const std::size_t start = std::min(line.start, bytes.size());
    return {bytes.data() + start, std::min({line.length, keep, bytes.size() - start})};
  }
};

// Splits bytes into lines (offsets into `bytes`); the byte 26 ends the text.
std::vector<SeasonFile::Line> SplitLines(std::string_view bytes);
// The same into `lines`, emptied first.
void SplitLines(std::string_view bytes, std::vector<SeasonFile::Line>& lines);

// No season file comes near this; a larger one is refused rather than held in memory.
inline constexpr std::size_t kMaxSeasonFileBytes = std::size_t{64} << 20;

// Reads a whole regular file into `out`; false when it cannot be opened or read, or is larger
// than kMaxSeasonFileBytes (then *too_large is set, when given).
bool ReadWholeFile(const std::string& path, std::string& out, bool* too_large = nullptr);
