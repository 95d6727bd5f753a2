/*
 * Turns the bytes of one result file into leagues: decodes them, then lets the first character
 * that is not blank choose between the JSON reader and the CSV reader.
 */
#include "import/read_source.h"

#include "import/read_openfootball.h"
#include "import/text_encoding.h"

std::string FileStem(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  const std::size_t dot = name.rfind('.');
  // A dot at the very start is kept, so ".json" stays whole instead of becoming an empty stem.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::vector<SourceLeague> ReadSource(const std::string& file, std::string_view bytes,
                                     const GivenColumns* given) {
  const std::optional<SourceText> text = DecodeSourceText(bytes);
  if (!text) {
    throw ImportError(file, 0,
                      "is UTF-16 with a byte sequence that is no character; save it again as "
                      "UTF-8");
  }
  const std::size_t first = text->text().find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) throw ImportError(file, 1, "the file is empty");
  // When `given` has roles the text goes to the CSV reader, even if it starts with a brace or
  // bracket.
  if ((given == nullptr || !given->roles()) &&
      (text->text()[first] == '{' || text->text()[first] == '[')) {
    if (given != nullptr && !given->where.empty()) {
      throw ImportError(file, 0, "--where keeps rows of a CSV file; this is JSON");
    }
    if (text->encoding == SourceEncoding::kUtf8) {
      return {ReadOpenfootballJson(file, text->text(), FileStem(file))};
    }
    return {ReadOpenfootballJson(file, FieldToUtf8(text->text(), text->encoding), FileStem(file))};
  }
  return ReadCsvResults(file, *text, given);
}
