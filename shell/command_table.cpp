/*
 * Prints the standings of a season's leagues as text, CSV or JSON. RunTable loads the club
 * register and the season, works out a LeagueTable for each chosen league, and only then starts
 * the output, so a missing archive or an unknown league fails before anything is printed.
 * Standings come from the stored season, or with a date from the match rows that the archive
 * places on or before it. The cells added for a row must follow the column order that
 * StandingsTable sets up.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "screens/league_overview.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/command_matches.h"
#include "shell/match_archive_files.h"
#include "shell/output_writer.h"
#include "shell/season_command.h"
#include "stats/points_era.h"
#include "stats/season_history.h"
#include "stats/season_load.h"
#include "text/cp437.h"

namespace {

constexpr const char* kTableDetails =
    "Each league of the season, or the one of --league, ordered by points, then goal\n"
    "difference, then goals scored, then name. The rule is the one of --points, else\n"
    "the config's (~/.config/leaguestats/config: points = era), else the program's\n"
    "own (2 a win, 1 a draw). era takes each league's rule of its season; where that\n"
    "rule settles games after regulation (the NHL's), they count as wins and\n"
    "overtime losses (OTL). --round N counts the league's first N rounds (a round is\n"
    "a run of result lines with one prefix); --date D the matches played by that day,\n"
    "as the season's match archive (Year<yyyy>.matches.csv, from import) dates them.";

// One league's finished standings. The rule is kept for each league because the rule of the time
// can differ between leagues of one season.
struct LeagueTable {
  int league = 0;
  std::string name;  // code page 437
  PointsRule rule;
  std::vector<StandingRow> rows;
  std::vector<std::string> teams;  // UTF-8, by team number from 1 (index 0 unused): the club's
                                   // name in the register, else the season's full name
};

// Says under the table how it was counted, with a part for each option that narrows it: --home
// with --round 5 adds "; home matches only; after round 5" after the points and the ordering.
std::string NoteOf(const TableCommandOptions& options, const LeagueTable& table, int year,
                   char sport) {
  const PointsRule& r = table.rule;
  std::string note = std::to_string(r.win) + " points a win, " + std::to_string(r.draw) +
                     " a draw, " + std::to_string(r.loss) + " a loss";
  if (r.overtime) note += ", " + std::to_string(r.overtime_loss) + " an overtime loss";
  // Three cases: the rule of the time names its source, no choice at all is called the program's
  // own rule, and a fixed rule that was given shows just its figures.
  if (options.points && options.points->era) {
    note += " (by the rule of the time: " + EraSource(table.name, year, sport) + ")";
  } else if (!options.points) {
    note += " (the program's own rule)";
  }
  note += "; positions by points, goal difference, goals";
  if (options.venue == Venue::kHome) note += "; home matches only";
  if (options.venue == Venue::kAway) note += "; away matches only";
  if (options.round > 0) note += "; after round " + std::to_string(options.round);
  if (options.date) note += "; the matches played by " + IsoDateText(*options.date);
  return note;
}

// The columns of a league table; `overtime`: with the overtime losses, which CSV always has
// (one table of every league).
Table StandingsTable(bool overtime) {
  // The order here is the order of the cells in RunTable's writer.Add call, 20 of each; a column
  // added, dropped or moved needs the same change there.
  std::vector<Column> columns = {DataColumn("year"),
                                 DataColumn("season"),
                                 DataColumn("league_letter"),
                                 DataColumn("league"),
                                 AllColumn("position", "Pos", true),
                                 AllColumn("team", "Team"),
                                 DataColumn("name"),
                                 DataColumn("letter"),
                                 AllColumn("played", "P", true),
                                 AllColumn("won", "W", true),
                                 AllColumn("drawn", "D", true),
                                 AllColumn("lost", "L", true)};
  Column overtime_lost = AllColumn("overtime_lost", "OTL", true);
  // The column stays in the layout even when it is not shown in text, so the cells keep their
  // places whether or not the league counts overtime losses.
  if (!overtime) overtime_lost.shown = kInCsv;
  columns.push_back(std::move(overtime_lost));
  // Taken by value because the elements of an initializer list are const; the copy can then be
  // moved into the vector.
  for (Column column :
       {TextColumn("GF:GA", true), DataColumn("goals_for"), DataColumn("goals_against"),
        TextColumn("GD", true), DataColumn("goal_difference"), AllColumn("points", "Pts", true),
        DataColumn("points_rule")}) {
    columns.push_back(std::move(column));
  }
  // A league's JSON rows leave out what its object says once.
  std::vector<std::string> json_order = {"position", "team", "name",  "letter",
                                         "played",   "won",  "drawn", "lost"};
  if (overtime) json_order.push_back("overtime_lost");
  json_order.insert(json_order.end(), {"goals_for", "goals_against", "goal_difference", "points"});
  return {"teams", std::move(columns), std::move(json_order)};
}

}  // namespace

int RunTable(const TableCommandOptions& options, std::ostream& out, std::ostream& err) {
  ClubRegister clubs;
  if (!LoadClubs("table", options.clubs_file, clubs)) return 1;
  SeasonLoader loader;
  const Season* store = LoadChosenSeason(loader, options.year, "leaguestats table");
  if (store == nullptr) return 1;
  const int year = Year::Of(store->CurrentYear.view()).value();
  // Without --points this is a default PointsRule; RuleForSeason settles the rule for each league
  // below.
  const PointsRule given = options.points.value_or(PointsRule{});
  // By a day: the matches its archive dates on or before it; a match of no known day is left
  // out, as matches --to does.
  MatchArchive archive;
  if (options.date) {
    std::vector<std::string> notes;
    // Tells a season with no archive, which is an error, from one whose archive dates no match by
    // that day, which goes on to a table of no counted matches.
    bool present = false;
    archive = ArchiveBeside(".", year, SeasonMatchRows(*store), notes, &present);
    for (const std::string& note : notes) err << "leaguestats table: " << Printable(note) << "\n";
    if (!present) {
      err << "leaguestats table: --date needs the season's match archive (Year"
          << Year::Of(store->CurrentYear.view()).Text()
          << ".matches.csv beside it, written by import); without it, try --round N\n";
      return 1;
    }
  }
  std::vector<LeagueTable> tables;
  // Leagues and teams count from 1. The second bound keeps the index within the store's limit
  // should the count be larger.
  for (int l = 1; l <= store->LeagueCount && l <= kMaxLeagues; ++l) {
    // Slot 0 of a league's names holds the league's own name; its teams begin at slot 1.
    const std::string name(store->Names[l][0].view());
    if (!LeagueChosen(options.league, l, name)) continue;
    // The reference holds for this pass only: the next emplace_back may move the tables.
    LeagueTable& table = tables.emplace_back();
    table.league = l;
    table.name = name;
    table.rule = RuleForSeason(given, name, year, store->Sport);
    if (options.date) {
      std::vector<MatchRow> rows;
      for (const MatchRow& row : LeagueMatchRows(*store, l)) {
        // The range is open at the start and ends with the chosen day, so a match played on that
        // day counts.
        if (InDateRange(archive.Find(row.league, row.order), {std::nullopt, options.date})) {
          rows.push_back(row);
        }
      }
      // Begins with one empty name so that a team's number is its index, as in the store.
      std::vector<std::string> stored(1);
      for (int t = 1; t <= store->TeamCount[l] && t <= kMaxTeams; ++t) {
        stored.emplace_back(store->Names[l][t].view());
      }
      // The last value is the round limit, and 0 means none; --date and --round exclude each
      // other, so no limit is lost here.
      table.rows = StandingsOfRows(rows, stored, {table.rule, options.venue, 0});
    } else {
      table.rows = ComputeStandings(*store, l, {table.rule, options.venue, options.round});
    }
    std::vector<ClubName> names;
    for (int t = 1; t <= store->TeamCount[l] && t <= kMaxTeams; ++t) {
      names.push_back(ClubNameOf(store->Names[l][t].view()));
    }
    const std::vector<int> found = ClubsOfLeague(clubs, names);
    // The blank entry shifts the list by one: names[0] is team 1 and lands in teams[1].
    table.teams.emplace_back();
    for (std::size_t t = 0; t < names.size(); ++t) {
      // A negative index means that the register has no club for the team, and the season's full
      // name is used.
      table.teams.push_back(found[t] >= 0 ? std::string(clubs.name(found[t]))
                                          : GlyphsAsUtf8(names[t].entry));
    }
  }
  if (tables.empty()) {
    err << "leaguestats table: no league of " << Year::Of(store->CurrentYear.view()).FileName()
        << " is named '" << Printable(options.league)
        << "'; give its key letter (a, b, ...) or a part of its name\n";
    return 1;
  }
  // The name as the season has it, for the "name" column; the "team" column takes the register's
  // name where there is one, so data output can carry both.
  const auto team_name = [&](int league, int team) {
    return GlyphsAsUtf8(ClubNameOf(store->Names[league][team].view()).entry);
  };
  const std::string label = Year::Of(store->CurrentYear.view()).Label();
  OutputWriter writer(out, ParseOutputFormat(options.format), options.bom);
  writer.Field("format", "leaguestats-table");
  writer.Field("version", 1);
  writer.Field("year", year);
  writer.Field("season", label);
  writer.Field("points_rule", PointsRuleJson(options.points));
  writer.Field("venue", options.venue == Venue::kHome   ? "home"
                        : options.venue == Venue::kAway ? "away"
                                                        : "all");
  // A null says that no round limit was set; 0 is just the option's inner mark for that.
  writer.Field("rounds", options.round > 0 ? Json(options.round) : Json(nullptr));
  // Text has a table a league, with its title and note; CSV one table of every league; JSON
  // leagues that hold their rows.
  writer.BeginList("leagues");
  for (const LeagueTable& table : tables) {
    // League 1 is 'a', league 2 is 'b', the key letters that the error message above offers for
    // --league.
    const std::string letter(1, static_cast<char>('a' + table.league - 1));
    const std::string note = NoteOf(options, table, year, store->Sport);
    writer.BeginItem();
    writer.Field("letter", letter);
    writer.Field("name", GlyphsAsUtf8(table.name));
    writer.Field("points_rule", PointsRuleText(table.rule));
    writer.Field("note", note);
    // A blank line between tables; comparing addresses finds the first one, which gets none before
    // it.
    if (&table != &tables.front()) writer.Line();
    writer.Line(GlyphsAsUtf8(table.name) + ", " + label);
    writer.Line();
    // Made anew for each league, since one may count overtime losses while another does not.
    const Table layout = StandingsTable(table.rule.overtime);
    writer.Begin(layout);
    for (const StandingRow& row : table.rows) {
      // Team numbers start at 1. table.teams has a blank at 0 and takes the number as it is, while
      // the string of team letters starts at 0 and takes t - 1: team 3 is teams[3] and letter 2.
      const std::size_t t = static_cast<std::size_t>(row.team);
      // Widened before subtracting, so the result is a long. It goes out twice, as signed text and
      // as a number: 15:12 gives "+3" and 3, 12:15 gives "-3" and -3, and a level 12:12 gives "0"
      // without a sign. Overtime losses are an empty cell, not 0, where the league's rule has
      // none.
      const long difference = long{row.goals_for} - row.goals_against;
      writer.Add({year,
                  label,
                  letter,
                  GlyphsAsUtf8(table.name),
                  row.position,
                  table.teams[t],
                  team_name(table.league, row.team),
                  GlyphsAsUtf8(std::string(1, store->TeamLetters[table.league][t - 1])),
                  row.played,
                  row.won,
                  row.drawn,
                  row.lost,
                  table.rule.overtime ? Cell(row.overtime_lost) : Cell(),
                  std::to_string(row.goals_for) + ":" + std::to_string(row.goals_against),
                  row.goals_for,
                  row.goals_against,
                  difference > 0 ? "+" + std::to_string(difference) : std::to_string(difference),
                  difference,
                  row.points,
                  PointsRuleText(table.rule)});
    }
    writer.End();
    writer.Line();
    writer.Line(note);
    writer.EndItem();
  }
  writer.EndList();
  // Output that could not be finished makes the status 1 even though the tables were worked out.
  if (!writer.Finish(err, "leaguestats table")) return 1;
  return 0;
}

void AddTableCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<TableCommandOptions>();
  // The two flags become one venue in the callback, since their values are known only after
  // parsing.
  auto home = std::make_shared<bool>(false);
  auto away = std::make_shared<bool>(false);
  CLI::App* command = AddCommand(
      app, run, "table",
      [options, home, away] {
        options->venue = *home ? Venue::kHome : *away ? Venue::kAway : Venue::kAll;
        return RunTable(*options, std::cout, std::cerr);
      },
      kTableDetails);
  BindOption(*command, "--year", options->year);
  BindOption(*command, "--league", options->league);
  CLI::Option* home_flag = BindOption(*command, "--home", *home);
  // Both flags together are refused, so the order in which the callback tests them does not
  // matter.
  BindOption(*command, "--away", *away)->excludes(home_flag);
  // At least 1, because RunTable reads 0 as no limit. The empty description keeps the range out of
  // the help text.
  CLI::Option* round =
      BindOption(*command, "--round", options->round)->check(CLI::Range(1, 99).description(""));
  // A table is cut by day or by round, not both; RunTable relies on this when it passes no round
  // limit for a date.
  AddDateOption(*command, "--date", options->date)->excludes(round);
  AddPointsOption(*command, options->points);
  BindOption(*command, "--format", options->format);
  AddBomOption(*command, options->bom);
  AddClubsOption(*command, options->clubs_file);
}
