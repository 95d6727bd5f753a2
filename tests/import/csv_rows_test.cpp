// Rows split without libcsv must be the rows libcsv gives: the same fields, spaces trimmed
// alike, the same blank lines skipped, whatever quoted lines come between.
#include "import/csv_rows.h"

#include <csv.h>
#include <gtest/gtest.h>

#include <random>

#include "import/source_match.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Reference {
  Rows rows;
  std::vector<std::string> row;
};

int OnlySpace(unsigned char c) {
  return c == ' ' ? CSV_SPACE : 0;
}

// libcsv over the whole text at once; nullopt when it refuses the text.
std::optional<Rows> ByLibcsv(std::string_view text, char separator) {
  csv_parser p;
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) return std::nullopt;
  csv_set_delim(&p, static_cast<unsigned char>(separator));
  if (separator == '\t') csv_set_space_func(&p, OnlySpace);
  Reference r;
  const auto field = [](void* data, std::size_t length, void* target) {
    static_cast<Reference*>(target)->row.emplace_back(static_cast<const char*>(data), length);
  };
  const auto row_end = [](int, void* target) {
    auto& ref = *static_cast<Reference*>(target);
    ref.rows.push_back(std::move(ref.row));
    ref.row.clear();
  };
  const bool ok = csv_parse(&p, text.data(), text.size(), field, row_end, &r) == text.size() &&
                  csv_fini(&p, field, row_end, &r) == 0;
  csv_free(&p);
  if (!ok) return std::nullopt;
  return r.rows;
}

std::optional<Rows> ByReader(std::string_view text, char separator) {
  Rows rows;
  try {
    ReadCsvRows("t.csv", text, separator, [&](const CsvRow& row) {
      rows.emplace_back(row.fields.begin(), row.fields.end());
    });
  } catch (const ImportError&) {
    return std::nullopt;
  }
  return rows;
}

TEST(CsvRows, PlainLinesSplitAsLibcsvSplitsThem) {
  const std::vector<std::string> texts = {
      "a,b,c\n1,2,3\n",
      "  a  , b\t,\tc \r\n",
      ",,\n\n   \n\t\n x \n",
      "a,\"b,\nc\",d\ne,f\n",       // a quoted line end, then a plain line
      "a;b ;\" c \";d\r\rx;y\r\n",  // CR rows, a quoted field with its spaces
      "a\tb \t c\t\n \t \n",        // tabs separate: only spaces are trimmed
      std::string("a,\0b,c\n", 7),  // a NUL is a character like any other
      "a,\"b\"\"c\",d\nlast,row\n",
  };
  for (const std::string& text : texts) {
    for (const char separator : {',', ';', '\t'}) {
      EXPECT_EQ(ByReader(text, separator), ByLibcsv(text, separator))
          << "separator " << int{separator} << " in: " << text;
    }
  }
}

TEST(CsvRows, RandomTextsSplitAsLibcsvSplitsThem) {
  std::mt19937 random(33);
  const std::string alphabet = "ab ,;\t\r\n\"";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    text += '\n';  // a last row without its line end is refused on its own terms
    for (const char separator : {',', ';', '\t'}) {
      ASSERT_EQ(ByReader(text, separator), ByLibcsv(text, separator))
          << "separator " << int{separator} << " in: " << text;
    }
  }
}

}  // namespace
