/*
 * Quotes through libcsv into a buffer for the worst case, a text of n quotes: 2n + 2 bytes.
 */
#include "shell/csv_field.h"

#include <csv.h>

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted(2 * text.size() + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}
