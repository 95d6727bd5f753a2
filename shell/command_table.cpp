#include "shell/command_table.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "screens/league_overview.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/command_matches.h"
#include "shell/csv_field.h"
#include "shell/season_command.h"
#include "stats/points_era.h"
#include "stats/season_history.h"
#include "stats/season_load.h"
#include "text/cp437.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTableDetails =
    "Each league of the season, or the one of --league, ordered by points, then goal\n"
    "difference, then goals scored, then name. The rule is the one of --points, else of\n"
    "the config (~/.config/leaguestats/config: points = era), else the program's own\n"
    "(2 a win, 1 a draw); era takes each league's rule of its season, and where that rule\n"
    "settles games after regulation (the NHL's), they count as wins and overtime losses\n"
    "(OTL). --round N counts the league's first N rounds (a round is a run of result lines\n"
    "with one prefix).";

std::string Signed(long value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

struct LeagueTable {
  int league = 0;
  std::string name;  // code page 437
  PointsRule rule;
  std::vector<StandingRow> rows;
  std::vector<std::string> teams;  // UTF-8, by team number from 1 (index 0 unused): the club's
                                   // name in the register, else the season's full name
};

std::string NoteOf(const TableCommandOptions& options, const LeagueTable& table, int year,
                   char sport) {
  const PointsRule& r = table.rule;
  std::string note = std::to_string(r.win) + " points a win, " + std::to_string(r.draw) +
                     " a draw, " + std::to_string(r.loss) + " a loss";
  if (r.overtime) note += ", " + std::to_string(r.overtime_loss) + " an overtime loss";
  if (options.points && options.points->era) {
    note += " (by the rule of the time: " + EraSource(table.name, year, sport) + ")";
  } else if (!options.points) {
    note += " (the program's own rule)";
  }
  note += "; positions by points, goal difference, goals";
  if (options.venue == Venue::kHome) note += "; home matches only";
  if (options.venue == Venue::kAway) note += "; away matches only";
  if (options.round > 0) note += "; after round " + std::to_string(options.round);
  return note;
}

}  // namespace

