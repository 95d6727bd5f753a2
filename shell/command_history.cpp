/*
 * Turns a directory's season files into two reports, one team's record season by season and the
 * meetings of two teams, and registers the subcommands that print them. A run loads the archive,
 * names its faults on the error stream, resolves what the user typed to team keys, gathers the
 * rows and then writes them. A table is described by its columns, and the cells of a row must
 * follow in that same order. Lists worked out apart, such as points by a rule or the archive rows
 * of meetings, are matched to the report's rows by index, so they have to be built, sorted and
 * filtered in step. A fault in any season file makes the exit status 1 even when the report itself
 * was written.
 */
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
#include "shell/output_writer.h"
#include "shell/season_command.h"
#include "shell/season_cut.h"
#include "shell/text_chart.h"
#include "stats/points_era.h"
#include "stats/season_history.h"

namespace {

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

// JSON null covers both an unknown key and a team that no club claims (club below 0). ClubText
// makes the same test but gives an empty string, which NullIfEmpty turns into an empty cell for
// the tables.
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

// Only names the faults. The run goes on with the seasons that did load, and the callers turn a
// non-empty fault list into exit status 1 at the end.
void ReportFaults(const SeasonArchive& archive, std::ostream& err) {
  for (const SeasonFault& fault : archive.faults) {
    err << Printable(fault.message) << " (left out)\n";
  }
}

namespace {

// The caller adds overtime_lost afterwards where it applies, so in an ordered object that key
// comes last, after the points.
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
  // Where the season's rule settles games after regulation: those the records count as draws.
  bool settled = false;
  // Filled in whether or not the rule settles such games, so a reader must look at `settled`
  // before using it.
  OvertimeTally overtime;
};
// Callers read row i of the result beside row i of the team's history, so the seasons and leagues
// are walked in archive order and one row is added for each league entry of the team. The whole
// league is counted by the rule first, because a position depends on the points of the other teams
// too.
std::vector<RuleRow> RuleRows(const SeasonArchive& archive, std::string_view entry,
                              const PointsRule& given) {
  std::vector<RuleRow> rows;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      // Resolved anew for each league and season, as the given rule may stand for different points
      // in different years.
      const PointsRule rule = RuleForSeason(given, league.name, season.year, season.sport);
      std::vector<RuleStanding> standings;
      for (const SeasonTeam& team : league.teams) {
        const GroupStats& g = team.total;
        // Goals are widened to long before the subtraction, so a team that conceded more than it
        // scored gets a negative difference.
        standings.push_back({RulePoints(rule, g, team.overtime),
                             long{g.GoalsFor} - long{g.GoalsAgainst}, g.GoalsFor, team.name.entry});
      }
      // Positions come back in the order of the standings passed in, which is the order of
      // league.teams, so one index t serves all three lists.
      const std::vector<int> positions = RulePositions(standings);
      for (std::size_t t = 0; t < league.teams.size(); ++t) {
        if (league.teams[t].key == entry) {
          rows.push_back(
              {positions[t], standings[t].points, rule.overtime, league.teams[t].overtime});
        }
      }
    }
  }
  return rows;
}

// A season's row: the text table shows the record, CSV adds the names, JSON puts them first;
// `overtime`: with the overtime losses of a rule that settles games after regulation.
Table HistorySeasons(bool overtime) {
  // WriteHistory fills the cells in the order of these columns: a column moved or added here needs
  // its cell moved or added there. The second list orders the JSON keys only.
  Table table{
      "seasons",
      {AllColumn("year", "Year", true), AllColumn("season", "Season"),
       AllColumn("league", "League"), AllColumn("position", "Pos", true),
       AllColumn("teams", "Teams", true), AllColumn("played", "P", true),
       AllColumn("won", "W", true), AllColumn("drawn", "D", true), AllColumn("lost", "L", true)},
      {"year", "season", "league", "name", "short_name", "club", "position", "teams", "played",
       "won", "drawn", "lost"}};
  // Placed here, between the losses and the goals, because WriteHistory pushes its optional cell
  // at exactly that point.
  if (overtime) {
    table.columns.push_back(AllColumn("overtime_lost", "OTL", true));
    table.json_order.push_back("overtime_lost");
  }
  for (const char* key : {"goals_for", "goals_against", "points"}) {
    // The headings are told apart by single letters: "points" starts with p, and at index 6
    // "goals_for" has f while "goals_against" has a. The test for p comes first, so index 6 is
    // read only in the longer keys.
    const char* heading = key[0] == 'p' ? "Pts" : key[6] == 'f' ? "GF" : "GA";
    table.columns.push_back(AllColumn(key, heading, true));
    table.json_order.push_back(key);
  }
  for (const char* key : {"name", "short_name", "club"}) table.columns.push_back(DataColumn(key));
  return table;
}

