// RFC 4180 rows of a CSV text through libcsv (quoted fields with commas, quotes and line ends;
// CR LF, LF or CR rows), each with the source line it starts on, and the header's columns
// found by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  int line = 0;  // 1-based line of the row's first character
  std::vector<std::string> fields;

  // The field at `column`, "" when the row is shorter.
  const std::string& Field(std::optional<std::size_t> column) const;
  // True when every field is empty (a row of commas only).
  bool Blank() const;
};

// Every row of `text`; malformed quoting is bad input (`file:line: reason`).
std::vector<CsvRow> ReadCsvRows(const std::string& file, std::string_view text);

// Position of the first header field equal to `name` at or after `from`.
std::optional<std::size_t> FindColumn(const CsvRow& header, std::string_view name,
                                      std::size_t from = 0);
