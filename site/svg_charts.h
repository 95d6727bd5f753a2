// The site's pictures as inline SVG: a club's places season by season, a league's matches and
// draws per round, the goal model's score grid as a heat map. Each is titled and described for
// readers who cannot see it, scales to its column and takes its colours from the style sheet.
#pragma once

#include <string>
#include <vector>

// Titles, descriptions and labels come escaped from the caller.
struct ChartText {
  std::string title, description;
};

struct PlacePoint {
  int year = 0;        // where it stands across: a season missed leaves a gap
  std::string label;   // the season, under its point
  int position = 0;    // from 1
  int teams = 0;       // in its league
  std::string league;  // a change of league breaks the line
};
// Positions down from 1 at the top to the largest league's last place at the bottom, seasons
// across by their years; the line joins only seasons that follow one another in one league.
std::string PlaceChart(const ChartText& text, const std::vector<PlacePoint>& points);

struct RoundBar {
  std::string label;
  int matches = 0, draws = 0;
};
// One bar per round, its height the matches, its lower part (the draws) in the draws' colour.
std::string RoundChart(const ChartText& text, const std::vector<RoundBar>& bars);

// A size x size grid of chances, home goals down and away goals across, each cell shaded by its
// chance and labelled with it in per cent.
std::string HeatMap(const ChartText& text, const std::vector<double>& grid, int size);
