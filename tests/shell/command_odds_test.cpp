/*
 * Runs the odds, backtest and fixtures commands in-process and checks their exit status, output
 * stream and error stream. The small wrappers capture the two streams. JSON output is parsed, and
 * its parts are mostly checked against each other or against a second run instead of against fixed
 * model figures. Some tests read the bundled football seasons; others write year files into a
 * temporary directory to control which seasons, archives or broken files the command finds. Many
 * checks of the status or of an array's size are fatal, because the parsing and indexing after
 * them rely on the result.
 */
#include "shell/command_odds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "stats/match_rows.h"
#include "support/bundled_clubs.h"
#include "support/loaded_season.h"

namespace {

// What one command run leaves behind. Tests print `err` when the status is wrong, so a failed run
// shows the command's own message.
struct Output {
  int status;
  std::string out, err;
};

const std::string kFootball = LS_FIXTURES "/examples/football";

// A year of 0 leaves the season to the command, which takes the latest one the two teams play in
// together. The streams are local to the call, so runs within a test can be compared without
// mixing their output.
Output Odds(const std::string& dir, std::string_view home, std::string_view away, int year = 0,
            std::string_view format = "text") {
  std::ostringstream out, err;
  const int status = RunOdds(dir, home, away, year, format, out, err, &BundledClubs());
  return {status, out.str(), err.str()};
}

// A `from` of 0 sets no first season: over the bundled football files the heading then reads
// 2022-2024.
Output Backtest(const std::string& dir, int from, std::string_view format) {
  std::ostringstream out, err;
  const int status = RunOddsBacktestCommand(dir, from, format, out, err, &BundledClubs());
  return {status, out.str(), err.str()};
}

TEST(Odds, JsonProbabilitiesOddsAndGridAgree) {
  const Output o = Odds(kFootball, "Bayern", "Dortmund", 0, "json");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const nlohmann::json j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j["year"], 2024);
  EXPECT_EQ(j["league"], "GER 1.Liga");
  EXPECT_EQ(j["home"], "Bayern München");
  EXPECT_EQ(j["away"], "Borussia Dortmund");
  EXPECT_EQ(j["method"], "goal model");
  // 306 is 18 times 17: 18 teams, each at home once to the 17 others.
  EXPECT_EQ(j["matches"]["season"], 306);
  const auto& p = j["probabilities"];
  const double home = p["home_win"], draw = p["draw"], away = p["away_win"];
  EXPECT_NEAR(home + draw + away, 1.0, 1e-12);
  EXPECT_GT(home, away);  // the champions at home
  // Fair odds are the plain reciprocal of the chance, with no margin taken: a chance of 0.25 would
  // give odds of 4.
  EXPECT_NEAR(j["fair_odds"]["draw"].get<double>(), 1 / draw, 1e-12);
  // Fatal, like the check per row below: `j` is const, and indexing a const JSON array past its
  // end is undefined instead of adding an element.
  ASSERT_EQ(j["score_grid"].size(), 6u);
  double grid_draws = 0, grid_total = 0;
  for (int h = 0; h < 6; ++h) {
    ASSERT_EQ(j["score_grid"][h].size(), 6u);
    for (int a = 0; a < 6; ++a) {
      grid_total += j["score_grid"][h][a].get<double>();
      if (h == a) grid_draws += j["score_grid"][h][a].get<double>();
    }
  }
  EXPECT_LE(grid_draws, draw);  // the grid shows up to 5-5 of what the draw sums
  // Scores with six or more goals for a side fall outside the grid, so its sum stays short of 1;
  // 0.9 is a loose lower bound.
  EXPECT_GT(grid_total, 0.9);
  // The likeliest score serves as an index into the grid, so it has to lie within 0 to 5 for both
  // sides. The comparison is exact: both places must print the same number for the same cell.
  const auto& first = j["likeliest_scores"][0];
  EXPECT_EQ(first["probability"],
            j["score_grid"][first["home"].get<int>()][first["away"].get<int>()]);
}

