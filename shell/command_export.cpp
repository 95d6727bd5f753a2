#include "shell/command_export.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "console/screen_text.h"
#include "screens/info_report.h"
#include "season/team_short_name.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/match_archive_files.h"
#include "shell/option_table.h"
#include "shell/output_writer.h"
#include "stats/form_series.h"
#include "stats/league_order.h"
#include "stats/match_rows.h"
#include "stats/ranking_keys.h"
#include "stats/season_history.h"
#include "stats/season_load.h"
#include "stats/standings.h"

namespace {

using Json = nlohmann::ordered_json;

// Rank 1.. of every team in the overall ranking, 0 for a team it does not list. The ranking
// lists teams only when it exists at all (kMinRankedTeams or more), as in the report.
std::array<std::array<int, kMaxTeams + 1>, kMaxLeagues + 1> Ranks(const Season& store) {
  // Indexed by league and team number, both counted from 1; the braces zero every cell, and 0 is
  // what marks a team as unranked.
  std::array<std::array<int, kMaxTeams + 1>, kMaxLeagues + 1> ranks{};
  const auto ranking = std::make_unique<Ranking>(RankTeams(store));
  // Too short a ranking leaves the whole table at 0, so every team exports an empty rank and
  // percentage.
  if (ranking->count < kMinRankedTeams) return ranks;
  for (int k = 1; k <= ranking->count; ++k) {
    // Each ranking entry is a key that holds league and team number; its place k in the list is
    // the rank.
    ranks[KeyLeague(ranking->at(k))][KeyTeam(ranking->at(k))] = k;
  }
  return ranks;
}

// One team as the program counts it: names as the screen's glyphs, form as W, D and L.
struct TeamRecord {
  char letter;
  std::string name, short_name, club;  // club: empty when the register claims none
  const TeamStats* stats;
  std::string form;
  int rank;  // 0: not ranked
  std::string percentage;
  int position = 0;  // in its league: the table's order, or by the points rule
  // By the rule, home, away and total: only where a rule is given.
  std::array<StandingRow, 3> by_rule{};
};

struct LeagueRecord {
  char letter;
  std::string name;
  std::vector<TeamRecord> teams;
  PointsRule rule;  // resolved for this league and season, when one is given
};

int YearOf(const Season& store) {
  return Year::Of(store.CurrentYear.view()).value();
}

std::vector<LeagueRecord> Records(const Season& store, const ClubRegister* clubs,
                                  const std::optional<PointsRule>& rule) {
  const auto ranks = Ranks(store);
  std::vector<LeagueRecord> leagues;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    LeagueRecord league{
        static_cast<char>('a' + l - 1), GlyphsAsUtf8(store.Names[l][0].view()), {}, {}};
    const auto series = std::make_unique<LeagueFormSeries>(BuildLeagueFormSeries(store, l));
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      const TeamStats& stats = store.Stats[l][t];
      TeamRecord team{store.TeamLetters[l][static_cast<std::size_t>(t - 1)],
                      GlyphsAsUtf8(ClubNameOf(store.Names[l][t].view()).entry),
                      GlyphsAsUtf8(TeamShortName(store, l, t)),
                      {},
                      &stats,
                      {},
                      ranks[l][t],
                      {}};
      for (char outcome : (*series)[static_cast<std::size_t>(t)].view()) {
        team.form += outcome == '2' ? 'W' : outcome == '1' ? 'D' : 'L';
      }
      if (team.rank != 0) {
        team.percentage = FormatPointsPercentage(stats.Total.Points, stats.Total.Played);
      }
      league.teams.push_back(std::move(team));
    }
    if (rule) {
      league.rule = RuleForSeason(*rule, store.Names[l][0].view(), YearOf(store), store.Sport);
      // The league's rows and names once for its three tables.
      const std::vector<MatchRow> rows = LeagueMatchRows(store, l);
      const std::vector<std::string> names = LeagueTeamNames(store, l);
      for (const Venue venue : {Venue::kHome, Venue::kAway, Venue::kAll}) {
        for (const StandingRow& row : StandingsOfRows(rows, names, {league.rule, venue, 0})) {
          TeamRecord& team = league.teams[static_cast<std::size_t>(row.team - 1)];
          team.by_rule[static_cast<std::size_t>(venue == Venue::kHome   ? 0
                                                : venue == Venue::kAway ? 1
                                                                        : 2)] = row;
          if (venue == Venue::kAll) team.position = row.position;
        }
      }
    } else {
      const std::vector<int> order = LeagueTableOrder(store, l);
      for (std::size_t i = 0; i < order.size(); ++i) {
        league.teams[static_cast<std::size_t>(order[i] - 1)].position = static_cast<int>(i + 1);
      }
    }
    if (clubs != nullptr) {
      std::vector<ClubName> names;
      for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
        names.push_back(ClubNameOf(store.Names[l][t].view()));
      }
      const std::vector<int> found = ClubsOfLeague(*clubs, names);
      for (std::size_t t = 0; t < found.size(); ++t) {
        if (found[t] >= 0) league.teams[t].club = clubs->name(found[t]);
      }
    }
    leagues.push_back(std::move(league));
  }
  return leagues;
}

