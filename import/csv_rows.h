// RFC 4180 rows of a CSV text through libcsv (quoted fields with separators, quotes and line
// ends; CR LF, LF or CR rows; comma, semicolon or tab between fields), handed over one at a
// time as they are read, each with the source line it starts on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row, valid only during the call it is handed to: its fields are views into a buffer
// that the next row reuses.
struct CsvRow {
  int line = 0;  // 1-based line of the row's first character
  std::vector<std::string_view> fields;

  // The field at `column`, "" when the row is shorter.
  std::string_view Field(std::optional<std::size_t> column) const {
    return column && *column < fields.size() ? fields[*column] : std::string_view();
  }
  // True when every field is empty (a row of separators only).
  bool Blank() const;
};

// The separator of the first line: whichever of ',', ';' and tab it holds most of outside
// quotes (a spreadsheet saves ';' where the decimal mark is a comma).
char DetectSeparator(std::string_view text);

// Calls `on_row` for every row of `text`; malformed quoting is bad input (`file:line:
// reason`), and so is a last row without a line end that has fewer fields than the first
// row: the file was cut off while it was saved or downloaded.
void ReadCsvRows(const std::string& file, std::string_view text, char separator,
                 const std::function<void(const CsvRow&)>& on_row);

// Position of the first header field equal to `name` at or after `from`.
std::optional<std::size_t> FindColumn(const std::vector<std::string>& header, std::string_view name,
                                      std::size_t from = 0);