// The totals are no season: in CSV a block of its own, when asked for.
Table HistoryTotals(bool shown, bool overtime) {
  // Without --totals the mask is 0 and the block belongs to no format. JSON gets its totals from
  // the separate "total" field, and the text table from a line of its own.
  Table table{"",
              {DataColumn("seasons"), DataColumn("played"), DataColumn("won"), DataColumn("drawn"),
               DataColumn("lost")},
              {},
              static_cast<std::uint8_t>(shown ? kInCsv : 0)};
  if (overtime) table.columns.push_back(DataColumn("overtime_lost"));
  for (const char* key : {"goals_for", "goals_against", "points", "name", "short_name", "club"}) {
    table.columns.push_back(DataColumn(key));
  }
  return table;
}

Cell NullIfEmpty(const std::string& text) {
  return text.empty() ? Cell() : Cell(text);
}

// Positions and points as the options count them: by the rule, else as the program does.
std::vector<RuleRow> CountedRows(const SeasonArchive& archive, const std::string& entry,
                                 const TeamHistory& history, const TableOptions& options) {
  // Both branches give one row for each row of the history. Without a rule, `settled` is false and
  // the tally empty, so the arithmetic in WriteHistory leaves wins and draws as the season counted
  // them.
  if (options.points) return RuleRows(archive, entry, *options.points);
  std::vector<RuleRow> counted;
  for (const HistoryRow& row : history.rows) {
    counted.push_back({row.position, row.total.Points, false, {}});
  }
  return counted;
}

// Shares CountedRows with the table, so the chart and the table agree on positions and points
// under the same options.
std::string HistoryChart(const SeasonArchive& archive, const std::string& entry,
                         const TeamHistory& history, const TableOptions& options) {
  const std::vector<RuleRow> counted = CountedRows(archive, entry, history, options);
  std::vector<PlaceChartRow> rows;
  for (std::size_t i = 0; i < history.rows.size(); ++i) {
    const HistoryRow& row = history.rows[i];
    rows.push_back({Year::Counted(row.year).Label(), GlyphsAsUtf8(row.league), counted[i].position,
                    row.teams, counted[i].points});
  }
  return PlaceChartText(DisplayName(archive, entry), rows, PointsNote(options.points));
}

