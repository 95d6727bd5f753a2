#include "shell/command_history.h"

#include <array>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "console/screen_text.h"
#include "screens/league_overview.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/csv_field.h"
#include "shell/text_chart.h"
#include "stats/season_history.h"

namespace {

const std::vector<std::string> kFormats = {"text", "csv", "json"};

// Help pages fit an 80-column terminal: CLI11 does not wrap these lines.
constexpr const char* kHistoryDetails =
    "Per season file, oldest first, every league TEAM plays in: year, season, league,\n"
    "table position, teams, played, won, drawn, lost, goals for and against, points;\n"
    "then the totals (in CSV only with --totals). A file that does not validate is\n"
    "named on standard error and left out (exit status 1).";
constexpr const char* kH2hDetails =
    "Every meeting, oldest first: year, season, league, round, home, away, the score\n"
    "(an extra goal included) and whether it was decided after regulation; then\n"
    "TEAM1's wins, draws, losses, goals and points, overall, at home and away (in CSV\n"
    "only with --summary).";

// How a team is named in output: its club's name, else its full name; its latest short name.
std::string DisplayName(const SeasonArchive& archive, std::string_view key) {
  const ArchiveTeam* team = TeamOfKey(archive, key);
  return team != nullptr ? team->name : GlyphsAsUtf8(key);
}

nlohmann::ordered_json ClubJson(const SeasonArchive& archive, std::string_view key) {
  const ArchiveTeam* team = TeamOfKey(archive, key);
  if (team == nullptr || team->club < 0) return nullptr;
  return team->name;
}

std::string ClubText(const SeasonArchive& archive, std::string_view key) {
  const ArchiveTeam* team = TeamOfKey(archive, key);
  return team == nullptr || team->club < 0 ? std::string() : team->name;
}

std::string ShortOf(const ClubName& name) {
  return GlyphsAsUtf8(ShownShortName(name));
}

}  // namespace

void ReportFaults(const SeasonArchive& archive, std::ostream& err) {
  for (const SeasonFault& fault : archive.faults) {
    err << Printable(fault.message) << " (left out)\n";
  }
}

namespace {

// Columns with headers, text to the left and numbers to the right, widths in characters.
class TextTable {
 public:
  explicit TextTable(std::vector<std::string> header, std::vector<bool> right)
      : right_(std::move(right)) {
    rows_.push_back(std::move(header));
  }
  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  void Write(std::ostream& out) const {
    std::vector<std::size_t> width(right_.size(), 0);
    for (const auto& row : rows_) {
      for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], Length(row[c]));
    }
    for (const auto& row : rows_) {
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        const std::string pad(width[c] - Length(row[c]), ' ');
        if (c > 0) line += "  ";
        line += right_[c] ? pad + row[c] : row[c] + pad;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out << line << "\n";
    }
  }

 private:
  static std::size_t Length(std::string_view utf8) {
    std::size_t n = 0;
    for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
  }
  std::vector<std::vector<std::string>> rows_;
  std::vector<bool> right_;
};

template <typename... Fields>
void CsvRow(std::ostream& out, const Fields&... fields) {
  const char* separator = "";
  ((out << separator << fields, separator = ","), ...);
  out << "\r\n";  // RFC 4180 line ends
}

nlohmann::ordered_json RecordJson(long played, long won, long drawn, long lost, long goals_for,
                                  long goals_against, long points) {
  return {{"played", played},       {"won", won},
          {"drawn", drawn},         {"lost", lost},
          {"goals_for", goals_for}, {"goals_against", goals_against},
          {"points", points}};
}

// A season's position and points by the rule, for each row of HistoryOf in its order.
struct RuleRow {
  int position = 0;
  long points = 0;
};
std::vector<RuleRow> RuleRows(const SeasonArchive& archive, std::string_view entry,
                              const PointsRule& rule) {
  std::vector<RuleRow> rows;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      std::vector<RuleStanding> standings;
      for (const SeasonTeam& team : league.teams) {
        const GroupStats& g = team.total;
        standings.push_back({RulePoints(rule, g), long{g.GoalsFor} - long{g.GoalsAgainst},
                             g.GoalsFor, team.name.entry});
      }
      const std::vector<int> positions = RulePositions(standings);
      for (std::size_t t = 0; t < league.teams.size(); ++t) {
        if (league.teams[t].key == entry) rows.push_back({positions[t], standings[t].points});
      }
    }
  }
  return rows;
}

