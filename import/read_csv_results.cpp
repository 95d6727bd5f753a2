#include "import/read_csv_results.h"

#include <functional>
#include <optional>

#include "import/match_date.h"

namespace {

using Column = std::optional<std::size_t>;

Column EitherColumn(const CsvRow& header, std::string_view name, std::string_view older) {
  const Column column = FindColumn(header, name);
  return column ? column : FindColumn(header, older);
}

Column Required(const std::string& file, const CsvRow& header, Column column,
                std::string_view name) {
  if (!column) throw ImportError(file, header.line, "no column " + std::string(name));
  return column;
}

// Goals as written ("2"); nothing for an empty field (a match not played yet).
std::optional<int> Goals(const std::string& file, const CsvRow& row, Column column,
                         std::string_view name) {
  const std::string& text = row.Field(column);
  if (text.empty()) return std::nullopt;
  if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
    throw ImportError(file, row.line, std::string(name) + " \"" + text + "\" is not a number");
  }
  return std::stoi(text);
}

std::string TeamName(const std::string& file, const CsvRow& row, Column column,
                     std::string_view name) {
  const std::string& text = row.Field(column);
  if (text.empty()) throw ImportError(file, row.line, "no " + std::string(name) + " team");
  return text;
}

// Kick-off from an optional Time column; an empty field means the time is not known.
int Minute(const std::string& file, const CsvRow& row, Column column) {
  const std::string& text = row.Field(column);
  if (text.empty()) return -1;
  const std::optional<int> minute = ParseTime(text);
  if (!minute) throw ImportError(file, row.line, "time \"" + text + "\" is not hh:mm");
  return *minute;
}

void CheckResult(const std::string& file, const CsvRow& row, Column column, const SourceMatch& m) {
  const std::string& result = row.Field(column);
  if (result.empty()) return;
  const char expected = m.home_goals > m.away_goals ? 'H' : m.home_goals < m.away_goals ? 'A' : 'D';
  if (result.size() != 1 || result[0] != expected) {
    throw ImportError(file, row.line,
                      "result \"" + result + "\" does not match the score " +
                          std::to_string(m.home_goals) + "-" + std::to_string(m.away_goals));
  }
}

std::string LeftOutNote(int count) {
  return std::to_string(count) + (count == 1 ? " match" : " matches") + " without a score";
}

// Both football layouts: one league per season label ("" for a file of one season).
std::vector<SourceLeague> ReadFootball(const std::string& file, const std::vector<CsvRow>& rows,
                                       bool new_leagues) {
  const CsvRow& header = rows[0];
  const Column date = Required(file, header, FindColumn(header, "Date"), "Date");
  const Column time = FindColumn(header, "Time");
  const Column home =
      Required(file, header, FindColumn(header, new_leagues ? "Home" : "HomeTeam"), "HomeTeam");
  const Column away =
      Required(file, header, FindColumn(header, new_leagues ? "Away" : "AwayTeam"), "AwayTeam");
  const Column home_goals =
      Required(file, header, EitherColumn(header, "FTHG", "HG"), "FTHG (or HG)");
  const Column away_goals =
      Required(file, header, EitherColumn(header, "FTAG", "AG"), "FTAG (or AG)");
  const Column result = EitherColumn(header, "FTR", "Res");
  const Column division = FindColumn(header, "Div");
  const Column country = FindColumn(header, "Country");
  const Column league_name = FindColumn(header, "League");
  const Column season = new_leagues ? FindColumn(header, "Season") : std::nullopt;

  std::vector<SourceLeague> leagues;
  std::vector<int> unplayed;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (row.Blank()) continue;
    const std::string& label = row.Field(season);
    if (new_leagues && label.empty()) throw ImportError(file, row.line, "no Season");
    // The league a row belongs to: its Div code, or country and league in the new layout.
    const std::string code =
        new_leagues ? row.Field(country) + "/" + row.Field(league_name) : row.Field(division);
    std::size_t k = 0;
    while (k < leagues.size() && leagues[k].season != label) ++k;
    if (k == leagues.size()) {
      SourceLeague league;
      league.file = file;
      league.season = label;
      league.code = code;
      league.data_name =
          new_leagues ? row.Field(country) + " " + row.Field(league_name) : row.Field(league_name);
      leagues.push_back(std::move(league));
      unplayed.push_back(0);
    } else if (code != leagues[k].code) {
      throw ImportError(file, row.line,
                        "a second league (" + code + " after " + leagues[k].code +
                            "); give each league its own file");
    }

    SourceMatch m;
    m.line = row.line;
    m.home = TeamName(file, row, home, "home");
    m.away = TeamName(file, row, away, "away");
    const std::optional<int> hg = Goals(file, row, home_goals, "home goals");
    const std::optional<int> ag = Goals(file, row, away_goals, "away goals");
    const std::string& date_text = row.Field(date);
    const std::optional<int> day = ParseDayFirstDate(date_text);
    if (!day) throw ImportError(file, row.line, "date \"" + date_text + "\" is not dd/mm/yy(yy)");
    m.day = *day;
    m.minute = Minute(file, row, time);
    if (!hg && !ag) {
      ++unplayed[k];
      continue;
    }
    if (!hg || !ag) throw ImportError(file, row.line, "only one side has a score");
    m.home_goals = *hg;
    m.away_goals = *ag;
    CheckResult(file, row, result, m);
    leagues[k].matches.push_back(std::move(m));
  }
  for (std::size_t k = 0; k < leagues.size(); ++k) {
    if (unplayed[k] > 0) leagues[k].left_out.push_back(LeftOutNote(unplayed[k]));
  }
  return leagues;
}

