#include "import/csv_rows.h"

#include <csv.h>

#include <array>
#include <cstring>
#include <exception>

#include "import/source_match.h"

namespace {

struct Collector {
  const std::function<void(const CsvRow&)>* on_row = nullptr;
  std::string buffer;  // the fields of the row being read, one after the other
  std::vector<std::size_t> ends;
  CsvRow row;
  int chunk_line = 1;  // line of the chunk being parsed
  int row_line = 0;
  bool row_open = false;
  bool finishing = false;  // the row ends at the end of the text, without a line end
  std::size_t header_fields = 0;
  bool header_seen = false;
  const std::string* file = nullptr;
  // An exception never unwinds through libcsv: it waits here until csv_parse returns.
  std::exception_ptr error;
};

void OnField(void* data, std::size_t length, void* target) {
  auto& c = *static_cast<Collector*>(target);
  if (c.error) return;
  if (!c.row_open) {
    c.row_line = c.chunk_line;
    c.row_open = true;
  }
  c.buffer.append(static_cast<const char*>(data), length);
  c.ends.push_back(c.buffer.size());
}

void OnRowEnd(int, void* target) {
  auto& c = *static_cast<Collector*>(target);
  c.row.line = c.row_open ? c.row_line : c.chunk_line;
  c.row.fields.clear();
  std::size_t start = 0;
  for (const std::size_t end : c.ends) {
    c.row.fields.emplace_back(c.buffer.data() + start, end - start);
    start = end;
  }
  if (c.error) return;
  if (c.finishing && c.header_seen && c.ends.size() < c.header_fields && !c.row.Blank()) {
    c.error = std::make_exception_ptr(
        ImportError(*c.file, c.row.line,
                    "the last row has " + std::to_string(c.ends.size()) + " of the header's " +
                        std::to_string(c.header_fields) +
                        " fields and no line end: the file is cut off; download or save it "
                        "again"));
    return;
  }
  if (!c.header_seen) {
    c.header_seen = true;
    c.header_fields = c.ends.size();
  }
  try {
    (*c.on_row)(c.row);
  } catch (...) {
    c.error = std::current_exception();
  }
  c.buffer.clear();
  c.ends.clear();
  c.row_open = false;
}

int IsSpace(unsigned char c) {
  return c == ' ' ? CSV_SPACE : 0;
}

// libcsv's state between rows (its ROW_NOT_BEGUN): nothing of a row or a quoted field is
// pending, so a whole line can be split without it.
bool AtRowStart(const csv_parser& p) {
  return p.pstate == 0;
}

// Most lines hold no quote: they are split here the way libcsv splits them, fields at the
// separator, spaces (and tabs, unless tabs separate) trimmed from both ends, a line of spaces
// alone no row. libcsv costs several times more a byte. False leaves a quoted line to it.
bool SplitPlainLine(std::string_view line, char separator, Collector& c) {
  if (line.find('"') != std::string_view::npos) return false;
  const auto space = [separator](char ch) {
    return ch == ' ' || (ch == '\t' && separator != '\t');
  };
  std::size_t first = 0;
  while (first < line.size() && space(line[first])) ++first;
  if (first == line.size()) return true;
  std::size_t start = 0;
  while (true) {
    std::size_t end = line.find(separator, start);
    const bool last = end == std::string_view::npos;
    if (last) end = line.size();
    std::size_t b = start, e = end;
    while (b < e && space(line[b])) ++b;
    while (e > b && space(line[e - 1])) --e;
    OnField(const_cast<char*>(line.data() + b), e - b, &c);
    if (last) break;
    start = end + 1;
  }
  OnRowEnd('\n', &c);
  return true;
}

// Frees the parser however the reading ends (a row's handler may throw).
struct Parser {
  csv_parser p;
  ~Parser() { csv_free(&p); }
};

}  // namespace

bool CsvRow::Blank() const {
  for (const std::string_view field : fields) {
    if (!field.empty()) return false;
  }
  return true;
}

char DetectSeparator(std::string_view text) {
  std::array<int, 3> counts{};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    counts[0] += c == ',';
    counts[1] += c == ';';
    counts[2] += c == '\t';
  }
  if (counts[1] > counts[0] && counts[1] >= counts[2]) return ';';
  if (counts[2] > counts[0] && counts[2] > counts[1]) return '\t';
  return ',';
}

void ReadCsvRows(const std::string& file, std::string_view text, char separator,
                 const std::function<void(const CsvRow&)>& on_row) {
  Parser parser;
  // Strict: a stray quote inside a field or an unclosed quote at the end is refused rather
  // than guessed at.
  if (csv_init(&parser.p, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    throw ImportError(file, 0, "out of memory");
  }
  csv_set_delim(&parser.p, static_cast<unsigned char>(separator));
  // Only spaces are trimmed around a field: a tab may be the separator.
  if (separator == '\t') csv_set_space_func(&parser.p, IsSpace);
  Collector collector;
  collector.on_row = &on_row;
  collector.file = &file;
  // Fed one line at a time, so each row knows the line it starts on (a quoted line end
  // continues the row into the next chunk).
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  const char* lf = nullptr;
  while (at < end) {
    // The line's end: its first CR or LF, found a block at a time. The next LF is kept, so a
    // file of CR lines is not searched to its end for one at every line.
    if (lf == nullptr || lf < at) {
      lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (lf == nullptr) lf = end;
    }
    const auto* cr =
        static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(lf - at)));
    const char* stop = cr != nullptr ? cr : lf;
    if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
    if (stop < end) ++stop;
    const auto length = static_cast<std::size_t>(stop - at);
    if (AtRowStart(parser.p) && stop > at && (stop[-1] == '\n' || stop[-1] == '\r')) {
      const std::size_t content =
          length - (stop - at >= 2 && stop[-2] == '\r' && stop[-1] == '\n' ? 2 : 1);
      if (SplitPlainLine(std::string_view(at, content), separator, collector)) {
        if (collector.error) std::rethrow_exception(collector.error);
        ++collector.chunk_line;
        at = stop;
        continue;
      }
    }
    if (csv_parse(&parser.p, at, length, OnField, OnRowEnd, &collector) != length) {
      throw ImportError(file, collector.chunk_line,
                        std::string("malformed CSV (") + csv_strerror(csv_error(&parser.p)) + ")");
    }
    if (collector.error) std::rethrow_exception(collector.error);
    ++collector.chunk_line;
    at = stop;
  }
  const int line = collector.row_open ? collector.row_line : collector.chunk_line - 1;
  collector.finishing = !text.empty() && text.back() != '\n' && text.back() != '\r';
  if (csv_fini(&parser.p, OnField, OnRowEnd, &collector) != 0) {
    throw ImportError(file, line, "malformed CSV (a quoted field is not closed)");
  }
  if (collector.error) std::rethrow_exception(collector.error);
}

std::optional<std::size_t> FindColumn(const std::vector<std::string>& header, std::string_view name,
                                      std::size_t from) {
  for (std::size_t i = from; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  return std::nullopt;
}