void WriteHistory(const SeasonArchive& archive, const std::string& entry,
                  const TeamHistory& history, std::string_view format, const TableOptions& options,
                  std::ostream& out) {
  const std::string team = DisplayName(archive, entry);
  const ArchiveTeam* known = TeamOfKey(archive, entry);
  const std::string club = ClubText(archive, entry);
  const RecordSum& sum = history.total;
  // Positions and points as the options count them: by the rule, else as the program does.
  std::vector<RuleRow> counted;
  long total_points = sum.points;
  if (options.points) {
    counted = RuleRows(archive, entry, *options.points);
    total_points = 0;
    for (const RuleRow& row : counted) total_points += row.points;
  } else {
    for (const HistoryRow& row : history.rows) counted.push_back({row.position, row.total.Points});
  }
  if (format == "json") {
    nlohmann::ordered_json seasons = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < history.rows.size(); ++i) {
      const HistoryRow& row = history.rows[i];
      const GroupStats& g = row.total;
      nlohmann::ordered_json item = {{"year", row.year},
                                     {"season", SeasonLabel(std::to_string(row.year))},
                                     {"league", GlyphsAsUtf8(row.league)},
                                     {"name", GlyphsAsUtf8(row.name.entry)},
                                     {"short_name", ShortOf(row.name)},
                                     {"club", ClubJson(archive, entry)},
                                     {"position", counted[i].position},
                                     {"teams", row.teams}};
      item.update(RecordJson(g.Played, g.Won, g.Drawn, g.Lost, g.GoalsFor, g.GoalsAgainst,
                             counted[i].points));
      seasons.push_back(std::move(item));
    }
    const nlohmann::ordered_json document = {
        {"format", "leaguestats-history"},
        {"version", 1},
        {"points_rule", PointsRuleJson(options.points)},
        {"team", team},
        {"name", team},
        {"short_name", known != nullptr ? known->short_name : team},
        {"club", ClubJson(archive, entry)},
        {"seasons", std::move(seasons)},
        {"total", RecordJson(sum.played, sum.won, sum.drawn, sum.lost, sum.goals_for,
                             sum.goals_against, total_points)}};
    out << document.dump(2) << "\n";
  } else if (format == "csv") {
    if (options.bom) out << kUtf8Bom;
    CsvRow(out, "year", "season", "league", "position", "teams", "played", "won", "drawn", "lost",
           "goals_for", "goals_against", "points", "name", "short_name", "club");
    for (std::size_t i = 0; i < history.rows.size(); ++i) {
      const HistoryRow& row = history.rows[i];
      const GroupStats& g = row.total;
      CsvRow(out, row.year, CsvField(SeasonLabel(std::to_string(row.year))),
             CsvField(GlyphsAsUtf8(row.league)), counted[i].position, row.teams, int{g.Played},
             int{g.Won}, int{g.Drawn}, int{g.Lost}, int{g.GoalsFor}, int{g.GoalsAgainst},
             counted[i].points, CsvField(GlyphsAsUtf8(row.name.entry)), CsvField(ShortOf(row.name)),
             CsvField(club));
    }
    // The totals are no season: a block of their own after an empty line, when asked for.
    if (options.totals) {
      out << "\r\n";
      CsvRow(out, "seasons", "played", "won", "drawn", "lost", "goals_for", "goals_against",
             "points", "name", "short_name", "club");
      CsvRow(out, history.rows.size(), sum.played, sum.won, sum.drawn, sum.lost, sum.goals_for,
             sum.goals_against, total_points, CsvField(team),
             CsvField(known != nullptr ? known->short_name : team), CsvField(club));
    }
  } else if (options.chart) {
    std::vector<PlaceChartRow> rows;
    for (std::size_t i = 0; i < history.rows.size(); ++i) {
      const HistoryRow& row = history.rows[i];
      rows.push_back({SeasonLabel(std::to_string(row.year)), GlyphsAsUtf8(row.league),
                      counted[i].position, row.teams, counted[i].points});
    }
    out << PlaceChartText(team, rows, PointsNote(options.points));
  } else {
    out << team << "\n\n";
    TextTable table(
        {"Year", "Season", "League", "Pos", "Teams", "P", "W", "D", "L", "GF", "GA", "Pts"},
        {true, false, false, true, true, true, true, true, true, true, true, true});
    for (std::size_t i = 0; i < history.rows.size(); ++i) {
      const HistoryRow& row = history.rows[i];
      const GroupStats& g = row.total;
      table.Add({std::to_string(row.year), SeasonLabel(std::to_string(row.year)),
                 GlyphsAsUtf8(row.league), std::to_string(counted[i].position),
                 std::to_string(row.teams), std::to_string(g.Played), std::to_string(g.Won),
                 std::to_string(g.Drawn), std::to_string(g.Lost), std::to_string(g.GoalsFor),
                 std::to_string(g.GoalsAgainst), std::to_string(counted[i].points)});
    }
    const std::size_t n = history.rows.size();
    table.Add({"Total", std::to_string(n) + (n == 1 ? " season" : " seasons"), "", "", "",
               std::to_string(sum.played), std::to_string(sum.won), std::to_string(sum.drawn),
               std::to_string(sum.lost), std::to_string(sum.goals_for),
               std::to_string(sum.goals_against), std::to_string(total_points)});
    table.Write(out);
    out << "\n" << PointsNote(options.points) << "\n";
  }
}

