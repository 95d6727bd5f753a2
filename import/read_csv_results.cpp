/*
 * Reads a results table in CSV into one SourceLeague for each season label met in it.
 * ReadCsvResults passes the rows one by one to a RowReader: the first row is the header and
 * settles the layout and the Columns, and the later rows are filtered, matched to their league,
 * parsed and stored as played matches or as fixtures. Finish, called after the last row, adds
 * notes on what was left out, prunes the odds table and hands the leagues over. Bad rows and
 * headers stop the import with an ImportError carrying file and line. ParseGivenColumns and
 * AddWhere run on option text before a file is known, so they throw std::invalid_argument.
 */
#include "import/read_csv_results.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "import/csv_rows.h"
#include "import/match_archive.h"
#include "import/match_date.h"

namespace {

using Column = std::optional<std::size_t>;

// DetectLayout gives the first four; kGiven is set only in RowReader::Header, when the user names
// the columns.
enum class Layout { kFootballData, kNewLeagues, kHockeySchedule, kNamed, kGiven };

// Where each thing a row can say stands; empty when the layout has no such column.
struct Columns {
  // Indexes into the header, from 0. Most readers do not ask whether a column is set: they read
  // the field and take empty text as nothing said.
  Column date, time, home, away, home_goals, away_goals, result, decided, division, country, league,
      season, ot, so, playoff;
  // For the match archive: the half-time goals and the odds columns.
  Column ht_home, ht_away;
  // In header order, without repeats; KeepForArchive writes a match's values in this same order.
  std::vector<std::size_t> odds;
};

// What headers call each role, folded (case, blanks, "_", "-" and "." dropped): a results
// table whose headers say what they hold needs no --columns.
const std::vector<std::string_view> kDateNames = {"date", "matchdate", "gamedate", "datum"};
const std::vector<std::string_view> kTimeNames = {"time", "kickoff", "starttime"};
// Entries must be written already folded, because FindRole folds only the header: "Home_Team"
// arrives as "hometeam", and an entry with a capital or an underscore could never match.
const std::vector<std::string_view> kHomeNames = {"home", "hometeam", "hometeamname",
                                                  "host", "team1",    "homename"};
const std::vector<std::string_view> kAwayNames = {
    "away",        "awayteam",     "awayteamname", "visitor", "visitors",
    "visitorteam", "visitingteam", "guest",        "team2",   "awayname"};
const std::vector<std::string_view> kHomeGoalNames = {
    "gf",      "hg",       "fthg",          "homegoals",     "homescore",
    "homepts", "hgoal",    "hometeamgoals", "hometeamscore", "score1",
    "goals1",  "homefinal"};
const std::vector<std::string_view> kAwayGoalNames = {
    "ga",      "ag",     "ftag",      "awaygoals",     "awayscore",
    "awaypts", "agoal",  "vgoal",     "awayteamgoals", "awayteamscore",
    "score2",  "goals2", "awayfinal", "visitorgoals",  "visitorscore"};
// Folding keeps "/", so "OT/SO" needs an entry with the slash, while "otso" catches "OT-SO" and
// "OT_SO".
const std::vector<std::string_view> kOvertimeNames = {"ot",  "overtime", "extratime",
                                                      "aet", "ot/so",    "otso"};
const std::vector<std::string_view> kShootoutNames = {"so", "shootout", "penalties", "pens"};
// The first four of these names hold flags or words; under the others ("gametype", "stage",
// "type", ...) a "1" is no playoff. RowReader::Header makes that split, so a new flag-like name
// has to be added there too.
const std::vector<std::string_view> kPlayoffNames = {"playoff",    "playoffs", "isplayoff",
                                                     "postseason", "gametype", "seasontype",
                                                     "stage",      "phase",    "type"};

// Strips blanks and tabs only, and returns a view into the argument, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Lowers ASCII letters only; the bytes of accented letters pass unchanged. Flag and IsPlayoffStage
// use it on field values as well, not just on headers.
std::string FoldHeader(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '_' || c == '-' || c == '.') continue;
    folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return folded;
}

// The first header that is one of `names` (folded), skipping columns already taken.
Column FindRole(const std::vector<std::string>& header, const std::vector<std::string_view>& names,
                std::initializer_list<Column> taken = {}) {
  // The names are the outer loop, so the order of the list decides and not the order of the
  // columns: with the headers "Kickoff,Time" the time column is "Time", as "time" stands first in
  // kTimeNames.
  for (const std::string_view name : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      const bool used =
          std::any_of(taken.begin(), taken.end(), [i](const Column& c) { return c && *c == i; });
      if (!used && FoldHeader(header[i]) == name) return i;
    }
  }
  return std::nullopt;
}

// A flag as tables write it: Y/N, 1/0, true/false, yes/no, x; nothing for another value.
std::optional<bool> Flag(std::string_view text) {
  // Empty text is a plain false, not "no flag", and so is a lone "-", which folds to nothing. A
  // caller that must tell an empty field from a "no" has to test for it first, as Decide does.
  const std::string folded = FoldHeader(text);
  if (folded == "y" || folded == "1" || folded == "true" || folded == "yes" || folded == "x" ||
      folded == "t") {
    return true;
  }
  if (folded.empty() || folded == "n" || folded == "0" || folded == "false" || folded == "no" ||
      folded == "f") {
    return false;
  }
  return std::nullopt;
}

