#include "import/csv_rows.h"

#include <csv.h>

#include "import/source_match.h"

namespace {

struct Collector {
  std::vector<CsvRow> rows;
  CsvRow current;
  int chunk_line = 1;  // line of the chunk being parsed
  bool row_open = false;
};

void OnField(void* data, std::size_t length, void* target) {
  auto& c = *static_cast<Collector*>(target);
  if (!c.row_open) {
    c.current.line = c.chunk_line;
    c.row_open = true;
  }
  c.current.fields.emplace_back(static_cast<const char*>(data), length);
}

void OnRowEnd(int, void* target) {
  auto& c = *static_cast<Collector*>(target);
  if (!c.row_open) c.current.line = c.chunk_line;
  c.rows.push_back(std::move(c.current));
  c.current = CsvRow{};
  c.row_open = false;
}

}  // namespace

const std::string& CsvRow::Field(std::optional<std::size_t> column) const {
  static const std::string empty;
  return column && *column < fields.size() ? fields[*column] : empty;
}

bool CsvRow::Blank() const {
  for (const std::string& field : fields) {
    if (!field.empty()) return false;
  }
  return true;
}

std::vector<CsvRow> ReadCsvRows(const std::string& file, std::string_view text) {
  csv_parser parser;
  // Strict: a stray quote inside a field or an unclosed quote at the end is refused rather
  // than guessed at.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
    throw ImportError(file, 0, "out of memory");
  Collector collector;
  // Fed one line at a time, so each row knows the line it starts on (a quoted line end
  // continues the row into the next chunk).
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' &&
           !(text[end] == '\r' && (end + 1 == text.size() || text[end + 1] != '\n'))) {
      ++end;
    }
    if (end < text.size()) ++end;
    const std::size_t length = end - start;
    if (csv_parse(&parser, text.data() + start, length, OnField, OnRowEnd, &collector) != length) {
      const std::string reason = csv_strerror(csv_error(&parser));
      csv_free(&parser);
      throw ImportError(file, collector.chunk_line, "malformed CSV (" + reason + ")");
    }
    ++collector.chunk_line;
    start = end;
  }
  const int line = collector.row_open ? collector.current.line : collector.chunk_line - 1;
  if (csv_fini(&parser, OnField, OnRowEnd, &collector) != 0) {
    csv_free(&parser);
    throw ImportError(file, line, "malformed CSV (a quoted field is not closed)");
  }
  csv_free(&parser);
  return collector.rows;
}

std::optional<std::size_t> FindColumn(const CsvRow& header, std::string_view name,
                                      std::size_t from) {
  for (std::size_t i = from; i < header.fields.size(); ++i) {
    if (header.fields[i] == name) return i;
  }
  return std::nullopt;
}
