/*
 * Mends a season file's text in two passes and reports each kind of change in words. The first
 * pass splits the text, converts UTF-8 lines and hands each line to one LineMender, whose state
 * runs from line to line, so lines must come in file order. The second drops surplus blank lines
 * and writes the rest with CR LF. The listing of slips uses the same splitter and mender, so a
 * change to either shifts what both see.
 */
#include "season/season_mend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "season/season_format.h"
#include "text/cp437.h"
#include "text/utf8.h"

// The LF search stops at the CR already found, so the earlier of the two wins: in "ab\ncd\r" the
// CR is at 5, the LF at 2, and 2 is returned. A `from` past the end gives text.size().
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
  // memchr for each: a byte-by-byte loop costs more than the rest of the mending.
  const std::size_t size = std::min(from, text.size());
  const std::string_view rest = text.substr(size);
  const void* cr = std::memchr(rest.data(), '\r', rest.size());
  const std::size_t to_cr =
      cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - rest.data()) : rest.size();
  const void* lf = std::memchr(rest.data(), '\n', to_cr);
  const std::size_t to_lf =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) : to_cr;
  return size + to_lf;
}

namespace {

// At least four hex digits, more when needed: 0x20AC gives "U+20AC".
std::string CodePoint(char32_t code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
  return hex;
}

// Whether a line is UTF-8 text: at least one sequence beyond ASCII and no byte outside one.
bool IsUtf8Line(std::string_view line) {
  bool multibyte = false;
  for (std::size_t i = SkipAscii(line, 0); i < line.size(); i = SkipAscii(line, i)) {
    char32_t code = 0;
    const std::size_t n = Utf8SequenceLength(line, i, code);
    // One byte outside a sequence rules out the whole line, so text already in code page 437 is
    // not converted by halves.
    if (n == 0) return false;
    multibyte = true;
    i += n;
  }
  return multibyte;
}

// The line (UTF-8 text, IsUtf8Line) in code page 437, or the first character that has no
// code page 437 form.
bool ToCp437(std::string& line, char32_t& missing) {
  std::string out;
  out.reserve(line.size());  // never longer than its UTF-8
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      out.push_back(line[i]);
      continue;
    }
    char32_t code = 0;
    const std::size_t n = Utf8SequenceLength(line, i, code);
    const std::optional<std::uint8_t> byte = Cp437TextByte(code);
    if (n == 0 || !byte) {
      missing = code;
      return false;
    }
    out.push_back(static_cast<char>(*byte));
    // The loop's own ++i steps over the sequence's last byte.
    i += n - 1;
  }
  // Assigned only once every character has converted, so a failure leaves the caller's line
  // untouched.
  line = std::move(out);
  return true;
}