// A stage or game type that is a playoff: "Playoffs", "P", "post", "Play-off final".
bool IsPlayoffStage(std::string_view text) {
  // The short codes must match whole, since "p" or "po" as a part would hit all sorts of words.
  // "Play-off final" folds to "playofffinal" and is found by its "playoff".
  const std::string folded = FoldHeader(text);
  return folded == "p" || folded == "po" || folded == "post" ||
         folded.find("playoff") != std::string::npos ||
         folded.find("postseason") != std::string::npos;
}

// The layouts and the columns each needs, as the README and the man page list them.
struct CsvLayoutInfo {
  std::string_view name;
  std::vector<std::string_view> required;  // "FTHG|HG": either
};
// Used only to word the error for an unknown header. DetectLayout has its own tests, so a new
// layout needs an entry here and a test there. At an equal count the earlier entry is the one
// named.
const std::vector<CsvLayoutInfo> kLayouts = {
    {"football-data.co.uk", {"Date", "HomeTeam", "AwayTeam", "FTHG|HG", "FTAG|AG"}},
    {"football-data.co.uk new leagues",
     {"Country", "League", "Season", "Date", "Home", "Away", "HG", "AG"}},
    {"hockey-reference schedule", {"Date", "Visitor", "G", "Home", "G"}},
    {"results table with named headers",
     {"Date", "Home", "Away", "GF|home_goals", "GA|away_goals"}},
};

// True when one of the alternatives is there. For "FTHG|HG" the first round looks up "FTHG", the
// second starts at 5 and looks up "HG", then start becomes 8, past the size of 7, and the loop
// ends.
bool HasColumn(const std::vector<std::string>& header, std::string_view wanted) {
  for (std::size_t start = 0; start <= wanted.size();) {
    std::size_t bar = wanted.find('|', start);
    if (bar == std::string_view::npos) bar = wanted.size();
    if (FindColumn(header, wanted.substr(start, bar - start))) return true;
    start = bar + 1;
  }
  return false;
}

// Words an alternative for the message: "FTHG|HG" becomes "FTHG (or HG)".
std::string Listed(std::string_view column) {
  std::string text(column);
  if (const std::size_t bar = text.find('|'); bar != std::string::npos) {
    text = text.substr(0, bar) + " (or " + text.substr(bar + 1) + ")";
  }
  return text;
}

// What to say when no layout's columns are there: the layout most of whose columns are.
std::string UnknownLayout(const std::vector<std::string>& header) {
  // Null until the first layout is counted, so that even a header with none of the columns gets a
  // layout to name.
  const CsvLayoutInfo* closest = nullptr;
  std::size_t best = 0;
  std::vector<std::string> missing;
  for (const CsvLayoutInfo& layout : kLayouts) {
    std::vector<std::string> lacks;
    std::size_t found = 0;
    bool second_g = false;  // hockey's two columns are both called G
    for (const std::string_view column : layout.required) {
      bool has = HasColumn(header, column);
      // HasColumn would count a single G for both entries. The second G is therefore searched only
      // after the first: "Date,Home,G" has three of the five columns and lacks Visitor and one G.
      if (column == "G") {
        const Column first = FindColumn(header, "G");
        has = first && (!second_g || FindColumn(header, "G", *first + 1));
        second_g = true;
      }
      if (has) {
        ++found;
      } else {
        lacks.push_back(Listed(column));
      }
    }
    // Strictly more, so a tie keeps the earlier layout along with its list of missing columns.
    if (closest == nullptr || found > best) {
      closest = &layout;
      best = found;
      missing = lacks;
    }
  }
  std::string list;
  for (const std::string& column : missing) list += (list.empty() ? "" : ", ") + column;
  return "not a known layout: the closest, " + std::string(closest->name) + ", needs the column" +
         (missing.size() == 1 ? " " : "s ") + list +
         "; or name the columns with --columns "
         "date=...,home=...,away=...,home_goals=...,away_goals=...";
}

// When the header has both names, `name` wins and `older` is not looked at.
Column Either(const std::vector<std::string>& header, std::string_view name,
              std::string_view older) {
  const Column column = FindColumn(header, name);
  return column ? column : FindColumn(header, older);
}

// Returns the column unchanged, so a caller may dereference the result at once; the hockey layout
// does that to search onward from a team's column.
Column Required(const std::string& file, int line, Column column, std::string_view name) {
  if (!column) throw ImportError(file, line, "no column " + std::string(name));
  return column;
}

