// Arbitrary bytes as a season file, exported as JSON and CSV, and its first screen written as
// text, ANSI and HTML; the same bytes as print's --keys. Aborts when the JSON does not parse
// back or lacks a team, when the CSV has not one row per team, or when the match rows summed
// per team are not its record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "console/off_screen_terminal.h"
#include "console/screen_text.h"
#include "console/text_console.h"
#include "screens/league_overview.h"
#include "screens/ranking.h"
#include "screens/season_title.h"
#include "season/season.h"
#include "shell/command_export.h"
#include "shell/command_print.h"
#include "stats/match_rows.h"
#include "stats/points_rule.h"
#include "stats/ranking_keys.h"
#include "stats/season_load.h"
#include "stats/standings.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads the export as any JSON reader does, without building the document: counts the teams
// (objects with a "goal_difference") and fails on anything that is no JSON.
struct TeamCounter : nlohmann::json_sax<nlohmann::json> {
  int teams = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t& key) override {
    teams += key == "goal_difference";
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto keys = ParseKeys(bytes, error)) {
    for (int key : *keys)
      Check((key >= 0x20 && key <= 0x7E) || key == 27 || key == 13 || key > 255);
  } else {
    Check(!error.empty());
  }

  // One store for every input, as the program reloads its one store when the season changes.
  static SeasonLoader loader;
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  const SeasonOrProblem store = loader.LoadBytes("2005", bytes);
  if (!store) return 0;
  // The first screen as the season cycle draws it, without its report.
  DrawSeasonTitle(*store, console);
  DrawLeagueOverview(*store, console);
  DrawRankingList(*store, console, RankTeams(*store));

  int teams = 0;
  for (int l = 1; l <= store->LeagueCount; ++l) teams += store->TeamCount[l];
  TeamCounter exported;
  Check(nlohmann::json::sax_parse(ExportJson(*store), &exported));
  Check(exported.teams == teams);
  const std::string csv = ExportCsv(*store);
  int rows = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  Check(rows == teams + 1);

  // Every counted match is one row, and the rows are the records (which wrap at 256).
  for (int l = 1; l <= store->LeagueCount && l <= kMaxLeagues; ++l) {
    std::array<unsigned, kMaxTeams + 1> played{}, goals_for{};
    int order = 0;
    for (const MatchRow& row : LeagueMatchRows(*store, l)) {
      Check(row.league == l && row.order == ++order && row.round.size() <= 2);
      Check(row.home <= store->TeamCount[l] && row.away <= store->TeamCount[l]);
      ++played[row.home];
      ++played[row.away];
      goals_for[row.home] += static_cast<unsigned>(row.home_goals);
      goals_for[row.away] += static_cast<unsigned>(row.away_goals);
    }
    for (int t = 1; t <= store->TeamCount[l] && t <= kMaxTeams; ++t) {
      Check(static_cast<std::uint8_t>(played[t]) == store->Stats[l][t].Total.Played);
      Check(static_cast<std::uint8_t>(goals_for[t]) == store->Stats[l][t].Total.GoalsFor);
    }
    // The league table by the records' rule counts what the records count; one that settles
    // games after regulation only moves draws into wins and overtime losses.
    const std::vector<StandingRow> plain =
        ComputeStandings(*store, l, {PointsRule{}, Venue::kAll, 0});
    const std::vector<StandingRow> settled =
        ComputeStandings(*store, l, {PointsRule{2, 1, 0, false, true, 1}, Venue::kAll, 0});
    Check(plain.size() == settled.size());
    std::vector<bool> placed(plain.size() + 1, false);
    for (const StandingRow& row : plain) {
      const GroupStats& g = store->Stats[l][row.team].Total;
      Check(static_cast<std::uint8_t>(row.played) == g.Played);
      Check(static_cast<std::uint8_t>(row.won) == g.Won);
      Check(static_cast<std::uint8_t>(row.drawn) == g.Drawn);
      Check(row.overtime_lost == 0);
      Check(row.position >= 1 && static_cast<std::size_t>(row.position) <= plain.size());
      Check(!placed[static_cast<std::size_t>(row.position)]);
      placed[static_cast<std::size_t>(row.position)] = true;
    }
    for (const StandingRow& row : settled) {
      Check(row.won + row.drawn + row.lost + row.overtime_lost == row.played);
    }
    const std::vector<int> positions = RulePositions(*store, l, PointsRule{3, 1, 0});
    std::vector<bool> seen(positions.size(), false);
    for (std::size_t t = 1; t < positions.size(); ++t) {
      Check(positions[t] >= 1 && positions[t] < static_cast<int>(positions.size()));
      Check(!seen[static_cast<std::size_t>(positions[t])]);
      seen[static_cast<std::size_t>(positions[t])] = true;
    }
  }
  // Written by the same writer as the document read above: its teams counted by their one key
  // (a name holding the text would have its quotes escaped), not parsed a second time.
  Check(nlohmann::json::accept(ExportJson(*store, nullptr, PointsRule{2, 1, 0, true})));
  const std::string by_rule = ExportJson(*store, nullptr, PointsRule{3, 1, 0});
  int ruled = 0;
  for (std::size_t at = 0; (at = by_rule.find("\"goal_difference\": ", at)) != std::string::npos;
       ++at) {
    ++ruled;
  }
  Check(ruled == teams);

  const std::string text = ScreenAsText(console.Cells());
  Check(std::count(text.begin(), text.end(), '\n') == 25);
  ScreenAsAnsi(console.Cells());
  ScreenAsHtml(console.Cells(), "fuzz");
  return 0;
}
