// A list of fixtures to forecast: a results-style CSV without the goals (football-data's
// fixtures.csv: Div, Date, Time, HomeTeam, AwayTeam, odds ...; or any table whose headers name
// the home and away sides, Home/HomeTeam/home_team and Away/AwayTeam/away_team, with an
// optional league and date), the teams as the file spells them, in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Fixture {
  int line = 0;        // where it stands in the file, for messages
  std::string league;  // Div, League or league; "" when the file has none
  std::string date;    // as written; "" when none
  int day = -1;        // days since 1970-01-01 when the date reads as one, else -1
  std::string home, away;
};

// The fixtures of a CSV text (UTF-8, UTF-16 with a BOM, or Windows-1252); a row without both
// teams is left out and counted in `left_out`. Bad input (no header naming the two sides,
// malformed quoting) throws ImportError with `file:line: reason`.
std::vector<Fixture> ReadFixtures(const std::string& file, std::string_view bytes, int& left_out);