// The fixed layouts are tested before the named one because their headers can pass its test too:
// "Date,HomeTeam,AwayTeam,FTHG,FTAG" folds to names in all five lists. Taken as kNamed, a file of
// the new leagues would lose its Season column and run its seasons together. Only a few telling
// columns are tested for the fixed layouts; FindColumns reports the others by name when they are
// missing.
std::optional<Layout> DetectLayout(const std::vector<std::string>& header) {
  const auto has = [&](std::string_view name) { return FindColumn(header, name).has_value(); };
  if (has("HomeTeam") && has("AwayTeam")) return Layout::kFootballData;
  if (has("Country") && has("League") && has("Season") && has("Home") && has("Away")) {
    return Layout::kNewLeagues;
  }
  if (has("Visitor") && has("Home") && has("G")) return Layout::kHockeySchedule;
  const Column home = FindRole(header, kHomeNames);
  const Column away = FindRole(header, kAwayNames, {home});
  if (FindRole(header, kDateNames) && home && away && FindRole(header, kHomeGoalNames) &&
      FindRole(header, kAwayGoalNames)) {
    return Layout::kNamed;
  }
  return std::nullopt;
}

// A header that reads as a price's code may still be a statistic ("GDH", a schedule's goal
// difference): no price is negative, so a column holding a negative number stays out of the
// archive (downloads write 0 for a price they lack, so 0 does not tell). Handicap lines (GBAH,
// AHh, AHCh) may be anything.
void KeepOnlyPrices(SourceLeague& league) {
  const std::size_t columns = league.odds_columns.size();
  if (columns == 0) return;
  // The odds are one flat table, row after row: column c of row r stands at r * columns + c.
  // KeepForArchive appends a value for every odds column of a match, so the division leaves no
  // rest.
  const std::size_t rows = league.odds.size() / columns;
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string_view code = league.odds_columns[c];
    const bool line = code.ends_with("AH") || code.ends_with("AHh") || code.ends_with("AHCh");
    bool price = true;
    for (std::size_t r = 0; price && r < rows; ++r) {
      const double value = league.odds[r * columns + c];
      // NaN marks a value the source lacks and must not count against the column; it needs its own
      // test because NaN >= 0 is false.
      price = std::isnan(value) || value >= 0;
    }
    if (line || price) kept.push_back(c);
  }
  // Nothing to drop: the table and the offsets of the matches stay as they are.
  if (kept.size() == columns) return;
  std::vector<std::string> codes;
  std::vector<double> odds;
  odds.reserve(rows * kept.size());
  // The codes are moved out here, so league.odds_columns may not be read again until it is
  // replaced below.
  for (const std::size_t c : kept) codes.push_back(std::move(league.odds_columns[c]));
  for (std::size_t r = 0; r < rows; ++r) {
    for (const std::size_t c : kept) odds.push_back(league.odds[r * columns + c]);
  }
  // Fixtures carry offsets into the same table as played matches, so both lists have to follow the
  // new row width.
  for (std::vector<SourceMatch>* list : {&league.matches, &league.fixtures}) {
    for (SourceMatch& m : *list) {
      // The offset of a row's first value. Dividing first gives the row, which is then scaled to
      // the new width: with 6 columns cut to 5, offset 24 is row 4 and becomes 20.
      m.odds_at = static_cast<std::uint32_t>(m.odds_at / columns * kept.size());
    }
  }
  league.odds_columns = std::move(codes);
  league.odds = std::move(odds);
}

// Not called for the hockey schedule or for columns given by the user: their matches have no
// half-time goals and no odds.
void FindArchiveColumns(const std::vector<std::string>& header, Columns& c) {
  c.ht_home = FindColumn(header, "HTHG");
  c.ht_away = FindColumn(header, "HTAG");
  for (std::size_t k = 0; k < header.size(); ++k) {
    // A code twice would give one column two values; the first stands.
    if (IsOddsColumn(header[k]) && FindColumn(header, header[k]) == k) c.odds.push_back(k);
  }
}

