#include "stats/club_ratings.h"

#include <algorithm>
#include <cmath>

#include "stats/goal_model.h"

namespace {

// The average rating; only differences matter.
constexpr double kAverage = 1500;
// The curve reads differences in hundreds of points.
constexpr double kScale = 100;
// Where a fit starts: about the shares of a football league, a slope that a season's spread of
// ratings gives.
constexpr std::array<double, 3> kStartCurve = {-1.0, 0.18, 0.4};
// The curve is drawn towards that start as if by a few matches, so that a history without an
// away win (or a draw) still gives a curve with every outcome possible.
constexpr double kCurveShrink = 2.0;

double Sigmoid(double z) {
  return 1 / (1 + std::exp(-z));
}

// The curve's two sigmoids at a pair: the chance of an away win and of no home win.
struct Sides {
  double f1, f2;
};
double NotHomeAt(const std::array<double, 3>& c, double gap, double x) {
  return Sigmoid(c[0] + gap - c[2] * x);
}
Sides SidesAt(const std::array<double, 3>& c, double gap, double x) {
  return {Sigmoid(c[0] - c[2] * x), NotHomeAt(c, gap, x)};
}

// The curve's log-likelihood on the latest pairs; `sides` keeps each pair's sigmoids for the
// gradient at the same point.
double CurveLikelihood(const std::vector<std::pair<double, int>>& history, std::size_t first,
                       const std::array<double, 3>& c, std::vector<Sides>& sides) {
  double total = 0;
  const double gap = std::exp(c[1]);
  sides.resize(history.size() - first);
  for (std::size_t i = first; i < history.size(); ++i) {
    const Sides f = sides[i - first] = SidesAt(c, gap, history[i].first);
    const int o = history[i].second;
    total += std::log(std::max(o == 2 ? f.f1 : o == 1 ? f.f2 - f.f1 : 1 - f.f2, 1e-300));
  }
  for (int k = 0; k < 3; ++k) {
    const double off = c[static_cast<std::size_t>(k)] - kStartCurve[static_cast<std::size_t>(k)];
    total -= kCurveShrink / 2 * off * off;
  }
  return total;
}

// Its gradient in (c1, log gap, slope), the sigmoids of pair i at c given by sides_of(i, gap).
template <typename SidesOf>
std::array<double, 3> CurveGradient(const std::vector<std::pair<double, int>>& history,
                                    std::size_t first, const std::array<double, 3>& c,
                                    SidesOf sides_of) {
  std::array<double, 3> gradient{};
  const double gap = std::exp(c[1]);
  for (std::size_t i = first; i < history.size(); ++i) {
    const double x = history[i].first;
    const int o = history[i].second;
    const Sides f = sides_of(i, gap);
    double g1 = 0, g2 = 0;  // by z1 = c1 - s x and z2 = c2 - s x
    if (o == 2) {
      g1 = 1 - f.f1;
    } else if (o == 1) {
      const double p = f.f2 - f.f1;
      g1 = -f.f1 * (1 - f.f1) / std::max(p, 1e-300);
      g2 = f.f2 * (1 - f.f2) / std::max(p, 1e-300);
    } else {
      g2 = -f.f2;
    }
    gradient[0] += g1 + g2;
    gradient[1] += g2 * gap;
    gradient[2] -= x * (g1 + g2);
  }
  for (int k = 0; k < 3; ++k) {
    const double off = c[static_cast<std::size_t>(k)] - kStartCurve[static_cast<std::size_t>(k)];
    gradient[static_cast<std::size_t>(k)] -= kCurveShrink * off;
  }
  return gradient;
}

}  // namespace

std::array<double, 3> CurveChances(const std::array<double, 3>& curve, double x) {
  const double away = Sigmoid(curve[0] - curve[2] * x);
  const double not_home = Sigmoid(curve[0] + std::exp(curve[1]) - curve[2] * x);
  return {1 - not_home, not_home - away, away};
}

