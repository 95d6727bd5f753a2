#include "import/read_source.h"

#include "import/csv_rows.h"
#include "import/read_csv_results.h"
#include "import/read_openfootball.h"
#include "import/text_encoding.h"

std::string FileStem(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::vector<SourceLeague> ReadSource(const std::string& file, std::string_view bytes) {
  std::string_view rest = bytes;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  const std::size_t first = rest.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) throw ImportError(file, 1, "the file is empty");
  if (rest[first] == '{' || rest[first] == '[') {
    return {ReadOpenfootballJson(file, rest, FileStem(file))};
  }
  const std::vector<CsvRow> rows = ReadCsvRows(file, SourceTextToUtf8(bytes));
  const CsvLayout layout = rows.empty() ? CsvLayout::kNone : DetectCsvLayout(rows[0]);
  if (layout == CsvLayout::kNone) {
    throw ImportError(file, rows.empty() ? 1 : rows[0].line,
                      "not a known layout (football-data.co.uk CSV, openfootball JSON or "
                      "hockey-reference schedule)");
  }
  return ReadCsvResults(file, rows, layout);
}