// Settles the column of each role once, for the whole file. Date, both teams and both scores are
// certain to be set on return, which RowReader relies on when it dereferences the date column; the
// other roles may be empty.
Columns FindColumns(const std::string& file, int line, const std::vector<std::string>& header,
                    Layout layout) {
  Columns c;
  if (layout == Layout::kNamed) {
    // No Required in this branch: DetectLayout chose kNamed only after finding these five roles in
    // the same lists. The columns passed as taken keep one column from serving two roles.
    c.date = FindRole(header, kDateNames);
    c.time = FindRole(header, kTimeNames, {c.date});
    c.home = FindRole(header, kHomeNames);
    c.away = FindRole(header, kAwayNames, {c.home});
    c.home_goals = FindRole(header, kHomeGoalNames, {c.home, c.away});
    c.away_goals = FindRole(header, kAwayGoalNames, {c.home, c.away, c.home_goals});
    c.ot = FindRole(header, kOvertimeNames);
    c.so = FindRole(header, kShootoutNames);
    c.playoff = FindRole(header, kPlayoffNames);
    FindArchiveColumns(header, c);
    return c;
  }
  c.date = Required(file, line, FindColumn(header, "Date"), "Date");
  c.time = FindColumn(header, "Time");
  if (layout == Layout::kHockeySchedule) {
    // For "Date,Visitor,G,Home,G,,Att" Visitor is 1 and its G 2, Home is 3 and its G 4, and the
    // search for the unnamed column starts at 5 and stops there. With Home before Visitor each G
    // is still found after its own team, and the larger of the two starts that search.
    c.away = Required(file, line, FindColumn(header, "Visitor"), "Visitor");
    c.home = Required(file, line, FindColumn(header, "Home"), "Home");
    // Two columns are both called G: each team's goals follow its name.
    c.away_goals = Required(file, line, FindColumn(header, "G", *c.away + 1), "G after Visitor");
    c.home_goals = Required(file, line, FindColumn(header, "G", *c.home + 1), "G after Home");
    // The unnamed column after the goals says how a game was decided.
    c.decided = FindColumn(header, "", std::max(*c.away_goals, *c.home_goals) + 1);
    c.playoff = FindRole(header, kPlayoffNames);
    return c;
  }
  const bool new_leagues = layout == Layout::kNewLeagues;
  c.home = Required(file, line, FindColumn(header, new_leagues ? "Home" : "HomeTeam"), "HomeTeam");
  c.away = Required(file, line, FindColumn(header, new_leagues ? "Away" : "AwayTeam"), "AwayTeam");
  c.home_goals = Required(file, line, Either(header, "FTHG", "HG"), "FTHG (or HG)");
  c.away_goals = Required(file, line, Either(header, "FTAG", "AG"), "FTAG (or AG)");
  // Optional: without a result column CheckResult has nothing to compare and lets the score stand.
  c.result = Either(header, "FTR", "Res");
  c.division = FindColumn(header, "Div");
  c.country = FindColumn(header, "Country");
  c.league = FindColumn(header, "League");
  // Only this layout splits a file into seasons. In the others a Season column is not read, and
  // all rows go to one league.
  if (new_leagues) c.season = FindColumn(header, "Season");
  c.playoff = FindRole(header, kPlayoffNames);
  FindArchiveColumns(header, c);
  return c;
}

// A column the user names by its header or its number from 1.
Column FindGiven(const std::string& file, int line, const std::vector<std::string>& header,
                 const GivenColumns::Column& column, std::string_view option,
                 std::string_view role) {
  // The start of the messages below, as the user typed it: "--columns date=" for a role, or just
  // "--where " when the role is empty.
  const std::string named = std::string(option) + std::string(role) + (role.empty() ? "" : "=");
  if (column.index) {
    // The index counts from 0 and the user from 1, hence the + 1 in the message: "date=12" on a
    // header of ten columns is refused as 12, held here as 11.
    if (*column.index >= header.size()) {
      throw ImportError(file, line,
                        named + std::to_string(*column.index + 1) + ": the header has " +
                            std::to_string(header.size()) + " columns");
    }
    return column.index;
  }
  const Column found = FindColumn(header, column.name);
  if (!found) {
    std::string names;
    // A wide table can have a hundred columns or more; the first eight names are enough to show
    // what the header looks like.
    const std::size_t shown = std::min<std::size_t>(header.size(), 8);
    for (std::size_t i = 0; i < shown; ++i) names += (i ? ", " : "") + header[i];
    throw ImportError(file, line,
                      named + column.name + ": no such column (the header's " +
                          std::to_string(header.size()) + " columns are " + names +
                          (shown < header.size() ? ", ..." : "") +
                          "); give its name or its number from 1");
  }
  return found;
}

// Expects the five needed roles to be there, which ParseGivenColumns makes sure of: a role not
// given simply stays empty here, and Row dereferences the date column.
Columns GivenToColumns(const std::string& file, int line, const std::vector<std::string>& header,
                       const GivenColumns& given) {
  const auto find = [&](const std::optional<GivenColumns::Column>& column,
                        std::string_view role) -> Column {
    if (!column) return std::nullopt;
    return FindGiven(file, line, header, *column, "--columns ", role);
  };
  Columns c;
  c.date = find(given.date, "date");
  c.time = find(given.time, "time");
  c.home = find(given.home, "home");
  c.away = find(given.away, "away");
  c.home_goals = find(given.home_goals, "home_goals");
  c.away_goals = find(given.away_goals, "away_goals");
  c.decided = find(given.extra, "extra");
  c.ot = find(given.ot, "ot");
  c.so = find(given.so, "so");
  // No role names the playoff column, so it is still guessed from the header. The columns already
  // given are skipped: a column called "Type" that the user gave as "extra" must not drop rows as
  // playoffs as well.
  c.playoff =
      FindRole(header, kPlayoffNames,
               {c.date, c.time, c.home, c.away, c.home_goals, c.away_goals, c.decided, c.ot, c.so});
  return c;
}

// One league of the file as it is read: its matches and the names and codes seen so far.
struct LeagueInProgress {
  SourceLeague league;
  TeamNumbers numbers;
  std::string division, country, league_name;  // as the first row wrote them
  int playoffs = 0, filtered = 0;
};

// Together with std::equal_to<> this lets by_season_ be searched with a string_view, without
// building a string for each look-up. The standard gives a string and a view of the same text the
// same hash.
struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Takes the rows of one file in order and gathers its leagues. The first row given to Row is
// always taken as the header, even if it is blank. Finish moves the leagues out, so it is to be
// called once and last.
class RowReader {
 public:
  RowReader(const std::string& file, SourceEncoding encoding, const GivenColumns* given)
      : file_(file), encoding_(encoding), given_(given) {}