// One pass serves text, CSV and JSON: fields, lines and tables are all sent to the writer, which
// was given the format. The running totals are built while the season rows are written, so the
// totals can only be written after that loop.
void WriteHistory(const SeasonArchive& archive, const std::string& entry,
                  const TeamHistory& history, OutputWriter& out, const TableOptions& options) {
  const std::string team = DisplayName(archive, entry);
  const ArchiveTeam* known = TeamOfKey(archive, entry);
  // A key with no team in the archive has no short name, so the display name stands in for it.
  const std::string short_name = known != nullptr ? known->short_name : team;
  const std::string club = ClubText(archive, entry);
  const RecordSum& sum = history.total;
  const std::vector<RuleRow> counted = CountedRows(archive, entry, history, options);
  long total_points = sum.points;
  // Points by a rule are added up season by season instead of being worked out from the summed
  // record, since two seasons may be counted by different rules.
  if (options.points) {
    total_points = 0;
    for (const RuleRow& row : counted) total_points += row.points;
  }
  out.Field("format", "leaguestats-history");
  out.Field("version", 1);
  out.Field("points_rule", PointsRuleJson(options.points));
  out.Field("team", team);
  out.Field("name", team);
  out.Field("short_name", short_name);
  out.Field("club", ClubJson(archive, entry));
  out.Line(team);
  out.Line();
  // A rule that settles games after regulation moves them out of the draws: wins and
  // overtime losses, season by season and in the totals.
  const bool overtime =
      std::any_of(counted.begin(), counted.end(), [](const RuleRow& row) { return row.settled; });
  // Overtime games move between columns without changing the number played. A record of 10 wins, 4
  // draws and 6 losses with 1 win and 2 losses in overtime becomes 11 wins, 1 draw, 6 losses and 2
  // overtime losses, still 20 games.
  long won = sum.won, drawn = sum.drawn, overtime_lost = 0;
  const Table seasons = HistorySeasons(overtime);
  out.Begin(seasons);
  for (std::size_t i = 0; i < history.rows.size(); ++i) {
    const HistoryRow& row = history.rows[i];
    const GroupStats& g = row.total;
    // One settled season is enough to give the whole table its overtime column. In the other
    // seasons the empty tally shows 0 there and leaves their draws untouched.
    const OvertimeTally ot = counted[i].settled ? counted[i].overtime : OvertimeTally{};
    won += ot.won;
    drawn -= ot.won + ot.lost;
    overtime_lost += ot.lost;
    Row cells = {row.year,
                 Year::Counted(row.year).Label(),
                 GlyphsAsUtf8(row.league),
                 counted[i].position,
                 row.teams,
                 g.Played,
                 g.Won + ot.won,
                 g.Drawn - ot.won - ot.lost,
                 g.Lost};
    if (overtime) cells.push_back(ot.lost);
    cells.insert(cells.end(), {g.GoalsFor, g.GoalsAgainst, counted[i].points,
                               GlyphsAsUtf8(row.name.entry), ShortOf(row.name), NullIfEmpty(club)});
    out.Add(cells);
  }
  const std::size_t n = history.rows.size();
  // The three empty strings stand under league, position and teams, which have no total, so that
  // the played games and what follows line up with their columns.
  std::vector<std::string> total_cells = {"Total",
                                          std::to_string(n) + (n == 1 ? " season" : " seasons"),
                                          "",
                                          "",
                                          "",
                                          std::to_string(sum.played),
                                          std::to_string(won),
                                          std::to_string(drawn),
                                          std::to_string(sum.lost)};
  if (overtime) total_cells.push_back(std::to_string(overtime_lost));
  total_cells.insert(total_cells.end(),
                     {std::to_string(sum.goals_for), std::to_string(sum.goals_against),
                      std::to_string(total_points)});
  // Has to come before End, while the seasons table is still open, as it is a line of that table
  // and not of the totals block.
  out.AddTextOnly(total_cells);
  out.End();
  const Table totals = HistoryTotals(options.totals, overtime);
  out.Begin(totals);
  Row total_row = {n, sum.played, won, drawn, sum.lost};
  if (overtime) total_row.push_back(overtime_lost);
  total_row.insert(total_row.end(), {sum.goals_for, sum.goals_against, total_points, team,
                                     short_name, NullIfEmpty(club)});
  out.Add(total_row);
  out.End();
  // Uses the adjusted wins and draws, so the JSON total equals the sum of the season rows above
  // it.
  Json total_json =
      RecordJson(sum.played, won, drawn, sum.lost, sum.goals_for, sum.goals_against, total_points);
  if (overtime) total_json["overtime_lost"] = overtime_lost;
  out.Field("total", total_json);
  out.Line();
  out.Line(PointsNote(options.points));
}

// The pair's points in these meetings, the first team's first; by the era rule, each meeting
// by its own season's rule.
std::array<long, 2> PointsOf(const MeetingSum& sum, const PointsRule& rule) {
  // The second team's wins are the first team's losses, so its points come from the same sum with
  // the two swapped.
  return {RulePoints(rule, sum.won[0], sum.drawn, sum.won[1]),
          RulePoints(rule, sum.won[1], sum.drawn, sum.won[0])};
}