TEST(Odds, TextShowsChancesOddsAndAShadedGrid) {
  const Output o = Odds(kFootball, "Arsenal", "Chelsea", 2023);
  ASSERT_EQ(o.status, 0) << o.err;
  // The text up to the first line break is the heading. It carries the full names, although the
  // call gave only parts of them.
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "Arsenal FC - Chelsea FC");
  EXPECT_NE(o.out.find("ENG Premier 2022/23, 380 matches of the season and "), std::string::npos);
  // The leading line break in each label ties it to the start of a line, so the same word further
  // inside a line does not count.
  for (const char* line : {"\nChance  ", "\nFair odds  ", "\nExpected goals  ",
                           "\nLikeliest scores  ", "\nShades: "}) {
    EXPECT_NE(o.out.find(line), std::string::npos) << line;
  }
  // Seven rows of the grid: the away goals, then home goals 0 to 5 with a shade per cell.
  const std::size_t grid = o.out.find("Score grid");
  ASSERT_NE(grid, std::string::npos);
  std::istringstream rows(o.out.substr(grid));
  std::string row;
  // The first read takes the rest of the "Score grid" line, the second the header of away goals.
  // Dropping either would shift the row checks below by one.
  std::getline(rows, row);
  std::getline(rows, row);
  EXPECT_EQ(row, "            0       1       2       3       4       5");
  for (int h = 0; h < 6; ++h) {
    std::getline(rows, row);
    EXPECT_EQ(row.substr(0, 3), "  " + std::to_string(h));
  }
  // A share computed as zero divided by zero would print as "nan".
  EXPECT_EQ(o.out.find("nan"), std::string::npos);
}

TEST(Odds, TeamsThatCannotMeetAreRefused) {
  struct Case {
    const char* home;
    const char* away;
    int year;
    const char* message;
  };
  // Names are resolved before they are compared, so "Chelsea" and "Chelsea FC" clash as one team.
  // Bayern and Arsenal appear twice because the message differs: with year 0 no season has them in
  // one league, with 2023 it names the league of each. The last name is a terminal sequence that
  // clears the screen; the message must spell it out as visible characters so that printing it
  // does not act on the terminal.
  const Case cases[] = {
      {"Nowhere United", "Chelsea", 0,
       "leaguestats odds: no team is named 'Nowhere United'; try a part of its name\n"},
      {"Chelsea", "Chelsea FC", 0,
       "leaguestats odds: 'Chelsea' and 'Chelsea FC' name the same team\n"},
      {"Bayern", "Arsenal", 0,
       "leaguestats odds: Bayern München and Arsenal FC play in no league of one season "
       "together\n"},
      {"Bayern", "Arsenal", 2023,
       "leaguestats odds: the two teams play in no league together in 2023: Bayern München in "
       "GER 1.Liga, Arsenal FC in ENG Premier\n"},
      {"Bayern", "Dortmund", 1999, "leaguestats odds: no season of 1999 (Year1999.txt)\n"},
      {"\x1b[2J", "Chelsea", 0,
       "leaguestats odds: no team is named '\\x1b[2J'; try a part of its name\n"},
  };
  for (const Case& c : cases) {
    // A refusal leaves the output stream empty, and the message is compared whole, including its
    // final line break.
    const Output o = Odds(kFootball, c.home, c.away, c.year);
    EXPECT_EQ(o.status, 1) << c.home;
    EXPECT_EQ(o.err, c.message);
    EXPECT_EQ(o.out, "");
  }
}

TEST(Odds, TooFewMatchesGiveTheLeaguesSharesMarkedAsSuch) {
  TempDir dir;
  // The last line is round 1 with two results: a beats b 2:1, and c draws 0:0 with a. Two matches
  // for three teams is one short of the three needed for a fit.
  dir.Write("Year2005.txt", CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "01ab21ca00"}));
  const Output text = Odds(dir.str(), "Lipa", "Dub");
  // The fallback is a notice on the error stream and not a failure, so the status stays 0.
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err,
            "leaguestats odds: too few matches to fit (2, 3 needed: as many as the league has "
            "teams); the league's shares stand in\n");
  EXPECT_NE(text.out.find("League's shares, not the goal model: too few matches"),
            std::string::npos);
  // One home win, one draw and no away win in two matches. The shown shares equal (1+1)/5, (1+1)/5
  // and (0+1)/5, as if each outcome had been seen once more, so the unseen away win still gets a
  // chance.
  EXPECT_NE(text.out.find("Chance         40.0%    40.0%    20.0%"), std::string::npos);
  // Shares of results say nothing about goals, so there is no grid to show, in text or in JSON.
  EXPECT_EQ(text.out.find("Score grid"), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(Odds(dir.str(), "Lipa", "Dub", 0, "json").out);
  EXPECT_EQ(j["method"], "league shares");
  EXPECT_EQ(j["matches"]["needed"], 3);
  EXPECT_FALSE(j.contains("score_grid"));
}