  // The order of the steps matters. The --where test comes before LeagueOf, so a dropped row can
  // neither open a season nor be refused as a second league. The playoff test comes after it,
  // because playoffs are counted per league, but before the teams, score and date are read, so a
  // playoff row is not refused for what those fields hold.
  void Row(const CsvRow& row) {
    if (!have_header_) {
      Header(row);
      return;
    }
    if (row.Blank()) return;
    // Exports repeat the header inside long tables.
    if (row.Field(c_.date) == header_[*c_.date]) return;
    // Every condition must hold, and the comparison is exact, capitals included. The first one
    // that fails ends the row, so a row counts once however many conditions it misses.
    for (const auto& [column, value] : where_) {
      if (Trimmed(row.Field(column)) != value) {
        ++filtered_;
        return;
      }
    }
    LeagueInProgress& league = LeagueOf(row);
    if (c_.playoff) {
      const std::string_view stage = row.Field(c_.playoff);
      // A bare "1" or "Y" counts only where the header itself asks the question. Comparing the
      // optional with true makes both false and "no flag" fail.
      if ((playoff_flags_ && Flag(stage) == true) || IsPlayoffStage(stage)) {
        ++league.playoffs;
        return;
      }
    }

    const std::string_view home = row.Field(c_.home), away = row.Field(c_.away);
    if (home.empty()) throw ImportError(file_, row.line, "no home team");
    if (away.empty()) throw ImportError(file_, row.line, "no away team");
    // Empty when the field is empty; the two sides are compared further down, once the date is
    // known to be good.
    const std::optional<int> hg = Goals(row, c_.home_goals, "home goals");
    const std::optional<int> ag = Goals(row, c_.away_goals, "away goals");
    const std::string_view date_text = row.Field(c_.date);
    const MatchDate date = ParseMatchDate(date_text);
    if (date.problem != MatchDate::Problem::kNone) {
      throw ImportError(file_, row.line, DateProblemText(Utf8(date_text), date));
    }
    SourceMatch m;
    m.line = row.line;
    m.day = date.day;
    m.minute = static_cast<std::int16_t>(date.minute);
    // A time in its own column replaces one written with the date; an empty field leaves the
    // date's time, or -1 when there was none.
    if (const std::string_view time = row.Field(c_.time); !time.empty()) {
      const std::optional<int> minute = ParseTime(time);
      if (!minute) {
        throw ImportError(file_, row.line, "time \"" + Utf8(time) + "\" is not hh:mm");
      }
      m.minute = static_cast<std::int16_t>(*minute);
    }
    if (hg.has_value() != ag.has_value()) {
      throw ImportError(file_, row.line,
                        "only one side has a score; give both, or neither for a match not "
                        "played");
    }
    const auto to_utf8 = [this](std::string_view raw) { return Utf8(raw); };
    // Both clubs are numbered before played and unplayed matches part, so a club whose matches are
    // all still to come gets its number too.
    m.home = league.numbers.Of(home, league.league.teams, to_utf8);
    m.away = league.numbers.Of(away, league.league.teams, to_utf8);
    if (!hg) {
      // Not played yet: the archive keeps it as a fixture.
      KeepForArchive(row, league.league, m);
      // Half-time goals mean nothing without a final score, so what KeepForArchive has just read
      // is cleared; the odds stay. This has to come after that call.
      m.ht_home = m.ht_away = -1;
      if (league.league.fixtures.size() == kMaxSourceMatches) {
        throw ImportError(SourceLabel(league.league), row.line, TooManyMatches());
      }
      league.league.fixtures.push_back(m);
      return;
    }
    m.home_goals = static_cast<std::int16_t>(*hg);
    m.away_goals = static_cast<std::int16_t>(*ag);
    // CheckResult and Decide both work from the goals, which must be set before them.
    CheckResult(row, m);
    Decide(row, m);
    KeepForArchive(row, league.league, m);
    if (league.league.matches.size() == kMaxSourceMatches) {
      throw ImportError(SourceLabel(league.league), row.line, TooManyMatches());
    }
    league.league.matches.push_back(m);
  }

  // The leagues come out in the order in which their seasons first appeared. A file with a header
  // but no row kept gives an empty list, not an error; only a file without any row is refused.
  std::vector<SourceLeague> Finish() {
    if (!have_header_) throw ImportError(file_, 1, "the file is empty");
    std::vector<SourceLeague> out;
    for (auto& league : leagues_) {
      // The count can be above 0 only when there is a playoff column, so it is fine to dereference
      // it for the note.
      if (league->playoffs > 0) {
        league->league.left_out.push_back(
            CountOf(static_cast<std::size_t>(league->playoffs), "playoff game", "playoff games") +
            " (by its " + header_[*c_.playoff] + " column)");
      }
      // Dropped rows were never matched to a league, so their count is for the whole file and is
      // noted on the first league alone.
      if (filtered_ > 0 && out.empty()) {
        league->league.left_out.push_back(
            CountOf(static_cast<std::size_t>(filtered_), "row", "rows") +
            " that --where does not keep");
      }
      KeepOnlyPrices(league->league);
      out.push_back(std::move(league->league));
    }
    return out;
  }

