#include "season/season_mend.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

struct EditorLine {
  std::string text;
  std::string_view end;  // "\r\n", "\r", "\n", or "" for a last line without its end
};

// Lines as an editor sees them: CR LF, CR and LF alone all end a line.
std::vector<EditorLine> EditorLines(std::string_view text) {
  std::vector<EditorLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    lines.push_back({std::string(text.substr(start, i - start)), crlf              ? "\r\n"
                                                                 : text[i] == '\r' ? "\r"
                                                                                   : "\n"});
    if (crlf) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({std::string(text.substr(start)), ""});
  return lines;
}

std::string CodePoint(char32_t code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
  return hex;
}

// Whether a line is UTF-8 text: at least one sequence beyond ASCII and no byte outside one.
bool IsUtf8Line(std::string_view line) {
  bool multibyte = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (static_cast<unsigned char>(line[i]) < 0x80) continue;
    char32_t code = 0;
    const std::size_t n = Utf8SequenceLength(line, i, code);
    if (n == 0) return false;
    multibyte = true;
    i += n - 1;
  }
  return multibyte;
}

// The line in code page 437, or the first character that has no code page 437 form.
bool ToCp437(iconv_t cd, std::string& line, char32_t& missing) {
  std::string out(line.size(), '\0');  // never longer than its UTF-8
  char* in = line.data();
  std::size_t in_left = line.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1)) {
    const std::string_view rest(in, in_left);
    missing = 0;
    Utf8SequenceLength(rest, 0, missing);
    return false;
  }
  out.resize(out.size() - out_left);
  line = std::move(out);
  return true;
}

std::string Count(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  if (i >= text.size()) return 0;
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  std::size_t n = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b(i + k) & 0x3F);
  }
  const bool overlong = (n == 3 && value < 0x800) || (n == 4 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return n;
}

MendedSeason MendSeasonText(std::string_view bytes) {
  MendedSeason result;
  const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  std::string_view text = bytes.substr(0, end);
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    result.changes.push_back("removed the UTF-8 byte order mark");
  }
  std::vector<EditorLine> lines = EditorLines(text);

  std::size_t converted = 0;
  const iconv_t cd = iconv_open("CP437", "UTF-8");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsUtf8Line(lines[i].text)) continue;
    char32_t missing = 0;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      result.left.push_back("line " + std::to_string(i + 1) +
                            ": UTF-8 text, but this system cannot convert to code page 437");
    } else if (ToCp437(cd, lines[i].text, missing)) {
      ++converted;
    } else {
      result.left.push_back("line " + std::to_string(i + 1) + ": " + CodePoint(missing) +
                            " has no code page 437 character; the line is left as it was");
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  if (converted > 0) {
    result.changes.push_back("UTF-8 to code page 437 in " + Count(converted, "line"));
  }

  std::size_t ends = 0;
  for (EditorLine& line : lines) {
    if (line.end.empty() || line.end == "\r\n") continue;
    line.end = "\r\n";
    ++ends;
  }
  if (ends > 0) result.changes.push_back("line ends to CR LF in " + Count(ends, "line"));

  std::size_t blank = 0;
  while (!lines.empty() && lines.back().text.empty()) {
    lines.pop_back();
    ++blank;
  }
  if (blank > 0) result.changes.push_back("removed " + Count(blank, "blank line") + " at the end");

  for (const EditorLine& line : lines) {
    result.bytes += line.text;
    result.bytes += line.end;
  }
  result.bytes += bytes.substr(end);
  return result;
}