std::vector<SourceLeague> ReadHockey(const std::string& file, const std::vector<CsvRow>& rows) {
  const CsvRow& header = rows[0];
  const Column date = Required(file, header, FindColumn(header, "Date"), "Date");
  const Column time = FindColumn(header, "Time");
  const Column visitor = Required(file, header, FindColumn(header, "Visitor"), "Visitor");
  const Column home = Required(file, header, FindColumn(header, "Home"), "Home");
  // Two columns are both called G: each team's goals follow its name.
  const Column visitor_goals =
      Required(file, header, FindColumn(header, "G", *visitor + 1), "G after Visitor");
  const Column home_goals =
      Required(file, header, FindColumn(header, "G", *home + 1), "G after Home");
  // The unnamed column after the goals says how a game was decided.
  const Column decided = FindColumn(header, "", std::max(*visitor_goals, *home_goals) + 1);

  SourceLeague league;
  league.file = file;
  int unplayed = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (row.Blank()) continue;
    // Exports repeat the header inside long tables.
    if (row.Field(date) == "Date") continue;
    SourceMatch m;
    m.line = row.line;
    m.home = TeamName(file, row, home, "Home");
    m.away = TeamName(file, row, visitor, "Visitor");
    const std::string& date_text = row.Field(date);
    const std::optional<int> day = ParseScheduleDate(date_text);
    if (!day) throw ImportError(file, row.line, "date \"" + date_text + "\" is not yyyy-mm-dd");
    m.day = *day;
    m.minute = Minute(file, row, time);
    const std::optional<int> hg = Goals(file, row, home_goals, "home goals");
    const std::optional<int> vg = Goals(file, row, visitor_goals, "visitor goals");
    if (!hg && !vg) {
      ++unplayed;
      continue;
    }
    if (!hg || !vg) throw ImportError(file, row.line, "only one side has a score");
    m.home_goals = *hg;
    m.away_goals = *vg;
    const std::string& how = row.Field(decided);
    if (how == "SO") {
      m.decided = Decided::kShootout;
    } else if (how.size() >= 2 && how.compare(how.size() - 2, 2, "OT") == 0 &&
               how.find_first_not_of("0123456789", 0) == how.size() - 2) {
      m.decided = Decided::kOvertime;  // "OT", "2OT", ...
    } else if (!how.empty()) {
      throw ImportError(file, row.line, "\"" + how + "\" is neither OT nor SO");
    }
    const int margin = m.home_goals - m.away_goals;
    // A tie after overtime (before shootouts existed) stays a plain draw.
    if (m.decided == Decided::kOvertime && margin == 0) m.decided = Decided::kRegulation;
    if (m.decided != Decided::kRegulation && margin != 1 && margin != -1) {
      throw ImportError(file, row.line,
                        "a game decided by " + how + " ends " + std::to_string(m.away_goals) + "-" +
                            std::to_string(m.home_goals) + ", not by one goal");
    }
    league.matches.push_back(std::move(m));
  }
  if (unplayed > 0) league.left_out.push_back(LeftOutNote(unplayed));
  return {league};
}

}  // namespace

CsvLayout DetectCsvLayout(const CsvRow& header) {
  const auto has = [&](std::string_view name) { return FindColumn(header, name).has_value(); };
  if (has("HomeTeam") && has("AwayTeam")) return CsvLayout::kFootballData;
  if (has("Country") && has("League") && has("Season") && has("Home") && has("Away")) {
    return CsvLayout::kNewLeagues;
  }
  if (has("Visitor") && has("Home") && has("G")) return CsvLayout::kHockeySchedule;
  return CsvLayout::kNone;
}

std::vector<SourceLeague> ReadCsvResults(const std::string& file, const std::vector<CsvRow>& rows,
                                         CsvLayout layout) {
  switch (layout) {
    case CsvLayout::kFootballData:
      return ReadFootball(file, rows, false);
    case CsvLayout::kNewLeagues:
      return ReadFootball(file, rows, true);
    case CsvLayout::kHockeySchedule:
      return ReadHockey(file, rows);
    case CsvLayout::kNone:
      break;
  }
  return {};
}