// The pair's points in these meetings, the first team's first.
std::array<long, 2> PointsOf(const MeetingSum& sum, const PointsRule& rule) {
  return {RulePoints(rule, sum.won[0], sum.drawn, sum.won[1]),
          RulePoints(rule, sum.won[1], sum.drawn, sum.won[0])};
}

nlohmann::ordered_json SumJson(const MeetingSum& sum, const PointsRule& rule) {
  const std::array<long, 2> points = PointsOf(sum, rule);
  return {{"matches", sum.matches},
          {"won", {sum.won[0], sum.won[1]}},
          {"drawn", sum.drawn},
          {"goals", {sum.goals[0], sum.goals[1]}},
          {"points", {points[0], points[1]}}};
}

void WriteH2h(const SeasonArchive& archive, const std::string& first, const std::string& second,
              const HeadToHead& h2h, std::string_view format, const TableOptions& options,
              std::ostream& out) {
  const std::string names[2] = {DisplayName(archive, first), DisplayName(archive, second)};
  const std::string clubs[2] = {ClubText(archive, first), ClubText(archive, second)};
  const PointsRule rule = options.points.value_or(PointsRule{});
  const auto side = [](const Meeting& m, bool home) { return m.first_at_home == home ? 0 : 1; };
  auto home_of = [&](const Meeting& m) -> const std::string& {
    return names[m.first_at_home ? 0 : 1];
  };
  auto away_of = [&](const Meeting& m) -> const std::string& {
    return names[m.first_at_home ? 1 : 0];
  };
  const std::pair<const char*, const MeetingSum*> splits[] = {
      {"all", &h2h.all}, {"at home", &h2h.home}, {"away", &h2h.away}};
  if (format == "json") {
    nlohmann::ordered_json matches = nlohmann::ordered_json::array();
    for (const Meeting& m : h2h.matches) {
      matches.push_back({{"year", m.year},
                         {"season", SeasonLabel(std::to_string(m.year))},
                         {"league", GlyphsAsUtf8(m.league)},
                         {"round", GlyphsAsUtf8(m.round)},
                         {"home", home_of(m)},
                         {"away", away_of(m)},
                         {"home_goals", m.home_goals},
                         {"away_goals", m.away_goals},
                         {"extra", m.extra},
                         {"home_name", GlyphsAsUtf8(m.names[side(m, true)].entry)},
                         {"home_short_name", ShortOf(m.names[side(m, true)])},
                         {"home_club", ClubJson(archive, side(m, true) == 0 ? first : second)},
                         {"away_name", GlyphsAsUtf8(m.names[side(m, false)].entry)},
                         {"away_short_name", ShortOf(m.names[side(m, false)])},
                         {"away_club", ClubJson(archive, side(m, false) == 0 ? first : second)}});
    }
    nlohmann::ordered_json summary = SumJson(h2h.all, rule);
    summary["home"] = SumJson(h2h.home, rule);
    summary["away"] = SumJson(h2h.away, rule);
    const nlohmann::ordered_json document = {{"format", "leaguestats-h2h"},
                                             {"version", 1},
                                             {"points_rule", PointsRuleJson(options.points)},
                                             {"teams", {names[0], names[1]}},
                                             {"matches", std::move(matches)},
                                             {"summary", std::move(summary)}};
    out << document.dump(2) << "\n";
  } else if (format == "csv") {
    if (options.bom) out << kUtf8Bom;
    CsvRow(out, "year", "season", "league", "round", "home", "away", "home_goals", "away_goals",
           "extra", "home_name", "home_short_name", "home_club", "away_name", "away_short_name",
           "away_club");
    for (const Meeting& m : h2h.matches) {
      const int h = side(m, true), a = side(m, false);
      CsvRow(out, m.year, SeasonLabel(std::to_string(m.year)), CsvField(GlyphsAsUtf8(m.league)),
             CsvField(GlyphsAsUtf8(m.round)), CsvField(home_of(m)), CsvField(away_of(m)),
             m.home_goals, m.away_goals, m.extra ? "true" : "false",
             CsvField(GlyphsAsUtf8(m.names[h].entry)), CsvField(ShortOf(m.names[h])),
             CsvField(clubs[h]), CsvField(GlyphsAsUtf8(m.names[a].entry)),
             CsvField(ShortOf(m.names[a])), CsvField(clubs[a]));
    }
    // The summary is no match: a block of its own after an empty line, when asked for; seen
    // from the first team, as in the text.
    if (options.summary) {
      out << "\r\n";
      CsvRow(out, "split", "team", "opponent", "matches", "won", "drawn", "lost", "goals_for",
             "goals_against", "points", "opponent_points");
      for (const auto& [label, sum] : splits) {
        const std::array<long, 2> points = PointsOf(*sum, rule);
        CsvRow(out, label == std::string_view("at home") ? "home" : label, CsvField(names[0]),
               CsvField(names[1]), sum->matches, sum->won[0], sum->drawn, sum->won[1],
               sum->goals[0], sum->goals[1], points[0], points[1]);
      }
    }
  } else {
    out << names[0] << " - " << names[1] << "\n\n";
    TextTable matches({"Year", "Season", "League", "Round", "Home", "Away", "Score", "Extra"},
                      {true, false, false, false, false, false, true, false});
    for (const Meeting& m : h2h.matches) {
      matches.Add({std::to_string(m.year), SeasonLabel(std::to_string(m.year)),
                   GlyphsAsUtf8(m.league), GlyphsAsUtf8(m.round), home_of(m), away_of(m),
                   std::to_string(m.home_goals) + ":" + std::to_string(m.away_goals),
                   m.extra ? "yes" : ""});
    }
    matches.Write(out);
    out << "\n";
    // Seen from the first team: its wins, draws, losses, goals and points, overall, at home,
    // away.
    TextTable summary({names[0], "Matches", "Won", "Drawn", "Lost", "Goals", "Points"},
                      {false, true, true, true, true, true, true});
    for (const auto& [label, sum] : splits) {
      const std::array<long, 2> points = PointsOf(*sum, rule);
      summary.Add({label, std::to_string(sum->matches), std::to_string(sum->won[0]),
                   std::to_string(sum->drawn), std::to_string(sum->won[1]),
                   std::to_string(sum->goals[0]) + ":" + std::to_string(sum->goals[1]),
                   std::to_string(points[0]) + ":" + std::to_string(points[1])});
    }
    summary.Write(out);
    out << "\n" << PointsNote(options.points, false) << "\n";
  }
}