// `where`: 0 every meeting, 1 at the first team's home, 2 at the second's.
std::array<long, 2> EraPointsOf(const SeasonArchive& archive, const std::vector<Meeting>& matches,
                                const PointsRule& given, int where) {
  // Works from the single meetings because the sums no longer tell which season a win belongs to.
  std::array<long, 2> points{0, 0};
  for (const Meeting& m : matches) {
    if ((where == 1 && !m.first_at_home) || (where == 2 && m.first_at_home)) continue;
    // The sport is looked up by the meeting's year in the archive. 'F' holds if no season of that
    // year is found.
    char sport = 'F';
    for (const ArchivedSeason& season : archive.seasons) {
      if (season.year == m.year) sport = season.sport;
    }
    const PointsRule rule = RuleForSeason(given, m.league, m.year, sport);
    // The score is stored as home and away and is turned here to the first team's view. If the
    // first team lost 3:2 away, first_goals is 2, second_goals is 3, and the home side's win is
    // reversed into a loss.
    const int first_goals = m.first_at_home ? m.home_goals : m.away_goals;
    const int second_goals = m.first_at_home ? m.away_goals : m.home_goals;
    const Outcome first = m.first_at_home ? m.home_outcome : Reversed(m.home_outcome);
    // Each side is counted by itself, not as a remainder of the other's points, since a rule need
    // not share out the same number of points in every game.
    points[0] += PointsFor(rule, ResultFor(rule, first, m.extra, first_goals, second_goals));
    points[1] +=
        PointsFor(rule, ResultFor(rule, Reversed(first), m.extra, second_goals, first_goals));
  }
  return points;
}

// Pairs hold the first team's number first. Draws are the same for both and stand as a single
// number.
nlohmann::ordered_json SumJson(const MeetingSum& sum, const std::array<long, 2>& points) {
  return {{"matches", sum.matches},
          {"won", {sum.won[0], sum.won[1]}},
          {"drawn", sum.drawn},
          {"goals", {sum.goals[0], sum.goals[1]}},
          {"points", {points[0], points[1]}}};
}

// A meeting: the text shows the score and "yes" for extra, CSV and JSON the goals and a truth.
const Table kH2hMatches{
    "matches",
    {AllColumn("year", "Year", true), AllColumn("season", "Season"), AllColumn("league", "League"),
     AllColumn("round", "Round"), AllColumn("home", "Home"), AllColumn("away", "Away"),
     TextColumn("Score", true), DataColumn("home_goals"), DataColumn("away_goals"),
     DataColumn("extra"), TextColumn("Extra"), DataColumn("home_name"),
     DataColumn("home_short_name"), DataColumn("home_club"), DataColumn("away_name"),
     DataColumn("away_short_name"), DataColumn("away_club")},
    {}};

// Seen from the first team: its wins, draws, losses, goals and points, overall, at home,
// away; in CSV a block of its own after the matches, when asked for.
Table H2hSummary(const std::string& first, bool csv) {
  // The first column has the team's own name as its heading, above the labels of the splits. The
  // text always shows this table, CSV only on request, and JSON gets the same sums from the
  // "summary" field.
  return {"",
          {TextColumn(first), DataColumn("split"), DataColumn("team"), DataColumn("opponent"),
           AllColumn("matches", "Matches", true), AllColumn("won", "Won", true),
           AllColumn("drawn", "Drawn", true), AllColumn("lost", "Lost", true),
           TextColumn("Goals", true), DataColumn("goals_for"), DataColumn("goals_against"),
           TextColumn("Points", true), DataColumn("points"), DataColumn("opponent_points")},
          {},
          static_cast<std::uint8_t>(kInText | (csv ? kInCsv : 0))};
}

