/*
 * Turns the text of a fixture list into Fixture records in one pass over its rows. The first row
 * becomes the header and fixes the column positions through which the later rows are read. The row
 * callback shares the header, columns, result and count with the function by reference, so it
 * depends on rows arriving in file order.
 */
#include "import/read_fixtures.h"

#include <optional>

#include "import/csv_rows.h"
#include "import/match_date.h"
#include "import/source_match.h"
#include "import/text_encoding.h"

namespace {

// The order of the names decides, not that of the columns: a header with both Home and HomeTeam
// gives HomeTeam, listed first.
std::optional<std::size_t> AnyColumn(const std::vector<std::string>& header,
                                     std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (const auto column = FindColumn(header, name)) return column;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Fixture> ReadFixtures(const std::string& file, std::string_view bytes, int& left_out) {
  left_out = 0;
  const std::optional<SourceText> source = DecodeSourceText(bytes);
  if (!source) throw ImportError(file, 0, "UTF-16 text that does not convert");
  const std::string_view text = source->text();
  std::vector<Fixture> fixtures;
  std::vector<std::string> header;
  std::optional<std::size_t> league, date, home, away;
  ReadCsvRows(file, text, DetectSeparator(text), [&](const CsvRow& row) {
    if (header.empty()) {
      for (const std::string_view field : row.fields) {
        header.push_back(FieldToUtf8(field, source->encoding));
      }
      home = AnyColumn(header, {"HomeTeam", "Home", "home_team", "home"});
      away = AnyColumn(header, {"AwayTeam", "Away", "away_team", "away", "Visitor"});
      league = AnyColumn(header, {"Div", "League", "league"});
      date = AnyColumn(header, {"Date", "date"});
      if (!home || !away) {
        throw ImportError(file, row.line,
                          "no columns of the home and away teams (HomeTeam and AwayTeam, or Home "
                          "and Away) in the header");
      }
      return;
    }
    if (row.Blank()) return;
    Fixture f;
    f.line = row.line;
    f.home = FieldToUtf8(row.Field(home), source->encoding);
    f.away = FieldToUtf8(row.Field(away), source->encoding);
    f.league = FieldToUtf8(row.Field(league), source->encoding);
    f.date = FieldToUtf8(row.Field(date), source->encoding);
    if (f.home.empty() || f.away.empty()) {
      ++left_out;
      return;
    }
    if (!f.date.empty()) {
      const MatchDate when = ParseMatchDate(f.date);
      // An unreadable date does not cost the fixture: day stays -1 and the text is kept.
      if (when.problem == MatchDate::Problem::kNone) f.day = when.day;
    }
    fixtures.push_back(std::move(f));
  });
  // Still empty means no row supplied a header field; a header without rows under it returns an
  // empty list instead.
  if (header.empty()) throw ImportError(file, 0, "empty: no header and no fixture");
  return fixtures;
}