 private:
  std::string Utf8(std::string_view raw) const { return FieldToUtf8(raw, encoding_); }

  // The names are converted to UTF-8 before any look-up, and everything after works on header_.
  // The --where columns are resolved last and in every layout, so they can be used with or without
  // --columns.
  void Header(const CsvRow& row) {
    have_header_ = true;
    for (const std::string_view field : row.fields) header_.push_back(Utf8(field));
    if (given_ != nullptr && given_->roles()) {
      c_ = GivenToColumns(file_, row.line, header_, *given_);
      layout_ = Layout::kGiven;
    } else {
      const std::optional<Layout> layout = DetectLayout(header_);
      if (!layout) throw ImportError(file_, row.line, UnknownLayout(header_));
      layout_ = *layout;
      c_ = FindColumns(file_, row.line, header_, layout_);
    }
    if (c_.playoff) {
      const std::string folded = FoldHeader(header_[*c_.playoff]);
      playoff_flags_ = folded == "playoff" || folded == "playoffs" || folded == "isplayoff" ||
                       folded == "postseason";
    }
    if (given_ != nullptr) {
      // FindGiven throws for a column it cannot find, so each column in where_ is set.
      for (const auto& [column, value] : given_->where) {
        where_.emplace_back(FindGiven(file_, row.line, header_, column, "--where ", ""), value);
      }
    }
  }

  // Finds the league of a row by its season label, or opens it. Without a season column each row
  // has the same label, and the file makes a single league. Division, country and league name must
  // equal, byte for byte, those of the first row of that season.
  LeagueInProgress& LeagueOf(const CsvRow& row) {
    const std::string_view label = row.Field(c_.season);
    if (c_.season && label.empty()) throw ImportError(file_, row.line, "no Season");
    LeagueInProgress* league = nullptr;
    if (last_ != nullptr && last_->league.season == label) {
      league = last_;  // rows of one season come together: no look-up for most
    } else if (const auto it = by_season_.find(label); it != by_season_.end()) {
      league = leagues_[it->second].get();
    }
    const std::string_view division = row.Field(c_.division), country = row.Field(c_.country),
                           name = row.Field(c_.league);
    if (league == nullptr) {
      if (leagues_.size() == kMaxSourceSeasons) {
        throw ImportError(file_, row.line,
                          "more than " + std::to_string(kMaxSourceSeasons) +
                              " seasons, more than season files have years; split the file");
      }
      auto fresh = std::make_unique<LeagueInProgress>();
      fresh->division = division;
      fresh->country = country;
      fresh->league_name = name;
      SourceLeague& l = fresh->league;
      l.file = file_;
      l.season = std::string(label);
      if (layout_ == Layout::kNewLeagues) {
        l.code = Utf8(country) + "/" + Utf8(name);
        l.data_name = Utf8(country) + " " + Utf8(name);
      } else {
        l.code = Utf8(division);
        l.data_name = Utf8(name);
      }
      // The size before the push is the index the new league is about to get, so this must come
      // before push_back.
      by_season_.emplace(l.season, leagues_.size());
      leagues_.push_back(std::move(fresh));
      league = leagues_.back().get();
    } else if (division != league->division || country != league->country ||
               name != league->league_name) {
      // Built the same way as l.code above, so the two codes in the message can be compared.
      const std::string code =
          layout_ == Layout::kNewLeagues ? Utf8(country) + "/" + Utf8(name) : Utf8(division);
      throw ImportError(file_, row.line,
                        "a second league (" + code + " after " + league->league.code +
                            "); give each league its own file");
    }
    last_ = league;
    return *league;
  }