TEST(OddsBacktest, JsonHoldsEveryForecastAndTheScores) {
  const Output o = Backtest(kFootball, 2024, "json");
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out);
  // The top-level `forecasts` is the list of matches, while the one under the model's scores is a
  // count. The two must agree, or the scores would cover other matches than those listed.
  ASSERT_EQ(j["forecasts"].size(), j["scores"]["model"]["forecasts"].get<std::size_t>());
  EXPECT_GT(j["forecasts"].size(), 3000u);
  for (const auto& f : j["forecasts"]) {
    EXPECT_EQ(f["year"], 2024);
    EXPECT_NEAR(f["home_win"].get<double>() + f["draw"].get<double>() + f["away_win"].get<double>(),
                1.0, 1e-9);
  }
  const auto& first = j["forecasts"][0];
  EXPECT_EQ(first["league"], "ENG Premier");
  EXPECT_EQ(first["round"], 1);
  EXPECT_EQ(first["home"], "Burnley FC");
  EXPECT_EQ(first["away"], "Manchester City FC");
  EXPECT_EQ(first["home_goals"], 0);
  EXPECT_EQ(first["away_goals"], 3);
  EXPECT_EQ(first["method"], "goal model");  // 2023 and 2022 stand behind it
  // The bands of draw chance must split the forecasts without gap or overlap. One dropped at a
  // band's edge, or counted in two bands, would make this sum differ from the model's count.
  long banded = 0;
  for (const auto& band : j["draw_calibration"]) banded += band["forecasts"].get<long>();
  EXPECT_EQ(banded, j["scores"]["model"]["forecasts"].get<long>());
}

TEST(OddsBacktest, TextTablesOfScoresAndCalibration) {
  const Output o = Backtest(kFootball, 0, "text");
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* line :
       {"Backtest 2022-2024: ", "\n                         RPS  Log loss     Brier\n",
        "\nGoal model   ", "\nLeague's shares   ", "\nAll leagues' shares   ",
        "\nDraw chance  Forecasts  Mean forecast  Drawn\n", "\n25-30%   "}) {
    EXPECT_NE(o.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(o.out.find("nan"), std::string::npos);
  // A directory with no season files leaves nothing to replay, which is a failure and not an empty
  // table.
  TempDir empty;
  EXPECT_EQ(Backtest(empty.str(), 0, "text").status, 1);
}

// The seasons always come from the bundled football directory; only the fixtures file and the
// format vary.
Output Fixtures(const std::string& file, std::string_view format) {
  std::ostringstream out, err;
  const int status = RunOddsFixtures(kFootball, file, format, out, err, &BundledClubs());
  return {status, out.str(), err.str()};
}

TEST(OddsFixtures, EveryFixtureAsOddsForecastsItWithTheMarketsOfItsGrid) {
  TempDir dir;
  // football-data's fixtures layout, then a plain one with semicolons.
  dir.Write("fixtures.csv", CrLf({"Div,Date,Time,HomeTeam,AwayTeam,B365H",
                                  "D1,23/08/2024,19:30,Bayern,Dortmund,1.5",
                                  "E0,17/08/2024,12:30,\"Arsenal\",Chelsea,1.4", ",,,,,",
                                  "E0,18/08/2024,,Nowhere Town,Chelsea,2.0"}));
  dir.Write("plain.csv", "league;date;home;away\nGER;2024-08-23;Bayern;Dortmund\n");
  const Output o = Fixtures(dir.str() + "/fixtures.csv", "json");
  EXPECT_EQ(o.status, 1);  // one fixture's team is unknown: named, the others forecast
  // `rfind` with position 0 tests for a prefix, so the rest of the message is left open.
  EXPECT_EQ(
      o.err.rfind(
          "leaguestats odds: " + dir.str() + "/fixtures.csv:5: no team is named 'Nowhere Town'", 0),
      0u)
      << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out);
  ASSERT_EQ(j["fixtures"].size(), 2u);
  // The same pair asked for singly is the reference. The fixture's figures must equal it exactly,
  // which shows that both commands forecast alike.
  const nlohmann::json single =
      nlohmann::json::parse(Odds(kFootball, "Bayern", "Dortmund", 0, "json").out);
  const auto& bayern = j["fixtures"][0];
  EXPECT_EQ(bayern["line"], 2);
  // The file gives the day first, 23/08/2024; the output puts it in year-month-day order.
  EXPECT_EQ(bayern["date"], "2024-08-23");
  EXPECT_EQ(bayern["league"], "GER 1.Liga");
  EXPECT_EQ(bayern["home"], "Bayern München");
  EXPECT_EQ(bayern["home_win"], single["probabilities"]["home_win"]);
  EXPECT_EQ(bayern["draw"], single["probabilities"]["draw"]);
  // Index 2 of the over and under list is the line of 2.5 goals.
  EXPECT_EQ(bayern["over_2_5"], single["markets"]["over_under"][2]["over"]["probability"]);
  EXPECT_EQ(bayern["both_teams_score"],
            single["markets"]["both_teams_score"]["yes"]["probability"]);
  EXPECT_EQ(j["fixtures"][1]["away"], "Chelsea FC");
  const Output plain = Fixtures(dir.str() + "/plain.csv", "csv");
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.rfind("line,league,date,home,away,year,method,home_win,", 0), 0u);
  // The leading 2 is the row's line in the fixtures file, and the short "GER" has become the
  // league's full name.
  EXPECT_NE(plain.out.find("\n2,GER 1.Liga,2024-08-23,Bayern München,Borussia Dortmund,2024,"),
            std::string::npos);
  const Output text = Fixtures(dir.str() + "/plain.csv", "text");
  EXPECT_NE(text.out.find("Bayern München  Borussia Dortmund"), std::string::npos) << text.out;
}

