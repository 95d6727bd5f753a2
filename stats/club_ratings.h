// A second opinion next to the goal model: one rating per club and league, moved after every
// match by how far its result beat the expectation (scaled by the goal difference), carried
// from season to season drawn towards the average, and turned into home, draw and away chances
// by an ordered logistic curve fitted on the league's earlier seasons. Its chances and the goal
// model's, averaged, forecast better than either alone once the ratings have a few seasons.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "stats/odds_matches.h"

struct RatingOptions {
  double step = 10;            // points moved by a result one full point from the expectation
  double carry = 0.9;          // of a rating's distance from the average, kept into a new season
  double home = 60;            // points the home side is taken to have at a season's start
  double home_step = 0.02;     // of each result's move, what the season's home points take
  double newcomer = -50;       // a club new to its league starts this far from the average
  int seasons_before = 1;      // the ratings speak once the league has had this many seasons
  std::size_t history = 3000;  // the league's latest matches the curve is fitted on
};

class ClubRatings {
 public:
  explicit ClubRatings(const RatingOptions& options = {}) : options_(options) {}

  // Before season `s` of `seasons` (after every earlier one was walked): ratings carried and
  // drawn in, the curve of every league refitted on what came before, newcomers entered; with
  // `only`, for the league of that name alone; without `fit_curve` the curve stays as it was
  // (a walk that forecasts only after its last season needs the last fit alone).
  void StartSeason(const std::vector<OddsSeason>& seasons, std::size_t s,
                   const std::string* only = nullptr, bool fit_curve = true);
  // The chances of league `league`'s match between two of its teams (numbers in the league);
  // false when the league's ratings do not speak yet.
  bool Forecast(const OddsLeague& league, int home, int away, std::array<double, 3>& p) const;
  // A played match: both ratings move, and the league's history keeps it for the curve.
  void Add(const OddsLeague& league, const OddsMatch& match);

 private:
  struct League {
    std::unordered_map<std::string, double> rating;
    std::vector<std::pair<double, int>> history;  // rating difference, outcome (0 home)
    std::array<double, 3> curve{};                // two cut points and a slope
    bool fitted = false;
    int seasons = 0;  // seasons walked
    int last_year = 0;
    double home = 0;  // the season's home points so far
  };
  double Rating(const League& league, const std::string& key) const;
  RatingOptions options_;
  std::unordered_map<std::string, League> leagues_;
};

// The chances of an ordered logistic curve at rating difference x: home, draw, away.
std::array<double, 3> CurveChances(const std::array<double, 3>& curve, double x);
// The curve's maximum likelihood on (difference, outcome) pairs, from `start`.
std::array<double, 3> FitCurve(const std::vector<std::pair<double, int>>& history,
                               std::size_t latest, std::array<double, 3> start);

// `f`'s grid reweighed so that its home, draw and away sums become `p`: each outcome's scores
// keep their shares of it. Every market read off the grid then agrees with `p`.
void ReweighGrid(struct ScoreForecast& f, const std::array<double, 3>& p);