  // Goals as written ("2"); nothing for an empty field (a match not played yet).
  std::optional<int> Goals(const CsvRow& row, Column column, std::string_view what) const {
    const std::string_view text = row.Field(column);
    if (text.empty()) return std::nullopt;
    // Three digits at most keeps the value at 999 or less, which fits the 16 bits a SourceMatch
    // has for it. A sign or a point is refused too: "-1" and "2.0" are errors.
    if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) {
      throw ImportError(file_, row.line,
                        std::string(what) + " \"" + Utf8(text) +
                            "\" is not a whole number of goals; correct the row, or leave both "
                            "scores empty for a match not played");
    }
    int goals = 0;
    for (const char c : text) goals = goals * 10 + (c - '0');
    return goals;
  }

  // Half-time goals and odds as the source has them; a field that does not read is a value
  // the source lacks (the season's counts do not depend on it).
  void KeepForArchive(const CsvRow& row, SourceLeague& league, SourceMatch& m) const {
    // Same shape as a final score, but a bad field gives -1 here instead of an error.
    const auto half = [&](Column column) -> std::int16_t {
      const std::string_view text = row.Field(column);
      if (text.empty() || text.size() > 3 ||
          text.find_first_not_of("0123456789") != std::string_view::npos) {
        return -1;
      }
      return static_cast<std::int16_t>(std::stoi(std::string(text)));
    };
    m.ht_home = half(c_.ht_home);
    m.ht_away = half(c_.ht_away);
    // One half-time score without the other is of no use, so both are kept or neither.
    if (m.ht_home < 0 || m.ht_away < 0) m.ht_home = m.ht_away = -1;
    if (c_.odds.empty()) return;
    // The first match of a league that reaches this point also sets the codes; later rows add
    // values only.
    if (league.odds_columns.empty()) {
      for (const std::size_t k : c_.odds) league.odds_columns.push_back(header_[k]);
    }
    // Where this match's row begins, taken before its values are appended: with 6 odds columns the
    // matches get 0, 6, 12 and so on.
    m.odds_at = static_cast<std::uint32_t>(league.odds.size());
    for (const std::size_t k : c_.odds) {
      // A missing price still takes its place as NaN. Skipping it would shift every later value to
      // the wrong column and match.
      league.odds.push_back(
          OddsValue(row.Field(k)).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
  }

  // The result must be the one capital letter that fits the score: 3-1 takes "H", 0-2 "A" and 1-1
  // "D". An empty field is accepted.
  void CheckResult(const CsvRow& row, const SourceMatch& m) const {
    const std::string_view result = row.Field(c_.result);
    if (result.empty()) return;
    const char expected = m.home_goals > m.away_goals   ? 'H'
                          : m.home_goals < m.away_goals ? 'A'
                                                        : 'D';
    if (result.size() != 1 || result[0] != expected) {
      throw ImportError(file_, row.line,
                        "result \"" + Utf8(result) + "\" does not match the score " +
                            std::to_string(m.home_goals) + "-" + std::to_string(m.away_goals));
    }
  }

  // How a game was decided: one column of "OT", "2OT" or "SO" after a hockey game's score
  // (empty for regulation), or overtime and shootout as two flag columns (Y/N, 1/0, ...), or
  // either of those as one column of flags or of words.
  void Decide(const CsvRow& row, SourceMatch& m) const {
    std::string how;  // as the row writes it, for messages
    // Overtime is read first and the shootout second, because a game that went to a shootout often
    // has both flags set.
    for (const auto& [column, shootout] : {std::pair{c_.ot, false}, std::pair{c_.so, true}}) {
      const std::string_view text = row.Field(column);
      if (!column || text.empty()) continue;
      if (const std::optional<bool> flag = Flag(text)) {
        // A shootout replaces an overtime, never the other way round, and a false flag undoes
        // nothing: OT=1 with SO=1 ends as a shootout, OT=1 with SO=0 as overtime.
        if (*flag && (shootout || m.decided == Decided::kRegulation)) {
          m.decided = shootout ? Decided::kShootout : Decided::kOvertime;
          how = shootout ? "SO" : "OT";
        }
        continue;
      }
      const Decided said = OneColumn(row, text);
      // The same precedence for words: "SO" in the overtime column makes a shootout, and an "OT"
      // in the shootout column does not take it back.
      if (said != Decided::kRegulation &&
          (said == Decided::kShootout || m.decided == Decided::kRegulation)) {
        m.decided = said;
        how = Utf8(text);
      }
    }
    // Read last and without a look at what the flags said, so when it is filled in it decides,
    // even if it says regulation.
    if (const std::string_view text = row.Field(c_.decided); !text.empty()) {
      m.decided = OneColumn(row, text);
      how = Utf8(text);
    }
    if (m.decided == Decided::kRegulation) return;
    const int margin = m.home_goals - m.away_goals;
    // A tie after overtime (before shootouts existed) stays a plain draw.
    if (m.decided == Decided::kOvertime && margin == 0) m.decided = Decided::kRegulation;
    // With "OT", 4-3 stands, 3-3 has just become a draw in regulation, and 4-2 is refused. With
    // "SO" a tie is refused too, as a shootout has to leave a winner by one goal.
    if (m.decided != Decided::kRegulation && margin != 1 && margin != -1) {
      throw ImportError(file_, row.line,
                        "a game decided by " + how + " ends " + std::to_string(m.away_goals) + "-" +
                            std::to_string(m.home_goals) + ", not by one goal");
    }
  }

  // Reads one word, capitals only; text it does not know is an error, not regulation, since a game
  // wrongly taken as decided in regulation would go unnoticed.
  Decided OneColumn(const CsvRow& row, std::string_view how) const {
    if (layout_ == Layout::kGiven || layout_ == Layout::kNamed) {
      // "0" gets here only from the column given as "extra": in the two flag columns Flag has
      // already answered it.
      if (how == "REG" || how == "0") return Decided::kRegulation;
    }
    if (how == "SO") return Decided::kShootout;
    // All before the final "OT" must be digits. In "2OT" the first character that is no digit is
    // at 1, which is 3 - 2; in "OT" it is at 0; "XOT" has it at 0 where 1 is needed and is
    // refused.
    if (how.size() >= 2 && how.substr(how.size() - 2) == "OT" &&
        how.find_first_not_of("0123456789") == how.size() - 2) {
      return Decided::kOvertime;
    }
    throw ImportError(file_, row.line,
                      "\"" + Utf8(how) + "\" is neither OT nor SO" +
                          (layout_ == Layout::kGiven || layout_ == Layout::kNamed
                               ? " (nor empty or REG for regulation, nor a flag: Y/N, 1/0, "
                                 "true/false)"
                               : ""));
  }

  // A reference to the caller's string, as given_ is a pointer to the caller's options: both must
  // outlive the reader.
  const std::string& file_;
  SourceEncoding encoding_;
  const GivenColumns* given_;
  bool have_header_ = false;
  std::vector<std::string> header_;
  // Has no meaning until Header has run.
  Layout layout_ = Layout::kFootballData;
  Columns c_;
  bool playoff_flags_ = false;  // the playoff column holds flags, not stage names
  std::vector<std::pair<Column, std::string>> where_;
  // Counted for the whole file, as the rows are dropped before their league is known.
  int filtered_ = 0;
  // Held by pointer so that a league stays where it is when the vector grows; last_ and the
  // reference LeagueOf returns depend on that.
  std::vector<std::unique_ptr<LeagueInProgress>> leagues_;
  // From the season label, as the rows write it, to the index in leagues_.
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> by_season_;
  // The league of the latest row that reached LeagueOf, null before the first.
  LeagueInProgress* last_ = nullptr;
};

// A column as the user names it: a number from 1 (up to three digits), else a header name.
GivenColumns::Column ColumnOf(std::string_view name) {
  GivenColumns::Column column;
  // "3" becomes index 2, while "2015" has four digits and is a header name. Callers refuse an
  // empty name beforehand; it would pass this test and make std::stoi throw. Whether the header
  // has that many columns is checked later, in FindGiven.
  if (name.size() <= 3 && name.find_first_not_of("0123456789") == std::string_view::npos) {
    const int number = std::stoi(std::string(name));
    if (number < 1) throw std::invalid_argument("columns count from 1");
    column.index = static_cast<std::size_t>(number - 1);
  } else {
    column.name = std::string(name);
  }
  return column;
}

}  // namespace

