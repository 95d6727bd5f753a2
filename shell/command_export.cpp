#include "shell/command_export.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "console/screen_text.h"
#include "screens/info_report.h"
#include "season/team_short_name.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/csv_field.h"
#include "shell/option_table.h"
#include "stats/form_series.h"
#include "stats/league_order.h"
#include "stats/ranking_keys.h"
#include "stats/season_history.h"
#include "stats/season_load.h"
#include "stats/standings.h"

namespace {

using Json = nlohmann::ordered_json;

// "2023/24" for 2024, as the first screen labels the season.
std::string SeasonLabel(std::string_view year) {
  return std::to_string(std::stoi(std::string(year)) - 1) + "/" + std::string(year.substr(2));
}

// Rank 1.. of every team in the overall ranking, 0 for a team it does not list. The ranking
// lists teams only when it exists at all (kMinRankedTeams or more), as in the report.
std::array<std::array<int, kMaxTeams + 1>, kMaxLeagues + 1> Ranks(const Season& store) {
  std::array<std::array<int, kMaxTeams + 1>, kMaxLeagues + 1> ranks{};
  const auto ranking = std::make_unique<Ranking>(RankTeams(store));
  if (ranking->count < kMinRankedTeams) return ranks;
  for (int k = 1; k <= ranking->count; ++k) {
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
  return std::stoi(std::string(store.CurrentYear.view()));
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
      for (const Venue venue : {Venue::kHome, Venue::kAway, Venue::kAll}) {
        for (const StandingRow& row : ComputeStandings(store, l, {league.rule, venue, 0})) {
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

std::string_view SportName(const Season& store) {
  return store.Sport == 'H' ? "hockey" : "football";
}

// The records as the program counts them, with the points by the rule when one is given; a
// rule that settles games after regulation counts them as wins and overtime losses.
Json GroupJson(const GroupStats& g, const StandingRow& by_rule,
               const std::optional<PointsRule>& given, const PointsRule& rule) {
  if (!given) {
    return {{"played", g.Played},      {"won", g.Won},
            {"drawn", g.Drawn},        {"lost", g.Lost},
            {"goals_for", g.GoalsFor}, {"goals_against", g.GoalsAgainst},
            {"points", g.Points}};
  }
  if (!rule.overtime) {
    return {{"played", g.Played},      {"won", g.Won},
            {"drawn", g.Drawn},        {"lost", g.Lost},
            {"goals_for", g.GoalsFor}, {"goals_against", g.GoalsAgainst},
            {"points", by_rule.points}};
  }
  return {{"played", g.Played},
          {"won", by_rule.won},
          {"drawn", by_rule.drawn},
          {"lost", by_rule.lost},
          {"overtime_lost", by_rule.overtime_lost},
          {"goals_for", g.GoalsFor},
          {"goals_against", g.GoalsAgainst},
          {"points", by_rule.points}};
}

int RunExport(const std::string& year, const std::string& format, const std::string& clubs_file,
              const std::optional<PointsRule>& rule, bool bom) {
  ClubRegister clubs;
  if (!LoadClubs("export", clubs_file, clubs)) return 1;
  std::unique_ptr<Season> store = FindSeason(year, nullptr, "leaguestats export");
  if (!store) return 1;
  if (const auto problem = LoadSeason(*store)) {
    ReportRefusedSeason(*problem, "leaguestats export");
    return 1;
  }
  const std::string out = format == "csv" ? (bom ? kUtf8Bom : "") + ExportCsv(*store, &clubs, rule)
                                          : ExportJson(*store, &clubs, rule);
  return WriteStandardOutput("leaguestats export", out) ? 0 : 1;
}

}  // namespace

std::string ExportJson(const Season& store, const ClubRegister* clubs,
                       const std::optional<PointsRule>& rule) {
  Json leagues = Json::array();
  for (const LeagueRecord& league : Records(store, clubs, rule)) {
    Json teams = Json::array();
    for (const TeamRecord& team : league.teams) {
      teams.push_back(
          {{"letter", GlyphsAsUtf8(std::string(1, team.letter))},
           {"name", team.name},
           {"short_name", team.short_name},
           {"club", team.club.empty() ? Json(nullptr) : Json(team.club)},
           {"position", team.position},
           {"goal_difference", GoalDifference(team.stats->Total)},
           {"home", GroupJson(team.stats->Home, team.by_rule[0], rule, league.rule)},
           {"away", GroupJson(team.stats->Away, team.by_rule[1], rule, league.rule)},
           {"total", GroupJson(team.stats->Total, team.by_rule[2], rule, league.rule)},
           {"form", team.form},
           {"rank", team.rank != 0 ? Json(team.rank) : Json(nullptr)},
           {"percentage", team.rank != 0 ? Json(std::stod(team.percentage)) : Json(nullptr)}});
    }
    Json item = {{"letter", std::string(1, league.letter)},
                 {"name", league.name},
                 {"sport", SportName(store)}};
    if (rule && rule->era) item["points_rule"] = PointsRuleText(league.rule);
    item["teams"] = std::move(teams);
    leagues.push_back(std::move(item));
  }
  const Json document = {{"format", "leaguestats-export"},
                         {"version", 1},
                         {"year", std::stoi(std::string(store.CurrentYear.view()))},
                         {"season", SeasonLabel(store.CurrentYear.view())},
                         {"points_rule", PointsRuleJson(rule)},
                         {"leagues", std::move(leagues)}};
  // Names come from the file as glyphs, so the text is always valid UTF-8.
  return JsonVisible(document.dump(2)) + "\n";
}

std::string ExportCsv(const Season& store, const ClubRegister* clubs,
                      const std::optional<PointsRule>& rule) {
  std::string out = "year,season,league_letter,league_name,sport,team_letter,name,short_name";
  for (const char* group : {"home", "away", "total"}) {
    for (const char* field :
         {"played", "won", "drawn", "lost", "goals_for", "goals_against", "points"}) {
      out += std::string(",") + group + "_" + field;
    }
  }
  out += ",form,rank,percentage,club,position,goal_difference";
  const std::vector<LeagueRecord> records = Records(store, clubs, rule);
  // Overtime losses where a league's rule settles games after regulation; the records' wins,
  // draws and losses then follow the rule too.
  const bool overtime = std::any_of(records.begin(), records.end(),
                                    [&](const LeagueRecord& l) { return rule && l.rule.overtime; });
  if (overtime) out += ",home_overtime_lost,away_overtime_lost,total_overtime_lost";
  out += "\r\n";
  const std::string year(store.CurrentYear.view());
  for (const LeagueRecord& league : records) {
    for (const TeamRecord& team : league.teams) {
      out += year + ',' + SeasonLabel(year) + ',' + league.letter + ',' + CsvField(league.name) +
             ',' + std::string(SportName(store)) + ',' +
             CsvField(GlyphsAsUtf8(std::string(1, team.letter))) + ',' + CsvField(team.name) + ',' +
             CsvField(team.short_name);
      const GroupStats* groups[] = {&team.stats->Home, &team.stats->Away, &team.stats->Total};
      for (std::size_t k = 0; k < 3; ++k) {
        const GroupStats& g = *groups[k];
        const StandingRow& r = team.by_rule[k];
        const bool settled = rule && league.rule.overtime;
        for (int value :
             {int{g.Played}, settled ? r.won : int{g.Won}, settled ? r.drawn : int{g.Drawn},
              settled ? r.lost : int{g.Lost}, int{g.GoalsFor}, int{g.GoalsAgainst}}) {
          out += ',' + std::to_string(value);
        }
        out += ',' + std::to_string(rule ? r.points : long{g.Points});
      }
      out += ',' + team.form + ',' + (team.rank != 0 ? std::to_string(team.rank) : "") + ',' +
             team.percentage + ',' + CsvField(team.club) + ',' + std::to_string(team.position) +
             ',' + std::to_string(GoalDifference(team.stats->Total));
      if (overtime) {
        for (const StandingRow& r : team.by_rule) out += ',' + std::to_string(r.overtime_lost);
      }
      out += "\r\n";
    }
  }
  return out;
}

void AddExportCommand(CLI::App& app, CommandRunner& run) {
  auto year = std::make_shared<std::string>();
  auto format = std::make_shared<std::string>("json");
  auto clubs_file = std::make_shared<std::string>();
  CLI::App* command = BindCommand(app, "export");
  BindOption(*command, "--year", *year);
  BindOption(*command, "--format", *format);
  AddClubsOption(*command, *clubs_file);
  auto rule = std::make_shared<std::optional<PointsRule>>();
  auto bom = std::make_shared<bool>(false);
  AddPointsOption(*command, *rule);
  AddBomOption(*command, *bom);
  command->callback([year, format, clubs_file, rule, bom, &run] {
    run = [year, format, clubs_file, rule, bom] {
      return RunExport(*year, *format, *clubs_file, *rule, *bom);
    };
  });
}
