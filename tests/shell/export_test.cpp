// The export holds the records the screens show: a team's home and away record on its detail
// page, its played, goals and form blocks in the league table, and its place in the ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "console/program_exit.h"
#include "console/screen_text.h"
#include "shell/command_export.h"
#include "shell/league_stats.h"
#include "support/loaded_season.h"

namespace {

using Json = nlohmann::json;

std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(LS_FIXTURES) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program in `directory` after these keys, as it stands when they run out.
struct Screen {
  OffScreenTerminal terminal;
  TextConsole console{terminal};
  SeasonLoader loader;
  Browsing browsing;

  Screen(const std::string& directory, const std::string& year, std::vector<int> keys) {
    for (int key : keys) terminal.PushKey(key);
    try {
      RunLeagueStats(loader, browsing, console, directory, {year, CycleReport::kSkip, {}, {}});
    } catch (const ProgramExit&) {
    }
  }
  std::string Row(int row, int from = 1, int to = 80) const {
    std::string text;
    for (int c = from; c <= to; ++c) text += static_cast<char>(console.CellChar(c, row));
    return text;
  }
};

char Outcome(std::uint8_t attribute) {
  return attribute == 14 ? 'W' : attribute == 2 ? 'D' : attribute == 4 ? 'L' : '?';
}

void ExpectScreensShow(const std::string& folder, const std::string& year) {
  const std::string directory = std::string(LS_FIXTURES) + "/examples/" + folder;
  LoadedSeason season(ReadFixture("examples/" + folder + "/Year" + year + ".txt"), year);
  const Json document = Json::parse(ExportJson(season.s()));
  EXPECT_EQ(document["format"], "leaguestats-export");
  EXPECT_EQ(document["year"], std::stoi(year));

  const Screen first(directory, year, {});
  int ranked = 0;
  for (const Json& league : document["leagues"]) {
    const char league_key = league["letter"].get<std::string>()[0];
    // Every team's position is its row in the league table, counted from the first.
    std::vector<std::pair<int, int>> rows_and_positions;
    for (const Json& team : league["teams"]) {
      const std::string letter = team["letter"];
      SCOPED_TRACE(folder + " " + year + " league " + league_key + " team " + letter);
      if (team["total"]["played"] == 0) continue;  // no row of figures, no detail page
      if (!team["rank"].is_null() && team["rank"] <= 25) {
        // The ranking beside the overview: played and short name on the team's row.
        ++ranked;
        const int row = team["rank"];
        const std::string shown = GlyphsAsUtf8(first.Row(row, 21, 80));
        EXPECT_EQ(std::stoi(shown.substr(0, 3)), team["total"]["played"]);
        EXPECT_EQ(shown.substr(3, team["short_name"].get<std::string>().size() + 3),
                  team["short_name"].get<std::string>() + " - ");
      }

      const Screen detail(directory, year, {league_key, letter[0]});
      // Home and away records on the detail page.
      for (const char* venue : {"home", "away"}) {
        const std::string label = std::string(venue) == "home" ? "Home" : "Away";
        int found = 0;
        for (int row = 1; row <= 12; ++row) {
          std::string text = detail.Row(row);
          std::replace(text.begin(), text.end(), '\xF0', '0');  // ≡ stands for a count of 0
          const std::size_t at = text.find(label + " ");
          if (at == std::string::npos) continue;
          int won = -1, drawn = -1, lost = -1, goals_for = -1, goals_against = -1;
          std::sscanf(text.c_str() + at + 4, "%d %d %d %d:%d", &won, &drawn, &lost, &goals_for,
                      &goals_against);
          const Json& record = team[venue];
          EXPECT_EQ(won, record["won"]) << label;
          EXPECT_EQ(drawn, record["drawn"]) << label;
          EXPECT_EQ(lost, record["lost"]) << label;
          EXPECT_EQ(goals_for, record["goals_for"]) << label;
          EXPECT_EQ(goals_against, record["goals_against"]) << label;
          ++found;
        }
        EXPECT_EQ(found, 1) << label;
      }

      // The league table row: found by its key letter in white; played, goals, form blocks.
      const int shift = detail.browsing.ColumnShift;
      int table_row = 0;
      for (int row = 1; row <= 25 && table_row == 0; ++row) {
        for (int c = 1; c <= 16; ++c) {
          if (detail.console.CellAttribute(c, row) == 15 &&
              (detail.console.CellChar(c, row) | 0x20) == letter[0]) {
            table_row = row;
          }
        }
      }
      ASSERT_NE(table_row, 0);
      rows_and_positions.emplace_back(table_row, team["position"]);
      int played = -1, goals_for = -1, goals_against = -1;
      std::sscanf(detail.Row(table_row, 17, 26 + shift).c_str(), "%d %d:%d", &played, &goals_for,
                  &goals_against);
      EXPECT_EQ(played, team["total"]["played"]);
      // Without the shift, 100 to 109 goals show without their hundreds digit.
      const auto shown = [&](int goals) {
        return shift == 0 && goals >= 100 ? goals - 100 : goals;
      };
      EXPECT_EQ(goals_for, shown(team["total"]["goals_for"]));
      EXPECT_EQ(goals_against, shown(team["total"]["goals_against"]));
      // The blocks, on the table without the detail over them. A series longer than the row
      // wraps onto the next rows, which the rows below overwrite: only its tail stays.
      const Screen table(directory, year, {league_key});
      std::string blocks;
      for (int c = shift + 32; c <= 80 && table.console.CellChar(c, table_row) == 0x16; ++c) {
        blocks += Outcome(table.console.CellAttribute(c, table_row));
      }
      const std::string form = team["form"];
      if (form.size() <= static_cast<std::size_t>(80 - (shift + 32) + 1)) {
        EXPECT_EQ(blocks, form);
      } else {
        EXPECT_NE(form.find(blocks), std::string::npos) << blocks;
      }
    }
    std::sort(rows_and_positions.begin(), rows_and_positions.end());
    for (std::size_t i = 0; i < rows_and_positions.size(); ++i) {
      EXPECT_EQ(rows_and_positions[i].second, static_cast<int>(i + 1))
          << "league " << league_key << " row " << rows_and_positions[i].first;
    }
  }
  EXPECT_EQ(ranked, 25);
}

TEST(Export, JsonRecordsEqualTheScreensOfTheBundledSeasons) {
  for (const char* year : {"2022", "2023", "2024"}) ExpectScreensShow("football", year);
  ExpectScreensShow("hockey", "2016");
}

// One league of three teams: a name with a comma and quotes, a match with the extra goal
// (upper-case letter) and the end marker after the counted results.
const std::string kSeason = CrLf({
    "L Liga, \"Prva\"",
    "a Lipa, \"Stara\";Lipa",  // short name: before the ";"
    "b Javor",
    "c Dub",
    "01ab21ca00",
    "02Bc13.ab5",
});

TEST(Export, CsvQuotesFieldsAndFlattensTheRecords) {
  LoadedSeason season(kSeason, "2005");
  const std::string csv = ExportCsv(season.s());
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every row ends in CR LF";
    rows.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(
      rows[0].starts_with("year,season,league_letter,league_name,sport,team_letter,name,"
                          "short_name,home_played,home_won,home_drawn,home_lost,"
                          "home_goals_for,home_goals_against,home_points,away_played"));
  EXPECT_TRUE(
      rows[0].ends_with(",total_points,form,rank,percentage,club,position,goal_difference"));
  // The full name, then the short one.
  EXPECT_TRUE(
      rows[1].starts_with("2005,2004/05,a,\"Liga, \"\"Prva\"\"\",football,a,Lipa,\"Lipa, "
                          "\"\"Stara\"\"\","))
      << rows[1];
  // Fewer than 25 ranked teams: no ranking, so no rank or percentage; no register, no club.
  // Lipa is second, behind Dub on goals scored, with goals 2:1.
  EXPECT_TRUE(rows[1].ends_with(",,,,2,1")) << rows[1];

  const Json document = Json::parse(ExportJson(season.s()));
  const Json& lipa = document["leagues"][0]["teams"][0];
  EXPECT_EQ(lipa["name"], "Lipa");
  EXPECT_EQ(lipa["short_name"], "Lipa, \"Stara\"");
  EXPECT_TRUE(lipa["club"].is_null());
  EXPECT_TRUE(lipa["rank"].is_null());
  EXPECT_TRUE(lipa["percentage"].is_null());
  const TeamStats& stats = season.s().Stats[1][1];
  EXPECT_EQ(lipa["total"]["points"], stats.Total.Points);
  EXPECT_EQ(lipa["home"]["goals_for"], stats.Home.GoalsFor);
  EXPECT_EQ(lipa["form"], "WD");  // nothing after the end marker counts
  EXPECT_EQ(lipa["position"], 2);
  EXPECT_EQ(lipa["goal_difference"], 1);
  EXPECT_TRUE(document["points_rule"].is_null());
}

TEST(Export, APointsRuleCountsThePointsAndOrdersTheTable) {
  // By two points a win Dub (two draws) is ahead of Lipa (a win, a loss) on goal difference;
  // by three Lipa is ahead. Buk leads either way.
  LoadedSeason season(
      CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Buk", "01ab10cd22", "02da50bc11"}));
  const auto positions = [](const Json& document) {
    std::vector<int> found;
    for (const Json& team : document["leagues"][0]["teams"]) found.push_back(team["position"]);
    return found;
  };
  const Json own = Json::parse(ExportJson(season.s()));
  EXPECT_EQ(positions(own), (std::vector<int>{3, 4, 2, 1}));
  EXPECT_EQ(own["leagues"][0]["teams"][0]["total"]["points"], 2);

  const Json three = Json::parse(ExportJson(season.s(), nullptr, PointsRule{3, 1, 0}));
  EXPECT_EQ(three["points_rule"], "3-1-0");
  EXPECT_EQ(positions(three), (std::vector<int>{2, 4, 3, 1}));
  const Json& lipa = three["leagues"][0]["teams"][0];
  EXPECT_EQ(lipa["total"]["points"], 3);
  EXPECT_EQ(lipa["home"]["points"], 3);
  EXPECT_EQ(lipa["away"]["points"], 0);
  EXPECT_NE(ExportCsv(season.s(), nullptr, PointsRule{3, 1, 0})
                .find(",1,1,0,0,1,0,3,1,0,0,1,0,5,0,2,1,0,1,1,5,3,"),
            std::string::npos);
}

}  // namespace
