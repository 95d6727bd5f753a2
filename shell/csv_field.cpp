#include "shell/csv_field.h"

#include <csv.h>

#include "text/visible_text.h"

std::string CsvField(std::string_view outside) {
  // A spreadsheet is not the only reader: `cat` and `less` show the file on a terminal too.
  const std::string text = VisibleText(outside);
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted(2 * text.size() + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}