TEST(OddsFixtures, AFileWithoutTheTwoSidesOrUnreadableIsRefused) {
  TempDir dir;
  dir.Write("scores.csv", "Date,Team,Opponent\n2024-08-23,Bayern,Dortmund\n");
  const Output o = Fixtures(dir.str() + "/scores.csv", "text");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "leaguestats odds: " + dir.str() +
                       "/scores.csv:1: no columns of the home and away teams (HomeTeam and "
                       "AwayTeam, or Home and Away) in the header\n");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(Fixtures(dir.str() + "/missing.csv", "text").status, 1);
}

TEST(Odds, MarketsAreReadOffTheWholeGrid) {
  const nlohmann::json j =
      nlohmann::json::parse(Odds(kFootball, "Bayern", "Dortmund", 0, "json").out);
  const auto& m = j["markets"];
  EXPECT_GT(m["grid_size"].get<int>(), 6);  // wider than the 0-5 grid shown
  // At every line the two sides must take up the whole probability, with no share left for a total
  // that falls exactly on it.
  for (const auto& ou : m["over_under"]) {
    EXPECT_NEAR(ou["over"]["probability"].get<double>() + ou["under"]["probability"].get<double>(),
                1.0, 1e-12);
  }
  const auto& p = j["probabilities"];
  EXPECT_NEAR(m["double_chance"]["home_or_draw"]["probability"].get<double>(),
              p["home_win"].get<double>() + p["draw"].get<double>(), 1e-12);
  // With 25 lines, index 12 is the middle one, with twelve on either side.
  ASSERT_EQ(m["asian_handicap"].size(), 25u);
  const auto& level = m["asian_handicap"][12];  // line 0: draw no bet
  EXPECT_EQ(level["line"], 0.0);
  // At a handicap of 0 a draw returns the stake, which is the same bet as draw no bet, so the odds
  // must match exactly.
  EXPECT_EQ(level["home"]["fair_odds"], m["draw_no_bet"]["home"]["fair_odds"]);
  EXPECT_EQ(m["likeliest_scores"].size(), 10u);
  EXPECT_DOUBLE_EQ(m["after_regulation_tie"]["played_on_share"].get<double>(), 0.0);
}

}  // namespace