int RunTable(const TableCommandOptions& options, std::ostream& out, std::ostream& err) {
  ClubRegister clubs;
  if (!LoadClubs("table", options.clubs_file, clubs)) return 1;
  std::unique_ptr<Season> store = FindSeason(options.year);
  if (!store) return 1;
  if (const auto problem = LoadSeason(*store)) {
    ReportRefusedSeason(*problem);
    return 1;
  }
  const int year = std::stoi(std::string(store->CurrentYear.view()));
  const PointsRule given = options.points.value_or(PointsRule{});
  std::vector<LeagueTable> tables;
  for (int l = 1; l <= store->LeagueCount && l <= kMaxLeagues; ++l) {
    const std::string name(store->Names[l][0].view());
    if (!LeagueChosen(options.league, l, name)) continue;
    LeagueTable& table = tables.emplace_back();
    table.league = l;
    table.name = name;
    table.rule = RuleForSeason(given, name, year, store->Sport);
    table.rows = ComputeStandings(*store, l, {table.rule, options.venue, options.round});
    std::vector<ClubName> names;
    for (int t = 1; t <= store->TeamCount[l] && t <= kMaxTeams; ++t) {
      names.push_back(ClubNameOf(store->Names[l][t].view()));
    }
    const std::vector<int> found = ClubsOfLeague(clubs, names);
    table.teams.emplace_back();
    for (std::size_t t = 0; t < names.size(); ++t) {
      table.teams.push_back(found[t] >= 0 ? clubs.clubs()[static_cast<std::size_t>(found[t])].name
                                          : GlyphsAsUtf8(names[t].entry));
    }
  }
  if (tables.empty()) {
    err << "leaguestats table: no league of " << SeasonFileName(store->CurrentYear.view())
        << " is named '" << Printable(options.league)
        << "'; give its key letter (a, b, ...) or a part of its name\n";
    return 1;
  }
  const auto team_name = [&](int league, int team) {
    return GlyphsAsUtf8(ClubNameOf(store->Names[league][team].view()).entry);
  };
  const std::string label = SeasonLabel(store->CurrentYear.view());
  if (options.format == "json") {
    Json leagues = Json::array();
    for (const LeagueTable& table : tables) {
      Json teams = Json::array();
      for (const StandingRow& row : table.rows) {
        Json item = {
            {"position", row.position},
            {"team", table.teams[static_cast<std::size_t>(row.team)]},
            {"name", team_name(table.league, row.team)},
            {"letter",
             GlyphsAsUtf8(std::string(
                 1, store->TeamLetters[table.league][static_cast<std::size_t>(row.team - 1)]))},
            {"played", row.played},
            {"won", row.won},
            {"drawn", row.drawn},
            {"lost", row.lost}};
        if (table.rule.overtime) item["overtime_lost"] = row.overtime_lost;
        item["goals_for"] = row.goals_for;
        item["goals_against"] = row.goals_against;
        item["goal_difference"] = row.goals_for - row.goals_against;
        item["points"] = row.points;
        teams.push_back(std::move(item));
      }
      leagues.push_back({{"letter", std::string(1, static_cast<char>('a' + table.league - 1))},
                         {"name", GlyphsAsUtf8(table.name)},
                         {"points_rule", PointsRuleText(table.rule)},
                         {"note", NoteOf(options, table, year, store->Sport)},
                         {"teams", std::move(teams)}});
    }
    const Json document = {{"format", "leaguestats-table"},
                           {"version", 1},
                           {"year", year},
                           {"season", label},
                           {"points_rule", PointsRuleJson(options.points)},
                           {"venue", options.venue == Venue::kHome   ? "home"
                                     : options.venue == Venue::kAway ? "away"
                                                                     : "all"},
                           {"rounds", options.round > 0 ? Json(options.round) : Json(nullptr)},
                           {"leagues", std::move(leagues)}};
    out << document.dump(2) << "\n";
  } else if (options.format == "csv") {
    if (options.bom) out << kUtf8Bom;
    out << "year,season,league_letter,league,position,team,name,letter,played,won,drawn,lost,"
           "overtime_lost,goals_for,goals_against,goal_difference,points,points_rule\r\n";
    for (const LeagueTable& table : tables) {
      for (const StandingRow& row : table.rows) {
        out << year << ',' << label << ',' << static_cast<char>('a' + table.league - 1) << ','
            << CsvField(GlyphsAsUtf8(table.name)) << ',' << row.position << ','
            << CsvField(table.teams[static_cast<std::size_t>(row.team)]) << ','
            << CsvField(team_name(table.league, row.team)) << ','
            << CsvField(GlyphsAsUtf8(std::string(
                   1, store->TeamLetters[table.league][static_cast<std::size_t>(row.team - 1)])))
            << ',' << row.played << ',' << row.won << ',' << row.drawn << ',' << row.lost << ','
            << (table.rule.overtime ? std::to_string(row.overtime_lost) : "") << ','
            << row.goals_for << ',' << row.goals_against << ',' << row.goals_for - row.goals_against
            << ',' << row.points << ',' << PointsRuleText(table.rule) << "\r\n";
      }
    }
  } else {
    bool first = true;
    for (const LeagueTable& table : tables) {
      if (!first) out << "\n";
      first = false;
      out << GlyphsAsUtf8(table.name) << ", " << label << "\n\n";
      // Widths by characters, not bytes: names are UTF-8.
      const auto chars = [](const std::string& text) {
        return static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
      };
      std::size_t name_width = 4;
      for (const std::string& name : table.teams) name_width = std::max(name_width, chars(name));
      std::size_t goals_width = 5;
      for (const StandingRow& row : table.rows) {
        goals_width = std::max(
            goals_width,
            (std::to_string(row.goals_for) + ":" + std::to_string(row.goals_against)).size());
      }
      const auto line = [&](const std::string& pos, const std::string& team, std::size_t team_chars,
                            const std::vector<std::string>& counts, const std::string& goals,
                            const std::string& gd, const std::string& pts) {
        std::string text = Padded(pos, 3, true) + "  " + team;
        text += std::string(name_width - std::min(name_width, team_chars), ' ');
        for (const std::string& count : counts) text += Padded(count, 4, true);
        text +=
            "  " + Padded(goals, goals_width, true) + Padded(gd, 5, true) + Padded(pts, 5, true);
        out << text << "\n";
      };
      std::vector<std::string> heads = {"P", "W", "D", "L"};
      if (table.rule.overtime) heads.push_back("OTL");
      line("Pos", "Team", 4, heads, "GF:GA", "GD", "Pts");
      for (const StandingRow& row : table.rows) {
        const std::string& name = table.teams[static_cast<std::size_t>(row.team)];
        std::vector<std::string> counts = {std::to_string(row.played), std::to_string(row.won),
                                           std::to_string(row.drawn), std::to_string(row.lost)};
        if (table.rule.overtime) counts.push_back(std::to_string(row.overtime_lost));
        line(std::to_string(row.position), name, chars(name), counts,
             std::to_string(row.goals_for) + ":" + std::to_string(row.goals_against),
             Signed(long{row.goals_for} - row.goals_against), std::to_string(row.points));
      }
      out << "\n" << NoteOf(options, table, year, store->Sport) << "\n";
    }
  }
  out.flush();
  if (!out) {
    err << "leaguestats table: cannot write the output\n";
    return 1;
  }
  return 0;
}

void AddTableCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<TableCommandOptions>();
  CLI::App* command = app.add_subcommand("table", "League tables with headers, by a points rule");
  command->footer(kTableDetails);
  AddYearOption(*command, options->year);
  command->add_option("--league", options->league, "Only the league of this key letter or name")
      ->option_text("L");
  auto home = std::make_shared<bool>(false);
  auto away = std::make_shared<bool>(false);
  CLI::Option* home_flag = command->add_flag("--home", *home, "Home matches only");
  command->add_flag("--away", *away, "Away matches only")->excludes(home_flag);
  command->add_option("--round", options->round, "Only the league's first N rounds")
      ->check(CLI::Range(1, 99).description(""))
      ->option_text("N");
  AddPointsOption(*command, options->points);
  command->add_option("--format", options->format, "Output format (default: text)")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->option_text("text|csv|json");
  AddBomOption(*command, options->bom);
  AddClubsOption(*command, options->clubs_file);
  command->callback([options, home, away, &run] {
    options->venue = *home ? Venue::kHome : *away ? Venue::kAway : Venue::kAll;
    run = [options] { return RunTable(*options, std::cout, std::cerr); };
  });
}
