#include "import/match_archive.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

#include "import/csv_rows.h"
#include "import/match_date.h"
#include "import/source_match.h"
#include "season/year.h"

namespace {

// The fixed columns of version 1, in order; the odds columns follow them.
constexpr std::array<std::string_view, 12> kFixed = {
    "version",    "league", "order", "home",     "away",    "home_goals",
    "away_goals", "date",   "time",  "matchday", "ht_home", "ht_away"};

// More would be no results file's; the bound keeps a hostile header from filling the memory.
constexpr std::size_t kMaxOddsColumns = 256;
constexpr std::size_t kMaxCodeLength = 24;
constexpr std::size_t kMaxRows = 24 * 2630 / 4;  // every league of a season file, full

// Names of a results CSV's columns that are not odds, though some end like them.
constexpr std::array<std::string_view, 3> kNotOdds = {"BbAH", "HomeTeam", "AwayTeam"};

bool AllAlnum(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::optional<int> Whole(std::string_view text, int low, int high) {
  int value = 0;
  if (text.empty() || text.size() > 6) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// An empty field is "not known"; anything else must read.
bool Optional(std::string_view text, int low, int high, int& out) {
  if (text.empty()) return true;
  const std::optional<int> value = Whole(text, low, high);
  if (value) out = *value;
  return value.has_value();
}

std::optional<int> TeamOfLetter(std::string_view text) {
  if (text.size() != 1 || text[0] < 'a' || text[0] > 'x') return std::nullopt;
  return text[0] - 'a' + 1;
}

std::string Number(double value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string();
}

// "rows 3, 7, 12 and 40 more".
std::string RowList(const std::vector<int>& lines) {
  std::string text = lines.size() == 1 ? "row " : "rows ";
  const std::size_t shown = std::min<std::size_t>(lines.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  if (shown < lines.size()) text += " and " + std::to_string(lines.size() - shown) + " more";
  return text;
}

// The rows of a CSV text that holds no quote: lines split at their commas, each row handed
// over as ReadCsvRows hands it (CR LF, LF or CR ends a row; an empty line is no row).
template <class Wanted, class OnRow>
void SplitUnquoted(std::string_view text, Wanted&& wanted, OnRow&& on_row) {
  CsvRow row;
  int line = 1;
  const auto hand_over = [&](std::string_view content) {
    if (!content.empty() && (line == 1 || wanted(content))) {
      row.line = line;
      row.fields.clear();
      // One pass over the line: fields are short, a search call per field costs more.
      std::size_t start = 0;
      for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == ',') {
          row.fields.push_back(content.substr(start, i - start));
          start = i + 1;
        }
      }
      row.fields.push_back(content.substr(start));
      on_row(row);
    }
    ++line;
  };
  // Import writes LF alone: a text of no CR needs no search for one in each line.
  const bool any_cr = text.find('\r') != std::string_view::npos;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(at, end - at);
    at = end + 1;
    // A CR before the LF belongs to the line end; any other CR ends a row of its own.
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    for (std::size_t cr = any_cr ? content.find('\r') : std::string_view::npos;
         cr != std::string_view::npos; cr = content.find('\r')) {
      hand_over(content.substr(0, cr));
      content.remove_prefix(cr + 1);
    }
    hand_over(content);
  }
}

}  // namespace

std::string ArchiveFileName(int year) {
  return Year::Counted(year).FileName(".matches.csv");
}

const ArchiveRow* MatchArchive::Find(int league, int order) const {
  const auto it = std::lower_bound(rows.begin(), rows.end(), std::pair{league, order},
                                   [](const ArchiveRow& row, const std::pair<int, int>& key) {
                                     return std::pair{row.league, row.order} < key;
                                   });
  return it != rows.end() && it->league == league && it->order == order ? &*it : nullptr;
}

std::optional<std::size_t> MatchArchive::Column(std::string_view code) const {
  for (std::size_t c = 0; c < odds_columns.size(); ++c) {
    if (odds_columns[c] == code) return c;
  }
  return std::nullopt;
}

namespace {

// The last decimal digit of a number that is not negative.
char Digit(int n) {
  return static_cast<char>('0' + n % 10);
}

}  // namespace