int GoalDifference(const GroupStats& g) {
  return int{g.GoalsFor} - int{g.GoalsAgainst};
}

// Any sport code other than 'H' counts as football.
std::string_view SportName(const Season& store) {
  return store.Sport == 'H' ? "hockey" : "football";
}

// A team's row. CSV has the league on every row (one table of every league) and the overtime
// losses at its end where any league's rule has them; JSON nests the records of home, away
// and total, with the overtime losses in them where this league's rule has them.
Table ExportTable(bool settled, bool any_settled) {
  std::vector<Column> columns = {
      CsvColumn("year"),        CsvColumn("season"), CsvColumn("league_letter"),
      CsvColumn("league_name"), CsvColumn("sport"),  CsvColumn("team_letter"),
      JsonColumn("letter"),     DataColumn("name"),  DataColumn("short_name")};
  for (const char* group : {"home", "away", "total"}) {
    for (const char* field : {"played", "won", "drawn", "lost", "overtime_lost", "goals_for",
                              "goals_against", "points"}) {
      Column column = DataColumn(field, group);
      if (std::string_view(field) == "overtime_lost") column.shown = settled ? kInJson : 0;
      columns.push_back(std::move(column));
    }
  }
  for (const char* field : {"form", "rank", "percentage", "club", "position", "goal_difference"}) {
    columns.push_back(DataColumn(field));
  }
  for (const char* group : {"home", "away", "total"}) {
    Column column = DataColumn("overtime_lost", group);
    column.shown = any_settled ? kInCsv : 0;
    columns.push_back(std::move(column));
  }
  return {"teams",
          std::move(columns),
          {"letter", "name", "short_name", "club", "position", "goal_difference", "home", "away",
           "total", "form", "rank", "percentage"}};
}

// `matches` (may be null): the season's match archive, whose rows follow the leagues.
// The match archive's rows, keyed as `matches` keys them: in JSON a list "matches", in CSV a
// block of its own after an empty line.
void WriteArchiveMatches(const MatchArchive& matches, OutputWriter& out) {
  Table table{"matches",
              {DataColumn("league_letter"), DataColumn("order"), DataColumn("home_letter"),
               DataColumn("away_letter"), DataColumn("home_goals"), DataColumn("away_goals")},
              {}};
  AddArchiveColumns(table, matches.odds_columns);
  const std::vector<std::optional<std::size_t>> columns =
      OddsColumnsIn(matches, matches.odds_columns);
  out.Begin(table);
  for (const ArchiveRow& a : matches.rows) {
    Row row{std::string(1, static_cast<char>('a' + a.league - 1)),
            a.order,
            std::string(1, static_cast<char>('a' + a.home - 1)),
            std::string(1, static_cast<char>('a' + a.away - 1)),
            a.home_goals,
            a.away_goals};
    AddArchiveCells(row, matches, &a, columns);
    out.Add(row);
  }
  out.End();
}

