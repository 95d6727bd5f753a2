// Charts for the terminal, within 80 columns: bars of block characters beside the figures they
// stand for, so they read the same without colour; every name escaped as messages are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kChartColumns = 80;

// A club's seasons: its place (a bar as long as the teams it finished above, plus one) and its
// points (a second bar).
struct PlaceChartRow {
  std::string season, league;  // UTF-8
  int position = 0, teams = 0;
  long points = 0;
};
std::string PlaceChartText(std::string_view team, const std::vector<PlaceChartRow>& rows,
                           std::string_view points_note);

// Draws per match of each round or season.
struct DrawRateRow {
  std::string label;  // UTF-8
  long matches = 0, draws = 0;
};
std::string DrawRateChartText(std::string_view title, const std::vector<DrawRateRow>& rows);

// A bar of `value` out of `most` in `width` columns, in eighths of a column.
std::string BlockBar(double value, double most, int width);
// `text` in exactly `width` columns: escaped, cut or padded with blanks.
std::string Column(std::string_view text, int width, bool right = false);