// `dated` (may be null): the meetings' archive rows, whose columns follow the table's own.
void WriteH2h(const SeasonArchive& archive, const std::string& first, const std::string& second,
              const HeadToHead& h2h, OutputWriter& out, const TableOptions& options,
              const MeetingArchives* dated = nullptr) {
  const std::string names[2] = {DisplayName(archive, first), DisplayName(archive, second)};
  const Cell clubs[2] = {NullIfEmpty(ClubText(archive, first)),
                         NullIfEmpty(ClubText(archive, second))};
  const PointsRule rule = options.points.value_or(PointsRule{});
  // Gives the index, 0 for the first team and 1 for the second, of whichever played at home or
  // away. When the first team is the visitor, home gives 1 and away gives 0, so names, clubs and
  // m.names can all be read by the same index.
  const auto side = [](const Meeting& m, bool home) { return m.first_at_home == home ? 0 : 1; };
  out.Field("format", "leaguestats-h2h");
  out.Field("version", 1);
  out.Field("points_rule", PointsRuleJson(options.points));
  out.Field("teams", {names[0], names[1]});
  out.Line(names[0] + " - " + names[1]);
  out.Line();
  // The archive's columns come only where a season of the meetings has an archive, so the
  // meetings of seasons typed by hand stay as they were.
  const bool with_archive = dated != nullptr && dated->any;
  // A copy, because the shared table is constant and the archive columns are added only for this
  // report.
  Table table = kH2hMatches;
  // For each season's archive, where it holds each of the report's odds columns. The key is the
  // archive's address inside dated->of_year, and the rows below look it up through archive_of, so
  // those pointers must lead to the same objects.
  std::map<const MatchArchive*, std::vector<std::optional<std::size_t>>> odds_columns;
  if (with_archive) {
    table.columns.push_back(TextColumn("Date"));
    AddArchiveColumns(table, dated->odds);
    for (const auto& [year, season] : dated->of_year) {
      odds_columns[&season] = OddsColumnsIn(season, dated->odds);
    }
  }
  out.Begin(table);
  for (std::size_t k = 0; k < h2h.matches.size(); ++k) {
    const Meeting& m = h2h.matches[k];
    const int h = side(m, true), a = side(m, false);
    Row row{m.year,
            Year::Counted(m.year).Label(),
            GlyphsAsUtf8(m.league),
            GlyphsAsUtf8(m.round),
            names[h],
            names[a],
            std::to_string(m.home_goals) + ":" + std::to_string(m.away_goals),
            m.home_goals,
            m.away_goals,
            m.extra,
            m.extra ? "yes" : "",
            GlyphsAsUtf8(m.names[h].entry),
            ShortOf(m.names[h]),
            clubs[h],
            GlyphsAsUtf8(m.names[a].entry),
            ShortOf(m.names[a]),
            clubs[a]};
    if (with_archive) {
      // Both lists run parallel to h2h.matches, so k must mean the same meeting in all three.
      const ArchiveRow* dated_row = dated->row_of[k];
      const MatchArchive* season = dated->archive_of[k];
      // A meeting without an archive row, or with a row whose day is negative, gets an empty date
      // cell instead of a made-up day.
      row.emplace_back(
          dated_row != nullptr && dated_row->day >= 0 ? Cell(IsoDateText(dated_row->day)) : Cell());
      if (season != nullptr) {
        AddArchiveCells(row, *season, dated_row, odds_columns[season]);
      } else {
        // A season without an archive still needs its cells, or the row would be shorter than the
        // header. An empty archive is passed with one unset position for each odds column.
        AddArchiveCells(row, MatchArchive{}, nullptr,
                        std::vector<std::optional<std::size_t>>(dated->odds.size()));
      }
    }
    out.Add(row);
  }
  out.End();
  out.Line();
  const std::pair<const char*, const MeetingSum*> splits[] = {
      {"all", &h2h.all}, {"at home", &h2h.home}, {"away", &h2h.away}};
  // An ordinary rule needs only the sums. An era rule goes back to the meetings, and the address
  // of the sum tells which of them to count, so callers must pass the members of h2h and not
  // copies.
  const auto points_of = [&](const MeetingSum* sum) {
    if (!rule.era) return PointsOf(*sum, rule);
    return EraPointsOf(archive, h2h.matches, rule, sum == &h2h.all ? 0 : sum == &h2h.home ? 1 : 2);
  };
  const Table summary = H2hSummary(names[0], options.summary);
  out.Begin(summary);
  for (const auto& [label, sum] : splits) {
    const std::array<long, 2> points = points_of(sum);
    // Text shows "at home" while the data column has the plain "home". The comparison goes through
    // string_view because two C strings would be compared by address.
    out.Add({label, label == std::string_view("at home") ? "home" : label, names[0], names[1],
             sum->matches, sum->won[0], sum->drawn, sum->won[1],
             std::to_string(sum->goals[0]) + ":" + std::to_string(sum->goals[1]), sum->goals[0],
             sum->goals[1], std::to_string(points[0]) + ":" + std::to_string(points[1]), points[0],
             points[1]});
  }
  out.End();
  Json summary_json = SumJson(h2h.all, points_of(&h2h.all));
  summary_json["home"] = SumJson(h2h.home, points_of(&h2h.home));
  summary_json["away"] = SumJson(h2h.away, points_of(&h2h.away));
  out.Field("summary", summary_json);
  out.Line();
  out.Line(PointsNote(options.points, false));
}