// Output that could not be written is a failure, never a success.
int Finish(std::ostream& out, std::ostream& err, std::string_view command, bool faults) {
  out.flush();
  if (!out) {
    err << "leaguestats " << command << ": cannot write the output\n";
    return 1;
  }
  return faults ? 1 : 0;
}

struct TeamOptions {
  std::string teams[2], format = "text", clubs_file;
  TableOptions table;
};

struct TeamArgument {
  const char* name;
  const char* help;
};

// Both commands: the subcommand with its help, the team arguments and --format; when chosen,
// `run` becomes `command` on the current directory.
void AddTeamCommand(CLI::App& app, CommandRunner& run, const char* name, const char* summary,
                    const char* details, std::initializer_list<TeamArgument> arguments,
                    int (*command)(const TeamOptions&)) {
  auto options = std::make_shared<TeamOptions>();
  CLI::App* sub = app.add_subcommand(name, summary);
  sub->footer(details);
  std::string* team = options->teams;
  for (const TeamArgument& argument : arguments) {
    sub->add_option(argument.name, *team++, argument.help)->required();
  }
  sub->add_option("--format", options->format, "Output format (default: text)")
      ->option_text("text|csv|json")
      ->check(CLI::IsMember(kFormats));
  AddClubsOption(*sub, options->clubs_file);
  AddPointsOption(*sub, options->table.points);
  AddBomOption(*sub, options->table.bom);
  if (std::string_view(name) == "history") {
    sub->add_flag("--totals", options->table.totals,
                  "CSV: the totals as a block after the seasons");
    sub->add_flag("--chart", options->table.chart, "Places and points as bars")
        ->excludes("--format");
  } else {
    sub->add_flag("--summary", options->table.summary,
                  "CSV: the summary as a block after the matches");
  }
  sub->callback(
      [options, command, &run] { run = [options, command] { return command(*options); }; });
}

}  // namespace