std::string Count(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

bool Utf8LineMends(std::string_view line, char32_t& missing) {
  missing = 0;
  if (!IsUtf8Line(line)) return false;
  std::string copy(line);
  return ToCp437(copy, missing);
}

LineMend LineMender::Mend(std::string& line) {
  LineMend mend;
  if (line.empty()) {
    // An empty line ends a league, so the next lines may be team lines again.
    team_lines_ = true;
    return mend;
  }
  if (team_lines_ && line.size() >= 2 && line[1] == '\t' &&
      ((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z'))) {
    line[1] = ' ';
    mend.tab = true;
  }
  // Tested after the tab is mended, so a mended line still counts. The first line without a space
  // in second place turns tab mending off until the next empty line.
  team_lines_ = team_lines_ && line.size() >= 2 && line[1] == ' ';
  // Two characters stay whatever they are: "b" and four spaces becomes "b" and one, with kept 2
  // and blanks 3.
  std::size_t keep = line.size();
  while (keep > 2 && (line[keep - 1] == ' ' || line[keep - 1] == '\t')) --keep;
  mend.kept = keep;
  mend.blanks = line.size() - keep;
  line.resize(keep);
  // Blanks are gone by now, so "---- " matches too; "--" is too short and "-=-" is mixed.
  if (line.size() >= 3 && (line[0] == '-' || line[0] == '=') &&
      line.find_first_not_of(line[0]) == std::string::npos) {
    line = kSeparatorGroup;
    mend.separator = true;
  }
  return mend;
}

MendedSeason MendSeasonText(std::string_view bytes) {
  MendedSeason result;
  const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  std::string_view text = bytes.substr(0, end);
  if (DropByteOrderMark(text)) result.changes.push_back("removed the UTF-8 byte order mark");

  // Every line mended on its own into one buffer: no allocation a line.
  struct Line {
    // Offsets, not views: "---" grows to four bytes, so `mended` may outgrow its reserve and move.
    std::size_t start, length;
    bool ended;  // has a line end
  };
  std::vector<Line> lines;
  std::string mended;
  mended.reserve(text.size());
  std::string t;
  std::size_t converted = 0, ends = 0, tabs = 0, trailing = 0, separators = 0;
  LineMender mender;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = FindLineEnd(text, start);
    t.assign(text.substr(start, stop - start));
    bool ended = false;
    if (stop < text.size()) {
      ended = true;
      const bool crlf = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n';
      ends += crlf ? 0 : 1;
      start = stop + (crlf ? 2 : 1);
    } else {
      start = stop;
    }
    // Numbered before any blank line is dropped, so it matches the file the user has open.
    const std::size_t n = lines.size() + 1;
    if (IsUtf8Line(t)) {
      char32_t missing = 0;
      if (ToCp437(t, missing)) {
        ++converted;
      } else {
        result.left.push_back("line " + std::to_string(n) + ": " + CodePoint(missing) +
                              " has no code page 437 character; the line is left as it was");
      }
    }
    const LineMend mend = mender.Mend(t);
    tabs += mend.tab;
    trailing += mend.blanks > 0;
    separators += mend.separator;
    lines.push_back({mended.size(), t.size(), ended});
    mended += t;
  }
  if (converted > 0) {
    result.changes.push_back("UTF-8 to code page 437 in " + Count(converted, "line"));
  }
  if (ends > 0) result.changes.push_back("line ends to CR LF in " + Count(ends, "line"));
  if (trailing > 0) {
    result.changes.push_back("removed blanks at the end of " + Count(trailing, "line"));
  }
  if (tabs > 0) {
    result.changes.push_back("a tab after a team letter to a space in " + Count(tabs, "line"));
  }
  if (separators > 0) {
    result.changes.push_back("'-' or '=' to the separator character in " +
                             Count(separators, "line"));
  }

  // The end is trimmed first, so a file of blank lines only is counted here alone and first stays
  // 0.
  std::size_t last = lines.size();
  while (last > 0 && lines[last - 1].length == 0) --last;
  const std::size_t blank = lines.size() - last;
  std::size_t first = 0;
  while (first < last && lines[first].length == 0) ++first;
  std::size_t doubled = 0;
  bool after_blank = false;
  // Line lengths 0, 5, 0, 0, 7, 0 give first 1, last 5 and doubled 1: a run keeps its first blank
  // line.
  for (std::size_t i = first; i < last; ++i) {
    const Line& line = lines[i];
    if (line.length == 0 && after_blank) {
      ++doubled;
      continue;
    }
    after_blank = line.length == 0;
    result.bytes.append(mended, line.start, line.length);
    if (line.ended) result.bytes += "\r\n";
  }
  if (first > 0) {
    result.changes.push_back("removed " + Count(first, "blank line") + " at the start");
  }
  if (doubled > 0) {
    result.changes.push_back("removed " + Count(doubled, "blank line") +
                             " of two or more in a row");
  }
  if (blank > 0) result.changes.push_back("removed " + Count(blank, "blank line") + " at the end");
  // Only the text's last line can lack an end; last > first guards the index when no line is kept.
  if (last > first && !lines[last - 1].ended) {
    result.bytes += "\r\n";
    result.changes.push_back("added the line end the last line lacked");
  }
  // Byte 26 and all after it go back unchanged; without one, this adds nothing.
  result.bytes += bytes.substr(end);
  return result;
}