std::string IsoDateText(int day) {
  const auto [y, m, d] = CivilDateOfDay(day);
  if (y >= 0 && y <= 9999) {
    // Written by hand: this runs for every row of every archive, and printf's reading of its
    // format was a third of the archive's writing.
    return {Digit(y / 1000), Digit(y / 100), Digit(y / 10), Digit(y),      '-',
            Digit(m / 10),   Digit(m),       '-',           Digit(d / 10), Digit(d)};
  }
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", y, m, d);
  return text.data();
}

std::string TimeText(int minute) {
  if (minute >= 0) {
    const int hour = minute / 60 % 24, of_hour = minute % 60;
    return {Digit(hour / 10), Digit(hour), ':', Digit(of_hour / 10), Digit(of_hour)};
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", minute / 60 % 24, minute % 60);
  return text.data();
}

bool IsOddsColumn(std::string_view header) {
  if (header.size() > kMaxCodeLength) return false;
  if (std::find(kNotOdds.begin(), kNotOdds.end(), header) != kNotOdds.end()) return false;
  // Longest suffix first: "AHH" before "H".
  static constexpr std::array<std::string_view, 12> kSuffixes = {
      "BTTSY", "BTTSN", "AHCh", ">2.5", "<2.5", "AHH", "AHA", "AHh", "AH", "H", "D", "A"};
  for (const std::string_view suffix : kSuffixes) {
    if (header.size() < suffix.size() || header.substr(header.size() - suffix.size()) != suffix) {
      continue;
    }
    const std::string_view book = header.substr(0, header.size() - suffix.size());
    // The market's own handicap line has no bookmaker: "AHh", "AHCh".
    if (book.empty()) return suffix == "AHh" || suffix == "AHCh";
    // One- and two-letter names ending so are the statistics (HS ... AR) and the results.
    return AllAlnum(book) && (header.size() > 2 || book == "P");
  }
  return false;
}

std::optional<double> OddsValue(std::string_view text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  if (text[0] == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > 1e6) {
    return std::nullopt;
  }
  return value;
}

std::string WriteMatchArchive(const MatchArchive& archive) {
  std::string out;
  for (std::size_t k = 0; k < kFixed.size(); ++k) out += (k ? "," : "") + std::string(kFixed[k]);
  // Odds codes are letters, digits and ".<>": no field needs quotes.
  for (const std::string& code : archive.odds_columns) out += "," + code;
  out += "\r\n";
  const std::size_t columns = archive.odds_columns.size();
  out.reserve(out.size() + archive.rows.size() * (48 + 6 * columns));
  // Each row goes straight onto the end: this runs for every match of every imported season.
  const auto whole = [&out](int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
  };
  const int version = archive.fixtures.empty() ? kArchiveVersion : kArchiveFixturesVersion;
  const auto write_row = [&](const ArchiveRow& row, const double* odds, bool played) {
    whole(version);
    out += ',';
    out += static_cast<char>('a' + row.league - 1);
    out += ',';
    if (played) whole(row.order);
    out += ',';
    out += static_cast<char>('a' + row.home - 1);
    out += ',';
    out += static_cast<char>('a' + row.away - 1);
    out += ',';
    if (played) whole(row.home_goals);
    out += ',';
    if (played) whole(row.away_goals);
    out += ',';
    if (row.day >= 0) out += IsoDateText(row.day);
    out += ',';
    if (row.minute >= 0) out += TimeText(row.minute);
    out += ',';
    if (row.matchday > 0) whole(row.matchday);
    out += ',';
    if (played && row.ht_home >= 0) whole(row.ht_home);
    out += ',';
    if (played && row.ht_away >= 0) whole(row.ht_away);
    for (std::size_t c = 0; c < columns; ++c) {
      out += ',';
      if (!std::isnan(odds[c])) out += Number(odds[c]);
    }
    out += "\r\n";
  };
  for (std::size_t r = 0; r < archive.rows.size(); ++r) {
    write_row(archive.rows[r], archive.OddsOf(r), true);
  }
  for (std::size_t f = 0; f < archive.fixtures.size(); ++f) {
    write_row(archive.fixtures[f], archive.FixtureOddsOf(f), false);
  }
  return out;
}

MatchArchive ReadMatchArchive(const std::string& file, std::string_view bytes,
                              std::vector<std::string>& notes,
                              const std::vector<std::pair<int, int>>* only) {
  // With `only`, a line of another match is passed over by its first fields alone.
  const auto wanted = [only](std::string_view line) {
    if (only == nullptr) return true;
    // "version,l,order,": anything else is read in full, then judged. Most lines are passed
    // over here, so the commas are looked for by hand: an order has at most 6 digits.
    const std::size_t a = line.find(',');
    if (a == std::string_view::npos || a + 2 >= line.size() || line[a + 1] == ',' ||
        line[a + 2] != ',') {
      return true;
    }
    // The order as Whole reads it: 1 to 6 digits, from 1 to kMaxRows.
    std::size_t c = a + 3;
    int order = 0;
    for (; c < line.size() && c <= a + 8 && line[c] >= '0' && line[c] <= '9'; ++c) {
      order = order * 10 + (line[c] - '0');
    }
    if (c == a + 3 || c >= line.size() || line[c] != ',' || order < 1 ||
        order > static_cast<int>(kMaxRows)) {
      return true;
    }
    const int league = line[a + 1] - 'a' + 1;
    return std::binary_search(only->begin(), only->end(), std::pair{league, order});
  };
  MatchArchive archive;
  bool header_seen = false, refused = false;
  std::vector<int> bad_lines;
  const auto on_row = [&](const CsvRow& row) {
    if (refused) return;
    if (!header_seen) {
      header_seen = true;
      bool fits = row.fields.size() >= kFixed.size() &&
                  row.fields.size() <= kFixed.size() + kMaxOddsColumns;
      for (std::size_t k = 0; fits && k < kFixed.size(); ++k) fits = row.fields[k] == kFixed[k];
      for (std::size_t k = kFixed.size(); fits && k < row.fields.size(); ++k) {
        fits = IsOddsColumn(row.fields[k]) && !archive.Column(row.fields[k]).has_value();
        if (fits) archive.odds_columns.emplace_back(row.fields[k]);
      }
      if (!fits) {
        notes.push_back(file + ":" + std::to_string(row.line) +
                        ": not a match archive of this version (its header is not "
                        "version,league,order,... with odds codes); it is not used");
        archive.odds_columns.clear();
        refused = true;
      }
      return;
    }
    if (row.Blank()) return;
    ArchiveRow r;
    r.line = row.line;
    const std::optional<int> version = Whole(row.Field(0), 0, 1 << 20);
    if (version && *version != kArchiveVersion && *version != kArchiveFixturesVersion) {
      notes.push_back(file + ":" + std::to_string(row.line) + ": a row of archive version " +
                      std::to_string(*version) +
                      ", which this leaguestats does not read; "
                      "the archive is not used");
      refused = true;
      return;
    }
    // A fixture (version 2 on): no order, no goals, no half-time score.
    const bool fixture = version == kArchiveFixturesVersion && row.Field(2).empty() &&
                         row.Field(5).empty() && row.Field(6).empty();
    const std::optional<int> league = TeamOfLetter(row.Field(1));
    const std::optional<int> order = fixture ? 0 : Whole(row.Field(2), 1, kMaxRows);
    const std::optional<int> home = TeamOfLetter(row.Field(3)), away = TeamOfLetter(row.Field(4));
    const std::optional<int> hg = fixture ? -1 : Whole(row.Field(5), 0, 999);
    const std::optional<int> ag = fixture ? -1 : Whole(row.Field(6), 0, 999);
    bool good = version && league && order && home && away && hg && ag &&
                row.fields.size() == kFixed.size() + archive.odds_columns.size() &&
                (!fixture || (row.Field(10).empty() && row.Field(11).empty()));
    if (good) {
      r.league = *league;
      r.order = *order;
      r.home = *home;
      r.away = *away;
      r.home_goals = *hg;
      r.away_goals = *ag;
      if (const std::string_view date = row.Field(7); !date.empty()) {
        const std::optional<int> day = date.size() == 10 ? ParseIsoDate(date) : std::nullopt;
        good = day.has_value();
        if (day) r.day = *day;
      }
      if (const std::string_view time = row.Field(8); good && !time.empty()) {
        const std::optional<int> minute = time.size() == 5 ? ParseTime(time) : std::nullopt;
        good = minute.has_value();
        if (minute) r.minute = *minute;
      }
      good = good && Optional(row.Field(9), 1, 999, r.matchday) &&
             Optional(row.Field(10), 0, 999, r.ht_home) &&
             Optional(row.Field(11), 0, 999, r.ht_away);
    }
    std::vector<double>& odds = fixture ? archive.fixture_odds : archive.odds;
    const std::size_t at = odds.size();
    for (std::size_t c = 0; good && c < archive.odds_columns.size(); ++c) {
      const std::string_view text = row.fields[kFixed.size() + c];
      const std::optional<double> value = OddsValue(text);
      good = text.empty() || value.has_value();
      odds.push_back(value.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    // Two rows of one match, or rows out of order: the file was not written by import.
    good = good && (fixture ? archive.fixtures.size() : archive.rows.size()) < kMaxRows &&
           (fixture || archive.rows.empty() ||
            std::pair{archive.rows.back().league, archive.rows.back().order} <
                std::pair{r.league, r.order});
    if (!good) {
      odds.resize(at);
      bad_lines.push_back(row.line);
      return;
    }
    (fixture ? archive.fixtures : archive.rows).push_back(r);
  };
  try {
    // Import writes no quotes: such a file is split at its commas, far faster than the CSV
    // parser reads it. Anything quoted (a spreadsheet saved it) goes through the parser.
    if (bytes.find('"') == std::string_view::npos) {
      SplitUnquoted(bytes, wanted, on_row);
    } else {
      ReadCsvRows(file, bytes, ',', on_row);
    }
  } catch (const ImportError& error) {
    notes.push_back(error.message() + "; the archive is not used");
    refused = true;
  }
  if (!header_seen && !refused) {
    notes.push_back(file + ": empty, not a match archive; it is not used");
    refused = true;
  }
  if (refused) return MatchArchive{};
  if (!bad_lines.empty()) {
    notes.push_back(file + ": " + RowList(bad_lines) + (bad_lines.size() == 1 ? " does" : " do") +
                    " not read as a match of the archive and " +
                    (bad_lines.size() == 1 ? "is" : "are") + " left out");
  }
  return archive;
}

namespace {

// The fixtures whose league has matches in the season and whose two teams play in them; a
// team letter past the league's is a season edited since, or a file not import's.
void FitFixtures(const std::string& file, MatchArchive& archive,
                 const std::vector<CountedKey>& season, std::vector<std::string>& notes,
                 bool only_listed) {
  if (only_listed) {
    archive.fixtures.clear();
    archive.fixture_odds.clear();
    return;
  }
  if (archive.fixtures.empty()) return;
  std::vector<std::vector<bool>> plays;  // per league from 1, per team letter from 1
  for (const CountedKey& key : season) {
    if (key.league < 1 || key.home < 1 || key.away < 1) continue;
    const auto l = static_cast<std::size_t>(key.league);
    if (plays.size() <= l) plays.resize(l + 1);
    const auto most = static_cast<std::size_t>(std::max(key.home, key.away));
    if (plays[l].size() <= most) plays[l].resize(most + 1, false);
    plays[l][static_cast<std::size_t>(key.home)] = true;
    plays[l][static_cast<std::size_t>(key.away)] = true;
  }
  const auto plays_in = [&plays](int league, int team) {
    const auto l = static_cast<std::size_t>(league), t = static_cast<std::size_t>(team);
    return l < plays.size() && t < plays[l].size() && plays[l][t];
  };
  const std::size_t columns = archive.odds_columns.size();
  std::vector<int> misfits;
  std::vector<ArchiveRow> kept;
  std::vector<double> kept_odds;
  for (std::size_t f = 0; f < archive.fixtures.size(); ++f) {
    const ArchiveRow& row = archive.fixtures[f];
    if (row.home == row.away || !plays_in(row.league, row.home) ||
        !plays_in(row.league, row.away)) {
      misfits.push_back(row.line);
      continue;
    }
    kept.push_back(row);
    kept_odds.insert(kept_odds.end(), archive.FixtureOddsOf(f), archive.FixtureOddsOf(f) + columns);
  }
  if (!misfits.empty()) {
    notes.push_back(file + ": " + std::to_string(misfits.size()) + " of " +
                    std::to_string(archive.fixtures.size()) +
                    (archive.fixtures.size() == 1 ? " fixture names" : " fixtures name") +
                    " no two teams of its league in the season file (edited since?) and " +
                    (misfits.size() == 1 ? "is" : "are") + " left out: " + RowList(misfits));
  }
  archive.fixtures = std::move(kept);
  archive.fixture_odds = std::move(kept_odds);
}

}  // namespace

void FitArchiveToSeason(const std::string& file, MatchArchive& archive,
                        const std::vector<CountedKey>& season, std::vector<std::string>& notes,
                        bool only_listed) {
  // Both lists go by league, then order: one walk.
  std::vector<int> misfits;
  std::vector<ArchiveRow> kept;
  std::vector<double> kept_odds;
  const std::size_t columns = archive.odds_columns.size();
  std::size_t s = 0;
  for (std::size_t r = 0; r < archive.rows.size(); ++r) {
    const ArchiveRow& row = archive.rows[r];
    while (s < season.size() &&
           std::pair{season[s].league, season[s].order} < std::pair{row.league, row.order}) {
      ++s;
    }
    const bool listed =
        s < season.size() && season[s].league == row.league && season[s].order == row.order;
    if (!listed && only_listed) continue;  // a match the caller does not ask about
    const bool fits = listed && season[s].home == row.home && season[s].away == row.away &&
                      season[s].home_goals == row.home_goals &&
                      season[s].away_goals == row.away_goals;
    if (!fits) {
      misfits.push_back(row.line);
      continue;
    }
    kept.push_back(row);
    kept_odds.insert(kept_odds.end(), archive.OddsOf(r), archive.OddsOf(r) + columns);
  }
  if (!misfits.empty()) {
    notes.push_back(
        file + ": " + std::to_string(misfits.size()) + " of " +
        std::to_string(archive.rows.size()) +
        (archive.rows.size() == 1 ? " match no longer fits" : " matches no longer fit") +
        " its season file (edited since?) and " + (misfits.size() == 1 ? "is" : "are") +
        " left out: " + RowList(misfits));
  }
  archive.rows = std::move(kept);
  archive.odds = std::move(kept_odds);
  FitFixtures(file, archive, season, notes, only_listed);
}

std::vector<std::size_t> NextRound(const MatchArchive& archive, int league) {
  std::vector<std::size_t> of_league;
  bool numbered = true;
  for (std::size_t f = 0; f < archive.fixtures.size(); ++f) {
    if (archive.fixtures[f].league != league) continue;
    of_league.push_back(f);
    numbered = numbered && archive.fixtures[f].matchday > 0;
  }
  // A fixture dated before the league's last result was put off and has no new date yet: it
  // comes after the others, as one of no known day does.
  int last_played = -1;
  for (const ArchiveRow& row : archive.rows) {
    if (row.league == league) last_played = std::max(last_played, row.day);
  }
  const auto when = [&](std::size_t f) {
    const ArchiveRow& row = archive.fixtures[f];
    const bool later = row.day < 0 || row.day < last_played;
    return std::tuple{later, later ? 0 : row.day, row.minute};
  };
  std::stable_sort(of_league.begin(), of_league.end(),
                   [&](std::size_t a, std::size_t b) { return when(a) < when(b); });
  std::vector<std::size_t> round;
  if (numbered && !of_league.empty()) {
    int lowest = archive.fixtures[of_league[0]].matchday;
    for (const std::size_t f : of_league) lowest = std::min(lowest, archive.fixtures[f].matchday);
    for (const std::size_t f : of_league) {
      if (archive.fixtures[f].matchday == lowest) round.push_back(f);
    }
    return round;
  }
  std::vector<int> in_round;  // team letters already in
  for (const std::size_t f : of_league) {
    const ArchiveRow& row = archive.fixtures[f];
    if (std::find(in_round.begin(), in_round.end(), row.home) != in_round.end() ||
        std::find(in_round.begin(), in_round.end(), row.away) != in_round.end()) {
      break;
    }
    in_round.push_back(row.home);
    in_round.push_back(row.away);
    round.push_back(f);
  }
  return round;
}
