/*
 * Lays out two plain-text charts, a team's places over the seasons and draw rates by label, as
 * fixed-width columns with bars of block characters. Each chart goes through its rows twice: first
 * to find the largest values, then to write the lines with bars scaled to them. Cells are cut and
 * padded by characters, not bytes, so accented names stay aligned.
 */
#include "shell/text_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "system/terminal_text.h"

namespace {

// Characters of UTF-8 text: every one of the names shown takes one column.
std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; the other bytes each begin a character, so a
  // two-byte "ö" counts once.
  for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
  return text;
}

}  // namespace

std::string Column(std::string_view text, int width, bool right) {
  const std::string shown = PrintableName(text);
  std::string cut;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80;
    // Stops only where a character starts, so the last one kept has all its bytes: "Köln" at width
    // 3 gives "Köl", four bytes. The cut never exceeds width columns, so the padding cannot go
    // below zero as long as width is not negative.
    if (starts && columns == static_cast<std::size_t>(width)) break;
    columns += starts;
    cut += shown[i];
  }
  const std::string pad(static_cast<std::size_t>(width) - Columns(cut), ' ');
  return right ? pad + cut : cut + pad;
}

std::string BlockBar(double value, double most, int width) {
  static const char* const kEighths[] = {"",       "\u258F", "\u258E", "\u258D",
                                         "\u258C", "\u258B", "\u258A", "\u2589"};
  // Negated comparisons also turn NaN away, and a zero most never reaches the division.
  if (!(most > 0) || !(value > 0)) return "";
  // Counts in eighths of a column: 2 of 7 at width 18 is 41.1, rounded to 41, so five full blocks
  // and a one-eighth block. A very small value can round to no bar.
  const long eighths =
      std::lround(std::min(value / most, 1.0) * width * 8);  // at most the whole width
  std::string bar;
  for (long i = 0; i < eighths / 8; ++i) bar += "\u2588";
  bar += kEighths[eighths % 8];
  return bar;
}

std::string PlaceChartText(std::string_view team, const std::vector<PlaceChartRow>& rows,
                           std::string_view points_note) {
  // Season 7, league 12, place "pp/tt" 5, place bar 28, points 4, points bar 18, gaps 5.
  constexpr int kPlaceBar = 28, kPointsBar = 18;
  // Starting both at 1 keeps the scales above zero when there are no rows or no points.
  int teams = 1;
  long most_points = 1;
  for (const PlaceChartRow& r : rows) {
    teams = std::max(teams, r.teams);
    most_points = std::max(most_points, r.points);
  }
  std::string out = Column(team, kChartColumns);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += "\n\n" + Column("Season", 7) + " " + Column("League", 12) + " " +
         Column("Place", 5, true) + " " + Column("higher place, longer bar", kPlaceBar) + " " +
         Column("Pts", 4, true) + "\n";
  for (const PlaceChartRow& r : rows) {
    // The last place still counts 1. Scaled by the largest league shown, first of 18 beside a
    // league of 20 gets 18/20 of the width.
    const int above = r.teams - r.position + 1;  // the teams it finished above, and itself
    std::string line =
        Column(r.season, 7) + " " + Column(r.league, 12) + " " +
        Column(std::to_string(r.position) + "/" + std::to_string(r.teams), 5, true) + " " +
        Column(BlockBar(above, teams, kPlaceBar), kPlaceBar) + " " +
        Column(std::to_string(r.points), 4, true) + " " +
        BlockBar(static_cast<double>(r.points), static_cast<double>(most_points), kPointsBar);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out + "\n" + std::string(points_note) + "\n";
}

std::string DrawRateChartText(std::string_view title, const std::vector<DrawRateRow>& rows) {
  // Label 22, matches 7, draws 6, rate 6, bar 35, gaps 4.
  constexpr int kBar = 35;
  double most = 0;
  for (const DrawRateRow& r : rows) {
    if (r.matches > 0) most = std::max(most, double(r.draws) / r.matches);
  }
  std::string out = std::string(title) + "\n\n" + Column("", 22) + " " +
                    Column("Matches", 7, true) + " " + Column("Draws", 6, true) + " " +
                    Column("Rate", 6, true) + "\n";
  for (const DrawRateRow& r : rows) {
    // A row without matches shows 0.0% and no bar; if no row has a draw, most stays 0 and BlockBar
    // leaves every bar empty.
    const double rate = r.matches > 0 ? double(r.draws) / r.matches : 0;
    std::string line = Column(r.label, 22) + " " + Column(std::to_string(r.matches), 7, true) +
                       " " + Column(std::to_string(r.draws), 6, true) + " " +
                       Column(Percent(rate), 6, true) + " " + BlockBar(rate, most, kBar);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out + "\nBars: draws per match, the longest " + Percent(most) + ".\n";
}