void WriteExport(const Season& store, const ClubRegister* clubs,
                 const std::optional<PointsRule>& rule, OutputWriter& out,
                 const MatchArchive* matches = nullptr) {
  const std::vector<LeagueRecord> records = Records(store, clubs, rule);
  const bool any_settled = std::any_of(records.begin(), records.end(), [&](const LeagueRecord& l) {
    return rule && l.rule.overtime;
  });
  const Year year = Year::Of(store.CurrentYear.view());
  out.Field("format", "leaguestats-export");
  out.Field("version", 1);
  out.Field("year", year.value());
  out.Field("season", year.Label());
  out.Field("points_rule", PointsRuleJson(rule));
  // CSV has its header even for a season of no league: the rows of every league go on it.
  Table header = ExportTable(false, any_settled);
  header.shown = kInCsv;
  out.Begin(header);
  out.End();
  out.BeginList("leagues");
  for (const LeagueRecord& league : records) {
    // A rule that settles games after regulation counts them as wins and overtime losses.
    const bool settled = rule && league.rule.overtime;
    out.BeginItem();
    out.Field("letter", std::string(1, league.letter));
    out.Field("name", league.name);
    out.Field("sport", SportName(store));
    if (rule && rule->era) out.Field("points_rule", PointsRuleText(league.rule));
    const Table table = ExportTable(settled, any_settled);
    out.Begin(table);
    for (const TeamRecord& team : league.teams) {
      const std::string letter = GlyphsAsUtf8(std::string(1, team.letter));
      Row row = {year.Text(),
                 year.Label(),
                 std::string(1, league.letter),
                 league.name,
                 std::string(SportName(store)),
                 letter,
                 letter,
                 team.name,
                 team.short_name};
      row.reserve(row.size() + 3 * 8 + 6 + team.by_rule.size());  // what follows
      const GroupStats* groups[] = {&team.stats->Home, &team.stats->Away, &team.stats->Total};
      for (std::size_t k = 0; k < 3; ++k) {
        const GroupStats& g = *groups[k];
        const StandingRow& r = team.by_rule[k];
        row.insert(row.end(),
                   {g.Played, settled ? r.won : int{g.Won}, settled ? r.drawn : int{g.Drawn},
                    settled ? r.lost : int{g.Lost}, r.overtime_lost, g.GoalsFor, g.GoalsAgainst,
                    rule ? r.points : long{g.Points}});
      }
      row.insert(row.end(), {team.form, team.rank != 0 ? Cell(team.rank) : Cell(),
                             team.rank != 0 ? Cell(Decimal{team.percentage}) : Cell(),
                             team.club.empty() ? Cell() : Cell(team.club), team.position,
                             GoalDifference(team.stats->Total)});
      for (const StandingRow& r : team.by_rule) row.push_back(r.overtime_lost);
      out.Add(row);
    }
    out.End();
    out.EndItem();
  }
  out.EndList();
  if (matches != nullptr) WriteArchiveMatches(*matches, out);
}

std::string ExportAs(OutputFormat format, const Season& store, const ClubRegister* clubs,
                     const std::optional<PointsRule>& rule, bool bom,
                     const MatchArchive* matches = nullptr) {
  std::ostringstream text;
  OutputWriter out(text, format, bom);
  WriteExport(store, clubs, rule, out, matches);
  out.Finish();
  return text.str();
}

int RunExport(const std::string& year, const std::string& format, const std::string& clubs_file,
              const std::optional<PointsRule>& rule, bool bom) {
  ClubRegister clubs;
  if (!LoadClubs("export", clubs_file, clubs)) return 1;
  SeasonLoader loader;
  const Season* store = LoadChosenSeason(loader, year, "leaguestats export");
  if (store == nullptr) return 1;
  // The season's match archive, where it has one, follows its records.
  std::vector<std::string> notes;
  bool present = false;
  const int season_year = YearOf(*store);
  const MatchArchive matches =
      ArchiveBeside(".", season_year, SeasonMatchRows(*store), notes, &present);
  for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
  const std::string out =
      ExportAs(ParseOutputFormat(format), *store, &clubs, rule, bom, present ? &matches : nullptr);
  return WriteStandardOutput("leaguestats export", out) ? 0 : 1;
}

}  // namespace

std::string ExportJson(const Season& store, const ClubRegister* clubs,
                       const std::optional<PointsRule>& rule) {
  return ExportAs(OutputFormat::kJson, store, clubs, rule, false);
}

std::string ExportCsv(const Season& store, const ClubRegister* clubs,
                      const std::optional<PointsRule>& rule) {
  return ExportAs(OutputFormat::kCsv, store, clubs, rule, false);
}

void AddExportCommand(CLI::App& app, CommandRunner& run) {
  auto year = std::make_shared<std::string>();
  auto format = std::make_shared<std::string>("json");
  auto clubs_file = std::make_shared<std::string>();
  auto rule = std::make_shared<std::optional<PointsRule>>();
  auto bom = std::make_shared<bool>(false);
  CLI::App* command = AddCommand(app, run, "export", [year, format, clubs_file, rule, bom] {
    return RunExport(*year, *format, *clubs_file, *rule, *bom);
  });
  BindOption(*command, "--year", *year);
  BindOption(*command, "--format", *format);
  AddClubsOption(*command, *clubs_file);
  AddPointsOption(*command, *rule);
  AddBomOption(*command, *bom);
}