// A season with a match archive holding the market's prices of one fixture: `odds` shows them
// beside the model's, and the backtest scores the market on that match alone.
TEST(OddsWithArchive, TheMarketOfTheFixtureBesideTheModel) {
  // Binary mode keeps the line ends of the file as they are. The season is copied to a directory
  // of its own so that the archive can be written beside it.
  std::ifstream in(kFootball + "/Year2024.txt", std::ios::binary);
  const std::string season((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempDir dir;
  dir.Write("Year2024.txt", season);
  const CountedSeason counted(season, "2024");
  std::string row;
  // The archive row has to describe a match of the season, so its order and goals are taken from
  // the counted season instead of being typed in. Leagues and teams are numbered from a = 1, which
  // makes 3 the letter c and 4 the letter d.
  for (const MatchRow& m : SeasonMatchRows(*counted.store)) {
    // GER 1.Liga is league c; Bayern c at home to Dortmund d.
    if (m.league == 3 && m.home == 3 && m.away == 4) {
      row = "1,c," + std::to_string(m.order) + ",c,d," + std::to_string(m.home_goals) + "," +
            std::to_string(m.away_goals) + ",2024-03-30,18:30,27,,,1.5,4.5,6\r\n";
    }
  }
  // Without the match the archive would hold just its header, and the checks below would fail for
  // a misleading reason.
  ASSERT_FALSE(row.empty());
  dir.Write("Year2024.matches.csv",
            "version,league,order,home,away,home_goals,away_goals,date,time,matchday,ht_home,"
            "ht_away,PSCH,PSCD,PSCA\r\n" +
                row);

  const Output json = Odds(dir.str(), "Bayern", "Dortmund", 0, "json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json market = nlohmann::json::parse(json.out)["market"];
  EXPECT_EQ(market["prices_of"], "Pinnacle closing");
  EXPECT_EQ(market["date"], "2024-03-30");
  // The reciprocals of the prices sum to about 1.056, more than 1 by the bookmaker's margin.
  // Dividing by that sum removes it: 0.667 / 1.056 is 0.632, the 63.2% in the text below. The
  // three rounded figures there add up to 100.1.
  const double booked = 1 / 1.5 + 1 / 4.5 + 1 / 6.0;
  EXPECT_NEAR(market["probabilities"]["home_win"].get<double>(), 1 / 1.5 / booked, 1e-12);
  EXPECT_NEAR(market["probabilities"]["away_win"].get<double>(), 1 / 6.0 / booked, 1e-12);
  const Output text = Odds(dir.str(), "Bayern", "Dortmund");
  EXPECT_NE(text.out.find("\nMarket         63.2%    21.1%    15.8%\n"
                          "Its odds        1.50     4.50     6.00\n"),
            std::string::npos)
      << text.out;
  // The other way round there are no prices: no market.
  EXPECT_EQ(Odds(dir.str(), "Dortmund", "Bayern").out.find("Market"), std::string::npos);

  const Output backtest = Backtest(dir.str(), 0, "json");
  ASSERT_EQ(backtest.status, 0) << backtest.err;
  const nlohmann::json compared = nlohmann::json::parse(backtest.out)["market"];
  // One priced match in the whole season means one market forecast, however many the model makes.
  EXPECT_EQ(compared["scores"]["market"]["forecasts"], 1);
  EXPECT_EQ(compared["prices"]["Pinnacle closing"], 1);
  EXPECT_EQ(compared["value_test"]["bet_prices"]["Pinnacle closing"], 1);
}

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bundled seasons 2022, 2023, 2024 over and over as the seasons `from` to `to`.
void WriteLongArchive(const TempDir& dir, int from, int to) {
  const std::string bundled[] = {FileBytes(kFootball + "/Year2022.txt"),
                                 FileBytes(kFootball + "/Year2023.txt"),
                                 FileBytes(kFootball + "/Year2024.txt")};
  for (int y = from; y <= to; ++y) {
    // The three files repeat in turn. From 2000 on, 2000 holds the season of 2022, 2001 that of
    // 2023 and 2002 that of 2024; 2029 is 29 years on, and 29 % 3 = 2 gives 2024 again.
    dir.Write("Year" + std::to_string(y) + ".txt", bundled[(y - from) % 3]);
  }
}

}  // namespace

// A forecast of 2030 looks back to 2009 (the ratings and newcomers twenty years, and the season
// before those): the files before are not read, so a broken one is not said, nor one after
// the --year season. A broken newest file is said, and the forecast is the season before's.
TEST(OddsOverManySeasons, OnlyTheSeasonsTheForecastLooksBackOnAreRead) {
  TempDir dir;
  WriteLongArchive(dir, 2000, 2030);
  const Output sane = Odds(dir.str(), "Arsenal", "Chelsea", 0, "json");
  ASSERT_EQ(sane.status, 0) << sane.err;
  EXPECT_EQ(nlohmann::json::parse(sane.out)["year"], 2030);
  struct Case {
    int broken, year;
    bool said;
  };
  // A window reaches 21 years back from its season: 2030 reads from 2009, and 2025 from 2004. The
  // cases sit on both sides of these edges, so a window one year too long or too short fails one
  // of them.
  const Case cases[] = {{2000, 0, false},   {2008, 0, false},    {2009, 0, true},
                        {2030, 0, true},    {2003, 2025, false}, {2004, 2025, true},
                        {2026, 2025, false}};
  for (const Case& c : cases) {
    const std::string name = "Year" + std::to_string(c.broken) + ".txt";
    // The file is put back at the end of each turn, so that just one is broken at a time.
    const std::string kept = dir.Exists(name) ? dir.Read(name) : std::string();
    dir.Write(name, "garbage\r\n");
    const Output o = Odds(dir.str(), "Arsenal", "Chelsea", c.year, "json");
    EXPECT_EQ(o.status, c.said ? 1 : 0) << name;
    EXPECT_EQ(o.err.rfind(name + ":", 0) == 0, c.said) << o.err;
    // The unbroken run is the forecast of 2030, so it can be compared only with cases that leave
    // the year open. Equal output shows that the broken file had no influence.
    if (!c.said && c.year == 0) {
      EXPECT_EQ(o.out, sane.out) << name;
    }
    if (kept.empty()) {
      std::filesystem::remove(dir.path() / name);
    } else {
      dir.Write(name, kept);
    }
  }
}

// The latest season the two play in together is not the newest: its own window is read, and
// the forecast is the one --year gives for it.
TEST(OddsOverManySeasons, AnOlderSeasonOfThePairReadsItsOwnSeasonsBack) {
  TempDir dir;
  WriteLongArchive(dir, 2000, 2030);  // 2030 is 2022's season: Sheffield Utd a division down
  const Output latest = Odds(dir.str(), "Burnley", "Sheffield Utd", 0, "json");
  ASSERT_EQ(latest.status, 0) << latest.err;
  // 2029 repeats the season of 2024, in which both teams play in the same league.
  EXPECT_EQ(nlohmann::json::parse(latest.out)["year"], 2029);
  EXPECT_EQ(latest.out, Odds(dir.str(), "Burnley", "Sheffield Utd", 2029, "json").out);
}

// Teams of seasons older than the forecast reads are not in it: said, with their seasons;
// --year can still name one of them.
TEST(OddsOverManySeasons, ATeamOnlyInOlderSeasonsIsNotInTheForecast) {
  TempDir dir;
  WriteLongArchive(dir, 2000, 2030);
  const std::string hockey = FileBytes(LS_FIXTURES "/examples/hockey/Year2016.txt");
  // Hockey replaces football in the four oldest years, all before 2009, where the window of 2030
  // begins. The year comes from the file's name, not from the season it was copied from.
  for (int y = 2000; y <= 2003; ++y) dir.Write("Year" + std::to_string(y) + ".txt", hockey);
  const Output o = Odds(dir.str(), "Boston", "Buffalo");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "leaguestats odds: Boston Bruins plays in 2000-2003 (4 seasons), not in the seasons "
            "the forecast uses (2009-2030); --year can name one of its seasons\n"
            "leaguestats odds: Buffalo Sabres plays in 2000-2003 (4 seasons), not in the seasons "
            "the forecast uses (2009-2030); --year can name one of its seasons\n");
  EXPECT_EQ(o.out, "");
  // Naming 2003 moves the window back with it, so the hockey seasons are now the ones read.
  const Output then = Odds(dir.str(), "Boston", "Buffalo", 2003, "json");
  ASSERT_EQ(then.status, 0) << then.err;
  EXPECT_EQ(nlohmann::json::parse(then.out)["year"], 2003);
}