// Reads "date=1,home=Home,..." into the roles, in any order. An unknown role, one given twice or a
// needed one left out is refused, so a result that is returned has date, both teams and both
// goals.
GivenColumns ParseGivenColumns(std::string_view text) {
  GivenColumns given;
  // Each role is tied to the member that stores it, so the same table serves for filling the slots
  // and for finding the missing ones.
  const struct {
    std::string_view role;
    std::optional<GivenColumns::Column> GivenColumns::*column;
  } kRoles[] = {{"date", &GivenColumns::date},
                {"time", &GivenColumns::time},
                {"home", &GivenColumns::home},
                {"away", &GivenColumns::away},
                {"home_goals", &GivenColumns::home_goals},
                {"away_goals", &GivenColumns::away_goals},
                {"extra", &GivenColumns::extra},
                {"ot", &GivenColumns::ot},
                {"so", &GivenColumns::so}};
  std::size_t start = 0;
  // With <= the empty item after a trailing comma is still seen, and refused, and so is an empty
  // text.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    const std::size_t eq = item.find('=');
    // The first "=" splits the item, so a column name may contain another "=", but no comma.
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == item.size()) {
      throw std::invalid_argument("'" + std::string(item) + "' is not ROLE=COLUMN");
    }
    const std::string_view role = item.substr(0, eq), name = item.substr(eq + 1);
    std::optional<GivenColumns::Column>* slot = nullptr;
    for (const auto& r : kRoles) {
      if (r.role == role) slot = &(given.*r.column);
    }
    if (slot == nullptr) {
      throw std::invalid_argument("no role '" + std::string(role) +
                                  "' (the roles are date, home, away, home_goals, away_goals, "
                                  "extra, ot, so and time)");
    }
    if (*slot) throw std::invalid_argument("role '" + std::string(role) + "' is given twice");
    *slot = ColumnOf(name);
  }
  std::string missing;
  // Gathers all the missing roles before throwing, so the user can add them in one go. Time,
  // extra, ot and so may be left out.
  for (const auto& r : kRoles) {
    if (r.role != "time" && r.role != "extra" && r.role != "ot" && r.role != "so" &&
        !(given.*r.column)) {
      missing += (missing.empty() ? "" : ", ") + std::string(r.role);
    }
  }
  if (!missing.empty()) throw std::invalid_argument("no column given for " + missing);
  return given;
}

// Adds one condition to those already there; a row must meet them all. Unlike a column name, the
// value may be empty: "Stage=" keeps the rows whose Stage is blank. It is trimmed here because Row
// trims the field it is compared with.
void AddWhere(GivenColumns& given, std::string_view text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    throw std::invalid_argument("'" + std::string(text) + "' is not COLUMN=VALUE");
  }
  given.where.emplace_back(ColumnOf(text.substr(0, eq)), std::string(Trimmed(text.substr(eq + 1))));
}

// `given` may be null, and then the header alone decides the layout. The first error ends the
// import by exception, so no partly read leagues are returned.
std::vector<SourceLeague> ReadCsvResults(const std::string& file, const SourceText& text,
                                         const GivenColumns* given) {
  RowReader reader(file, text.encoding, given);
  ReadCsvRows(file, text.text(), DetectSeparator(text.text()),
              [&](const CsvRow& row) { reader.Row(row); });
  return reader.Finish();
}