std::array<double, 3> FitCurve(const std::vector<std::pair<double, int>>& history,
                               std::size_t latest, std::array<double, 3> c) {
  const std::size_t first = history.size() > latest ? history.size() - latest : 0;
  if (history.size() - first < 3) return c;
  // The sigmoids at c: the likelihood was last taken at c, whose gradient needs them again.
  std::vector<Sides> sides;
  double value = CurveLikelihood(history, first, c, sides);
  for (int iteration = 0; iteration < 40 && std::isfinite(value); ++iteration) {
    const std::array<double, 3> g =
        CurveGradient(history, first, c, [&](std::size_t i, double) { return sides[i - first]; });
    // The Hessian by central differences of the gradient: three parameters, six passes. A
    // step in the gap leaves the away sigmoid as it is at c.
    std::array<std::array<double, 3>, 3> h{};
    for (int j = 0; j < 3; ++j) {
      constexpr double kStep = 1e-4;
      std::array<double, 3> up = c, down = c;
      up[j] += kStep;
      down[j] -= kStep;
      const auto at = [&](const std::array<double, 3>& moved) {
        return CurveGradient(history, first, moved, [&](std::size_t i, double gap) {
          const double x = history[i].first;
          return j == 1 ? Sides{sides[i - first].f1, NotHomeAt(moved, gap, x)}
                        : SidesAt(moved, gap, x);
        });
      };
      const std::array<double, 3> gu = at(up), gd = at(down);
      for (int i = 0; i < 3; ++i) h[i][j] = (gu[i] - gd[i]) / (2 * kStep);
    }
    // Solve -h step = g by Cramer's rule, damped towards a gradient step when -h is not
    // positive definite.
    std::array<std::array<double, 3>, 3> a{};
    double damping = 0;
    std::array<double, 3> step{};
    for (int attempt = 0; attempt < 20; ++attempt) {
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a[i][j] = -(h[i][j] + h[j][i]) / 2 + (i == j ? damping : 0);
      }
      const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
      const bool definite = a[0][0] > 0 && a[0][0] * a[1][1] - a[0][1] * a[1][0] > 0 && det > 0;
      if (definite) {
        for (int k = 0; k < 3; ++k) {
          std::array<std::array<double, 3>, 3> m = a;
          for (int i = 0; i < 3; ++i) m[i][k] = g[i];
          step[k] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
                    det;
        }
        break;
      }
      damping = damping == 0 ? 1e-6 * (1 + std::abs(a[0][0])) : damping * 10;
    }
    double scale = 1, tried_value = value;
    std::array<double, 3> tried = c;
    for (int halving = 0; halving < 30; ++halving, scale /= 2) {
      for (int k = 0; k < 3; ++k) tried[k] = c[k] + scale * step[k];
      tried_value = CurveLikelihood(history, first, tried, sides);
      if (std::isfinite(tried_value) && tried_value >= value) break;
    }
    if (!(tried_value >= value)) break;
    double moved = 0;
    for (int k = 0; k < 3; ++k) moved = std::max(moved, std::abs(tried[k] - c[k]));
    c = tried;
    value = tried_value;
    if (moved < 1e-9) break;
  }
  return c;
}

double ClubRatings::Rating(const League& league, const std::string& key) const {
  const auto it = league.rating.find(key);
  return it != league.rating.end() ? it->second : kAverage;
}

void ClubRatings::StartSeason(const std::vector<OddsSeason>& seasons, std::size_t s,
                              const std::string* only, bool fit_curve) {
  if (s >= seasons.size()) return;
  for (const OddsLeague& own : seasons[s].leagues) {
    if (only != nullptr && own.name != *only) continue;
    League& league = leagues_[own.name];
    const bool known = league.seasons > 0;
    const bool continues = known && league.last_year == seasons[s].year - 1;
    for (auto& [key, rating] : league.rating) {
      rating = kAverage + options_.carry * (rating - kAverage);
    }
    for (const std::string& key : own.keys) {
      if (league.rating.count(key) == 0) {
        league.rating[key] = kAverage + (continues ? options_.newcomer : 0.0);
      }
    }
    if (known && fit_curve) {
      league.curve =
          FitCurve(league.history, options_.history, league.fitted ? league.curve : kStartCurve);
      league.fitted = true;
    }
    ++league.seasons;
    league.last_year = seasons[s].year;
    league.home = options_.home;
  }
}