// Output that could not be written is a failure, never a success.
int Finish(OutputWriter& out, std::ostream& err, std::string_view command, bool faults) {
  if (!out.Finish(err, "leaguestats " + std::string(command))) return 1;
  return faults ? 1 : 0;
}

// The history command takes one team and leaves the second string empty.
struct TeamOptions {
  std::string teams[2], format = "text", clubs_file;
  TableOptions table;
};

// Both commands: the subcommand with its help, the team arguments and --format; when chosen,
// `run` becomes `command` on the current directory, with the club register loaded.
void AddTeamCommand(CLI::App& app, CommandRunner& run, const char* name, const char* details,
                    std::initializer_list<const char*> arguments,
                    int (*command)(const TeamOptions&, const ClubRegister&)) {
  // CLI11 writes into these fields when it parses, long after this function has returned. The copy
  // of the shared pointer held by the command's callback keeps them alive until then.
  auto options = std::make_shared<TeamOptions>();
  CLI::App* sub = AddCommand(
      app, run, name,
      [options, command, name] {
        return WithClubs(name, options->clubs_file,
                         [&](const ClubRegister& clubs) { return command(*options, clubs); });
      },
      details);
  // Walks through the two places of options->teams, so at most two arguments can be given.
  std::string* team = options->teams;
  for (const char* argument : arguments) BindOption(*sub, argument, *team++)->required();
  BindOption(*sub, "--format", options->format);
  AddClubsOption(*sub, options->clubs_file);
  AddPointsOption(*sub, options->table.points);
  AddBomOption(*sub, options->table.bom);
  if (std::string_view(name) == "history") {
    BindOption(*sub, "--totals", options->table.totals);
    // CLI11 looks for the excluded name among the options already added, so --format has to be
    // bound before this line.
    BindOption(*sub, "--chart", options->table.chart)->excludes("--format");
    AddDateRangeOptions(*sub, options->table.dates);
  } else {
    BindOption(*sub, "--summary", options->table.summary);
    AddDateRangeOptions(*sub, options->table.dates);
  }
}

}  // namespace