bool ResolveTeam(const SeasonArchive& archive, std::string_view command, std::string_view query,
                 std::string& entry, std::ostream& err) {
  if (archive.seasons.empty()) {
    err << "leaguestats " << command << ": no valid season file (Year<yyyy>.txt) to read\n";
    return false;
  }
  const TeamChoice choice = ChooseTeam(archive, query);
  if (choice.found()) {
    entry = choice.entries.front();
    // Entries no club claims stay apart; one that looks like another is said, not merged.
    for (const std::string& other : LookAlikes(archive, entry)) {
      err << "leaguestats " << command << ": warning: '" << Printable(DisplayName(archive, entry))
          << "' and '" << Printable(DisplayName(archive, other))
          << "' look like one club and are counted apart; a clubs file (--clubs) can join them\n";
    }
    return true;
  }
  err << "leaguestats " << command << ": ";
  if (choice.entries.empty()) {
    err << "no team is named '" << Printable(query) << "'\n";
  } else {
    err << "'" << Printable(query) << "' names " << choice.entries.size() << " teams:\n";
    for (const std::string& key : choice.entries) {
      const ArchiveTeam* team = TeamOfKey(archive, key);
      if (team == nullptr) continue;
      const std::size_t n = team->years.size();
      err << "  " << Printable(team->name) << "  " << team->years.front();
      if (team->years.back() != team->years.front()) err << "-" << team->years.back();
      err << ", " << n << (n == 1 ? " season" : " seasons") << "\n";
    }
  }
  return false;
}

int RunHistory(const std::string& directory, std::string_view team, std::string_view format,
               std::ostream& out, std::ostream& err, const ClubRegister* clubs,
               const TableOptions& options) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs, ArchiveMatches::kLeaveOut);
  ReportFaults(archive, err);
  std::string entry;
  if (!ResolveTeam(archive, "history", team, entry, err)) return 1;
  WriteHistory(archive, entry, HistoryOf(archive, entry), format, options, out);
  return Finish(out, err, "history", !archive.faults.empty());
}

int RunH2h(const std::string& directory, std::string_view first, std::string_view second,
           std::string_view format, std::ostream& out, std::ostream& err, const ClubRegister* clubs,
           const TableOptions& options) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs);
  ReportFaults(archive, err);
  std::string entries[2];
  if (!ResolveTeam(archive, "h2h", first, entries[0], err) ||
      !ResolveTeam(archive, "h2h", second, entries[1], err)) {
    return 1;
  }
  if (entries[0] == entries[1]) {
    err << "leaguestats h2h: '" << Printable(first) << "' and '" << Printable(second)
        << "' name the same team, " << Printable(DisplayName(archive, entries[0])) << "\n";
    return 1;
  }
  WriteH2h(archive, entries[0], entries[1], MeetingsOf(archive, entries[0], entries[1]), format,
           options, out);
  return Finish(out, err, "h2h", !archive.faults.empty());
}

void AddHistoryCommand(CLI::App& app, CommandRunner& run) {
  AddTeamCommand(
      app, run, "history", "A team's record in every season, with totals", kHistoryDetails,
      {{"TEAM", "Full or short name of the team, or a unique part"}}, [](const TeamOptions& o) {
        ClubRegister clubs;
        if (!LoadClubs("history", o.clubs_file, clubs)) return 1;
        return RunHistory(".", o.teams[0], o.format, std::cout, std::cerr, &clubs, o.table);
      });
}

void AddH2hCommand(CLI::App& app, CommandRunner& run) {
  AddTeamCommand(app, run, "h2h", "Every match of two teams, with a summary", kH2hDetails,
                 {{"TEAM1", "The first team (named as for history)"}, {"TEAM2", "The second team"}},
                 [](const TeamOptions& o) {
                   ClubRegister clubs;
                   if (!LoadClubs("h2h", o.clubs_file, clubs)) return 1;
                   return RunH2h(".", o.teams[0], o.teams[1], o.format, std::cout, std::cerr,
                                 &clubs, o.table);
                 });
}