bool ClubRatings::Forecast(const OddsLeague& league, int home, int away,
                           std::array<double, 3>& p) const {
  const auto it = leagues_.find(league.name);
  if (it == leagues_.end() || !it->second.fitted || it->second.seasons <= options_.seasons_before) {
    return false;
  }
  if (home < 0 || away < 0 || static_cast<std::size_t>(home) >= league.keys.size() ||
      static_cast<std::size_t>(away) >= league.keys.size()) {
    return false;
  }
  const League& l = it->second;
  const double x = (Rating(l, league.keys[static_cast<std::size_t>(home)]) + l.home -
                    Rating(l, league.keys[static_cast<std::size_t>(away)])) /
                   kScale;
  p = CurveChances(l.curve, x);
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && p[1] >= 0;
}

void ClubRatings::Add(const OddsLeague& league, const OddsMatch& m) {
  if (m.home < 0 || m.away < 0 || static_cast<std::size_t>(m.home) >= league.keys.size() ||
      static_cast<std::size_t>(m.away) >= league.keys.size()) {
    return;
  }
  League& l = leagues_[league.name];
  if (l.seasons == 0) l.home = options_.home;  // a league walked without a season's start
  const std::string& home = league.keys[static_cast<std::size_t>(m.home)];
  const std::string& away = league.keys[static_cast<std::size_t>(m.away)];
  const double rh = Rating(l, home), ra = Rating(l, away);
  const double diff = rh + l.home - ra;
  l.history.emplace_back(diff / kScale, OutcomeIndex(m.home_goals, m.away_goals));
  // Only the latest are ever fitted on: the older ones are dropped in blocks.
  if (l.history.size() > 2 * options_.history) {
    l.history.erase(l.history.begin(),
                    l.history.end() - static_cast<std::ptrdiff_t>(options_.history));
  }
  const double expected = 1 / (1 + std::pow(10.0, -diff / 400));
  const int margin = std::abs(m.home_goals - m.away_goals);
  const double result = m.home_goals > m.away_goals ? 1 : m.home_goals == m.away_goals ? 0.5 : 0;
  const double move =
      options_.step * (margin > 0 ? std::log(margin + 1.0) + 1 : 1.0) * (result - expected);
  l.rating[home] = rh + move;
  l.rating[away] = ra - move;
  // Home sides that do better or worse than their ratings say, all season, are a season's
  // home advantage (a season without crowds); it starts afresh with each season.
  l.home += options_.home_step * move;
}

void ReweighGrid(ScoreForecast& f, const std::array<double, 3>& p) {
  if (!f.valid) return;
  const double was[3] = {f.home_win, f.draw, f.away_win};
  double factor[3];
  for (int k = 0; k < 3; ++k) factor[k] = was[k] > 0 ? p[static_cast<std::size_t>(k)] / was[k] : 0;
  // The reweighed grid's sum is known from the outcomes' sums: one pass over it does.
  double total = 0;
  for (int k = 0; k < 3; ++k) total += factor[k] * was[k];
  if (!(total > 0)) return;
  for (double& x : factor) x /= total;
  // Summed apart from the grid, which the compiler could not otherwise tell from them.
  double home_win = 0, draw = 0, away_win = 0, home_goals = 0, away_goals = 0;
  // A row's cells are home wins up to its diagonal, then the draw, then away wins.
  const auto reweigh = [&](double& cell, int h, int a, double by, double& outcome) {
    cell *= by;
    outcome += cell;
    home_goals += h * cell;
    away_goals += a * cell;
  };
  for (int h = 0; h < f.size; ++h) {
    double* row = &f.grid[static_cast<std::size_t>(h * f.size)];
    int a = 0;
    for (; a < h && a < f.size; ++a) reweigh(row[a], h, a, factor[0], home_win);
    if (a < f.size) {
      reweigh(row[a], h, a, factor[1], draw);
      ++a;
    }
    for (; a < f.size; ++a) reweigh(row[a], h, a, factor[2], away_win);
  }
  f.home_win = home_win;
  f.draw = draw;
  f.away_win = away_win;
  f.home_goals = home_goals;
  f.away_goals = away_goals;
}