// Joins runs of consecutive years, which must come in ascending order. For 1990, 1991, 1992 and
// 1995, j moves from 0 to 2 and gives "1990-1992", then i continues at 3 and adds ", 1995", ending
// in "1990-1992, 1995 (4 seasons)". An empty list gives only the count of 0.
std::string YearsText(const std::vector<int>& years) {
  std::string text;
  for (std::size_t i = 0; i < years.size();) {
    std::size_t j = i;
    while (j + 1 < years.size() && years[j + 1] == years[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(years[i]) +
            (j > i ? "-" + std::to_string(years[j]) : "");
    i = j + 1;
  }
  return text + " (" + std::to_string(years.size()) +
         (years.size() == 1 ? " season)" : " seasons)");
}

// The list must not be empty, as its first year is the starting point. On a tie the one further on
// in the list wins: of 1990 and 1994, 1992 gives 1994.
int NearestYear(const std::vector<int>& years, int year) {
  int best = years.front();
  for (const int y : years) {
    if (std::abs(y - year) <= std::abs(best - year)) best = y;
  }
  return best;
}

// True with the team's key in `entry`, or false with the reason written to `err` and `entry` left
// as it was.
bool ResolveTeam(const SeasonArchive& archive, std::string_view command, std::string_view query,
                 std::string& entry, std::ostream& err) {
  if (archive.seasons.empty()) {
    err << "leaguestats " << command << ": " << NoSeasonToRead(!archive.faults.empty()) << "\n";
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
    err << "no team is named '" << Printable(query) << "'";
    const std::vector<std::string> near = NearTeams(archive, query);
    // The opening quote of each name is written before it and the closing one with whatever
    // follows. Three names give "did you mean 'A', 'B' or 'C'?", and a single name takes only the
    // first branch.
    for (std::size_t i = 0; i < near.size(); ++i) {
      err << (i == 0                 ? "; did you mean '"
              : i + 1 == near.size() ? "' or '"
                                     : "', '")
          << Printable(DisplayName(archive, near[i]));
    }
    err << (near.empty() ? "; try a part of its name" : "'?") << "\n";
  } else {
    err << "'" << Printable(query) << "' names " << choice.entries.size() << " teams:\n";
    for (const std::string& key : choice.entries) {
      const ArchiveTeam* team = TeamOfKey(archive, key);
      if (team == nullptr) continue;
      // Counts the years themselves, so a gap shows: a team with 1990, 1991 and 1995 is listed as
      // 1990-1995 with 3 seasons.
      const std::size_t n = team->years.size();
      err << "  " << Printable(team->name) << "  " << team->years.front();
      if (team->years.back() != team->years.front()) err << "-" << team->years.back();
      err << ", " << n << (n == 1 ? " season" : " seasons") << "\n";
    }
  }
  return false;
}

bool ResolveTwoTeams(const SeasonArchive& archive, std::string_view command, std::string_view first,
                     std::string_view second, std::string (&entries)[2], std::ostream& err,
                     bool name_it) {
  // The second name is not looked up when the first fails, so the user sees one problem at a time.
  if (!ResolveTeam(archive, command, first, entries[0], err) ||
      !ResolveTeam(archive, command, second, entries[1], err)) {
    return false;
  }
  // The keys are compared and not the typed words, since two different spellings can lead to one
  // team.
  if (entries[0] != entries[1]) return true;
  err << "leaguestats " << command << ": '" << Printable(first) << "' and '" << Printable(second)
      << "' name the same team";
  if (name_it) err << ", " << Printable(DisplayName(archive, entries[0]));
  err << "\n";
  return false;
}

int RunHistory(const std::string& directory, std::string_view team, std::string_view format,
               std::ostream& out, std::ostream& err, const ClubRegister* clubs,
               const TableOptions& options) {
  SeasonArchive archive = LoadSeasonArchive(directory, clubs, ArchiveMatches::kLeaveOut);
  ReportFaults(archive, err);
  // The cut comes before the team is looked up, so a name is searched only among the seasons that
  // remain. Seasons left out this way are reported, but the count does not affect the exit status.
  if (options.dates.from || options.dates.to) {
    int left_out = 0;
    CutArchiveToDays(directory, archive, clubs, options.dates, left_out);
    if (left_out > 0) {
      err << "leaguestats history: " << left_out
          << (left_out == 1 ? " season has" : " seasons have")
          << " no match of those days (or no match archive to date them) and "
          << (left_out == 1 ? "is" : "are") << " left out\n";
    }
  }
  std::string entry;
  if (!ResolveTeam(archive, "history", team, entry, err)) return 1;
  // The chart is finished text and bypasses the table writer, so its write check and the status
  // for faults are repeated here.
  if (options.chart) {
    if (!WriteOutput(out, HistoryChart(archive, entry, HistoryOf(archive, entry), options), err,
                     "leaguestats history")) {
      return 1;
    }
    return archive.faults.empty() ? 0 : 1;
  }
  OutputWriter writer(out, ParseOutputFormat(format), options.bom);
  WriteHistory(archive, entry, HistoryOf(archive, entry), writer, options);
  return Finish(writer, err, "history", !archive.faults.empty());
}

int RunH2h(const std::string& directory, std::string_view first, std::string_view second,
           std::string_view format, std::ostream& out, std::ostream& err, const ClubRegister* clubs,
           const TableOptions& options) {
  const SeasonArchive archive = LoadSeasonArchive(directory, clubs, ArchiveMatches::kResults);
  ReportFaults(archive, err);
  std::string entries[2];
  if (!ResolveTwoTeams(archive, "h2h", first, second, entries, err, true)) return 1;
  HeadToHead h2h = MeetingsOf(archive, entries[0], entries[1]);
  std::vector<std::string> notes;
  MeetingArchives dated = ArchivesOfMeetings(directory, h2h.matches, notes);
  for (const std::string& note : notes) err << note << "\n";
  {
    // By date within each season where the archives know the days; a meeting of no known day
    // stays after the ones before it.
    std::vector<std::size_t> order(h2h.matches.size());
    // The day each meeting is sorted by. With days 100, unknown and 90 in one season, the values
    // are 100, 100 and 90: the unknown one borrows the latest day seen so far and stays behind the
    // first, while the third moves to the front.
    std::vector<long> when(order.size());
    long last = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
      order[k] = k;
      // A new season starts afresh, so an undated meeting at its start gets -1 and stays ahead of
      // the dated ones.
      if (k > 0 && h2h.matches[k].year != h2h.matches[k - 1].year) last = -1;
      const ArchiveRow* row = dated.row_of[k];
      const bool known = row != nullptr && row->day >= 0;
      if (known) last = std::max(last, static_cast<long>(row->day));
      when[k] = known ? row->day : last;
    }
    // Must be stable, because an undated meeting shares its value with an earlier one and only
    // their present order keeps it behind. The year is compared first, so meetings never cross
    // into another season.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return std::pair{h2h.matches[a].year, when[a]} < std::pair{h2h.matches[b].year, when[b]};
    });
    std::vector<Meeting> meetings;
    std::vector<const ArchiveRow*> rows;
    std::vector<const MatchArchive*> archives;
    // The same order is applied to all three lists, since WriteH2h pairs them by index.
    for (const std::size_t k : order) {
      meetings.push_back(std::move(h2h.matches[k]));
      rows.push_back(dated.row_of[k]);
      archives.push_back(dated.archive_of[k]);
    }
    h2h.matches = std::move(meetings);
    dated.row_of = std::move(rows);
    dated.archive_of = std::move(archives);
  }
  if (options.dates.from || options.dates.to) {
    // Only the meetings of those days, summed again.
    HeadToHead kept;
    // Only its two lists are used. The archives themselves stay in `dated`, where WriteH2h still
    // needs their addresses and the odds columns.
    MeetingArchives kept_rows;
    for (std::size_t k = 0; k < h2h.matches.size(); ++k) {
      if (!InDateRange(dated.row_of[k], options.dates)) continue;
      kept.matches.push_back(h2h.matches[k]);
      // The sums are built up anew from the kept meetings, so the summary covers exactly the rows
      // shown. A range without meetings gives an empty table and is no error.
      AddToSums(kept, kept.matches.back());
      kept_rows.row_of.push_back(dated.row_of[k]);
      kept_rows.archive_of.push_back(dated.archive_of[k]);
    }
    h2h = std::move(kept);
    dated.row_of = std::move(kept_rows.row_of);
    dated.archive_of = std::move(kept_rows.archive_of);
  }
  OutputWriter writer(out, ParseOutputFormat(format), options.bom);
  WriteH2h(archive, entries[0], entries[1], h2h, writer, options, &dated);
  return Finish(writer, err, "h2h", !archive.faults.empty());
}

void AddHistoryCommand(CLI::App& app, CommandRunner& run) {
  // The lambda captures nothing, which lets it convert to the plain function pointer that
  // AddTeamCommand takes.
  AddTeamCommand(app, run, "history", kHistoryDetails, {"TEAM"},
                 [](const TeamOptions& o, const ClubRegister& clubs) {
                   return RunHistory(".", o.teams[0], o.format, std::cout, std::cerr, &clubs,
                                     o.table);
                 });
}

void AddH2hCommand(CLI::App& app, CommandRunner& run) {
  // The order of the names here fixes which team comes first, and the summary's wins, goals and
  // points are all told from that team's side.
  AddTeamCommand(app, run, "h2h", kH2hDetails, {"TEAM1", "TEAM2"},
                 [](const TeamOptions& o, const ClubRegister& clubs) {
                   return RunH2h(".", o.teams[0], o.teams[1], o.format, std::cout, std::cerr,
                                 &clubs, o.table);
                 });
}
