// A goal model for one league: each side's goals Poisson with a mean from its attack, the
// other side's defence and the home advantage, the four low scores corrected by one factor
// (rho) as Dixon and Coles proposed, fitted by weighted maximum likelihood; then a share of
// the grid moved onto its level scores, fitted per league (hockey ends far more games level
// after regulation than two independent Poisson counts allow). The forecast is the grid of score
// probabilities, and from it the home, draw and away probabilities.
#pragma once

#include <cstddef>
#include <vector>

// A match as the model reads it: teams numbered from 0, the regulation score, a weight.
struct ModelMatch {
  int home = 0, away = 0;
  int home_goals = 0, away_goals = 0;
  double weight = 1.0;
  int extra_winner = 0;  // a tie decided after regulation: 1 the home side won it, 2 the away side
  bool current = false;  // of the season forecast, whose own home advantage it shows
};

struct GoalFit {
  double intercept = 0.0;               // log of the away side's goals between average teams
  double home = 0.0;                    // log of the home advantage
  double home_now = 0.0;                // the current season's departure from it, in logs
  double rho = 0.0;                     // the low-score correction
  std::vector<double> attack, defence;  // per team, logs; 0 is the league's average
  double draw = 0.0;                    // the ties' inflation: the share moved onto level scores
  double overtime_home = 0.5;           // after a tie decided later, the home side's chance
  double overtime_share = 0.0;          // of the matches tied at regulation, those decided later
  bool converged = false;
  int iterations = 0;
};

struct FitOptions {
  // Strengths are drawn towards the average as if by a few matches of average play, so that a
  // team with few matches gets a finite, modest strength.
  double shrink = 6.0;
  // The same for rho, whose few low scores early in a season would otherwise drive it far
  // beyond anything seen over whole seasons.
  double rho_shrink = 20.0;
  // The current season's home advantage may depart from the earlier seasons' as far as its
  // own matches show, drawn in as by this many matches: a season played without crowds shows
  // within weeks, an ordinary season's few weeks move it little. 0: no departure.
  double home_now_shrink = 50.0;
  int max_iterations = 100;
  // Where each team's strengths are drawn to, when not to the average (a promoted club starts
  // from what promoted clubs did before); empty: the average for all.
  std::vector<double> prior_attack, prior_defence;
  // The ties' inflation is drawn towards none as rho is: both are one number for the whole
  // league, and a league's first weeks must be able to move it (hockey ends a quarter of its
  // games level after regulation, football about as many as two Poisson counts allow).
  double draw_shrink = 20.0;
  bool fit_draws = true;
  // How many goals a team's matches have (attack minus defence) is drawn in by this many
  // matches instead of `shrink`: totals vary far less from club to club than a few matches
  // suggest. Below 0: by `shrink`, as everything else.
  double total_shrink = 150;
};

// The fit of `teams` teams on `matches` (weights > 0; others are skipped), by Newton steps
// from `start` when it has as many teams (the previous fit of the same league), else from
// the league's average. Deterministic; each step costs one pass over the matches. A fit that
// does not converge or leaves a value that is not finite has converged = false.
GoalFit FitGoalModel(int teams, const std::vector<ModelMatch>& matches,
                     const GoalFit* start = nullptr, const FitOptions& options = {});

struct ScoreForecast {
  double home_goals = 0.0, away_goals = 0.0;          // expected, from the grid
  double home_win = 0.0, draw = 0.0, away_win = 0.0;  // sum to 1
  // After a tie, the chance the home side wins it in overtime or the shootout (hockey), and
  // the share of ties that go on at all; a draw stays a draw in football (share 0).
  double overtime_home = 0.5, overtime_share = 0.0;
  int size = 0;              // the grid is size x size, home goals first
  std::vector<double> grid;  // grid[h * size + a], sums to 1
  double At(int h, int a) const {
    return h >= 0 && a >= 0 && h < size && a < size ? grid[static_cast<std::size_t>(h * size + a)]
                                                    : 0.0;
  }
  bool valid = false;  // false when the fit's means are not finite or beyond any league's
};

// The score grid of `home` at home to `away` under `fit`.
ScoreForecast ForecastMatch(const GoalFit& fit, int home, int away);
