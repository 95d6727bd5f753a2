#include "stats/goal_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Parameters in one vector: intercept, home, rho, the season's home, then the attacks, then
// the defences.
constexpr int kIntercept = 0, kHome = 1, kRho = 2, kHomeNow = 3, kStrengths = 4;
// Keeps the three common parameters identified in a fit with hardly any match; too small to
// move a real fit.
constexpr double kTinyShrink = 1e-6;
// No league averages more goals a side than this; a mean beyond it is a fit gone wrong.
constexpr double kMaxMean = 60.0;

struct Parameters {
  int teams = 0;
  std::vector<double> v;
  int Attack(int t) const { return kStrengths + t; }
  int Defence(int t) const { return kStrengths + teams + t; }
};

Parameters FromFit(const GoalFit& fit, int teams) {
  Parameters p{teams, std::vector<double>(static_cast<std::size_t>(kStrengths + 2 * teams), 0.0)};
  p.v[kIntercept] = fit.intercept;
  p.v[kHome] = fit.home;
  p.v[kRho] = fit.rho;
  p.v[kHomeNow] = fit.home_now;
  for (int t = 0; t < teams; ++t) {
    p.v[static_cast<std::size_t>(p.Attack(t))] = fit.attack[static_cast<std::size_t>(t)];
    p.v[static_cast<std::size_t>(p.Defence(t))] = fit.defence[static_cast<std::size_t>(t)];
  }
  return p;
}

GoalFit ToFit(const Parameters& p) {
  GoalFit fit;
  fit.intercept = p.v[kIntercept];
  fit.home = p.v[kHome];
  fit.rho = p.v[kRho];
  fit.home_now = p.v[kHomeNow];
  for (int t = 0; t < p.teams; ++t) {
    fit.attack.push_back(p.v[static_cast<std::size_t>(p.Attack(t))]);
    fit.defence.push_back(p.v[static_cast<std::size_t>(p.Defence(t))]);
  }
  return fit;
}

bool Usable(const ModelMatch& m, int teams) {
  return m.weight > 0 && std::isfinite(m.weight) && m.home >= 0 && m.away >= 0 && m.home < teams &&
         m.away < teams && m.home != m.away && m.home_goals >= 0 && m.away_goals >= 0;
}

// The correction of the four low scores and its derivatives by (log mean home, log mean away,
// rho); tau = 1 elsewhere, with no derivative.
struct Tau {
  double value = 1.0;
  std::array<double, 3> d{};
  std::array<std::array<double, 3>, 3> dd{};
};

// The correction alone, as LowScoreTau's value: the objective and the grids need no more.
double LowScoreFactor(int x, int y, double lambda, double mu, double rho) {
  if (x == 0 && y == 0) return 1 - rho * (lambda * mu);
  if (x == 0 && y == 1) return 1 + rho * lambda;
  if (x == 1 && y == 0) return 1 + rho * mu;
  if (x == 1 && y == 1) return 1 - rho;
  return 1.0;
}

Tau LowScoreTau(int x, int y, double lambda, double mu, double rho) {
  Tau t;
  if (x == 0 && y == 0) {
    const double e = lambda * mu;
    t.value = 1 - rho * e;
    t.d = {-rho * e, -rho * e, -e};
    t.dd = {{{-rho * e, -rho * e, -e}, {-rho * e, -rho * e, -e}, {-e, -e, 0}}};
  } else if (x == 0 && y == 1) {
    t.value = 1 + rho * lambda;
    t.d = {rho * lambda, 0, lambda};
    t.dd = {{{rho * lambda, 0, lambda}, {0, 0, 0}, {lambda, 0, 0}}};
  } else if (x == 1 && y == 0) {
    t.value = 1 + rho * mu;
    t.d = {0, rho * mu, mu};
    t.dd = {{{0, 0, 0}, {0, rho * mu, mu}, {0, mu, 0}}};
  } else if (x == 1 && y == 1) {
    t.value = 1 - rho;
    t.d = {0, 0, -1};
  }
  return t;
}

// The matches of one home side against one away side, summed: the Poisson terms need only
// the weights and the weighted goals, the correction only the weights of the four low
// scores. A fit's steps then cost one pass over the pairs, however many seasons are behind.
struct PairSum {
  int home = 0, away = 0;
  bool current = false;  // of the season forecast
  double weight = 0, home_goals = 0, away_goals = 0;
  std::array<double, 4> low{};  // 0-0, 0-1, 1-0, 1-1
  double ties = 0;              // the weight of its level scores
};
constexpr int kLowScores[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
// Which of (log mean home, log mean away, rho) each low score's correction depends on, as bits
// 3u + v of the Hessian terms it has (the diagonal bits: its gradient's terms too).
constexpr unsigned Terms(bool home, bool away) {
  const bool on[3] = {home, away, true};
  unsigned bits = 0;
  for (int u = 0; u < 3; ++u) {
    for (int v = 0; v < 3; ++v) bits |= on[u] && on[v] ? 1u << (3 * u + v) : 0u;
  }
  return bits;
}
constexpr unsigned kLowScoreTerms[4] = {Terms(true, true), Terms(true, false), Terms(false, true),
                                        Terms(false, false)};

std::vector<PairSum> SumPairs(int teams, const std::vector<ModelMatch>& matches, bool season_home) {
  std::vector<int> index(static_cast<std::size_t>(2 * teams * teams), -1);
  std::vector<PairSum> pairs;
  pairs.reserve(std::min(matches.size(), index.size()));
  for (const ModelMatch& m : matches) {
    if (!Usable(m, teams)) continue;
    const bool current = season_home && m.current;
    int& at = index[static_cast<std::size_t>(((current ? teams : 0) + m.home) * teams + m.away)];
    if (at < 0) {
      at = static_cast<int>(pairs.size());
      pairs.push_back({m.home, m.away, current, 0, 0, 0, {}, 0});
    }
    PairSum& pair = pairs[static_cast<std::size_t>(at)];
    pair.weight += m.weight;
    pair.home_goals += m.weight * m.home_goals;
    pair.away_goals += m.weight * m.away_goals;
    if (m.home_goals == m.away_goals) pair.ties += m.weight;
    if (m.home_goals <= 1 && m.away_goals <= 1) {
      pair.low[static_cast<std::size_t>(2 * m.home_goals + m.away_goals)] += m.weight;
    }
  }
  return pairs;
}

// A pair's log-likelihood terms (the factorials left out), with their gradient and Hessian
// in (log mean home, log mean away, rho) when asked.
struct Local {
  double value = 0.0;
  std::array<double, 3> g{};
  std::array<std::array<double, 3>, 3> h{};
};

// The means are exp(eta1) and exp(eta2), passed in so that a step's derivatives reuse those of
// the objective at the same point. The value is left out when the derivatives are asked.
Local PairTerms(const PairSum& pair, double eta1, double eta2, double lambda, double mu, double rho,
                bool derivatives) {
  Local l;
  if (derivatives) {
    l.g = {pair.home_goals - pair.weight * lambda, pair.away_goals - pair.weight * mu, 0.0};
    l.h[0][0] = -pair.weight * lambda;
    l.h[1][1] = -pair.weight * mu;
  } else {
    l.value =
        pair.home_goals * eta1 - pair.weight * lambda + pair.away_goals * eta2 - pair.weight * mu;
  }
  for (int c = 0; c < 4; ++c) {
    const double w = pair.low[static_cast<std::size_t>(c)];
    if (w == 0) continue;
    if (!derivatives) {
      const double tau = LowScoreFactor(kLowScores[c][0], kLowScores[c][1], lambda, mu, rho);
      if (!(tau > 0)) {
        l.value = -std::numeric_limits<double>::infinity();
        return l;
      }
      l.value += w * std::log(tau);
      continue;
    }
    const Tau tau = LowScoreTau(kLowScores[c][0], kLowScores[c][1], lambda, mu, rho);
    if (!(tau.value > 0)) {
      l.value = -std::numeric_limits<double>::infinity();
      return l;
    }
    // Only the terms a cell's correction has (the others add exact zeros), each pair of
    // the symmetric Hessian once.
    const unsigned used = kLowScoreTerms[c];
    for (int u = 0; u < 3; ++u) {
      if ((used & (1u << (3 * u + u))) == 0) continue;
      l.g[u] += w * tau.d[u] / tau.value;
    }
    for (int u = 0; u < 3; ++u) {
      for (int v = u; v < 3; ++v) {
        if ((used & (1u << (3 * u + v))) == 0) continue;
        const double add =
            w * (tau.dd[u][v] / tau.value - tau.d[u] * tau.d[v] / (tau.value * tau.value));
        l.h[u][v] += add;
        if (v != u) l.h[v][u] += add;
      }
    }
  }
  return l;
}

struct Term {
  int index;
  double sign;
};

// How a pair's local variables (log mean home, log mean away, rho) are made of the parameters:
// the same for every step of a fit.
struct PairJacobian {
  std::array<std::array<Term, 5>, 3> terms;  // the first count[u] of terms[u] are set
  std::array<int, 3> count{};
  void Add(int u, int index, double sign) {
    terms[static_cast<std::size_t>(u)][static_cast<std::size_t>(count[u]++)] = {index, sign};
  }
};

PairJacobian JacobianOf(const Parameters& p, const PairSum& m) {
  PairJacobian j;
  j.Add(0, kIntercept, 1);
  j.Add(0, kHome, 1);
  j.Add(0, p.Attack(m.home), 1);
  j.Add(0, p.Defence(m.away), -1);
  j.Add(1, kIntercept, 1);
  j.Add(1, p.Attack(m.away), 1);
  j.Add(1, p.Defence(m.home), -1);
  if (m.current) {
    j.Add(0, kHomeNow, 0.5);
    j.Add(1, kHomeNow, -0.5);
  }
  j.Add(2, kRho, 1);
  return j;
}

double ShrinkOf(int k, const FitOptions& options) {
  // Without a season's home advantage no match reads it: any pull keeps it at 0.
  if (k == kHomeNow) return options.home_now_shrink > 0 ? options.home_now_shrink : 1.0;
  return k == kRho ? options.rho_shrink : k < kStrengths ? kTinyShrink : options.shrink;
}

// Where parameter k is drawn to: a team's prior when one is given, else 0.
double CentreOf(const Parameters& p, int k, const FitOptions& options) {
  if (k < kStrengths) return 0.0;
  const int t = k - kStrengths;
  const std::vector<double>& prior = t < p.teams ? options.prior_attack : options.prior_defence;
  const int team = t < p.teams ? t : t - p.teams;
  return static_cast<int>(prior.size()) == p.teams ? prior[static_cast<std::size_t>(team)] : 0.0;
}

// The shrinkage's penalty, taken off the objective, with its gradient and Hessian when asked.
// A team's strengths are drawn in along two directions: attack plus defence (how much it
// outscores others) by `shrink`, attack minus defence (how many goals its matches have) by
// `total_shrink`, since a few high-scoring matches say little about the next one's total.
double ShrinkPenalty(const Parameters& p, const FitOptions& options, std::vector<double>* gradient,
                     std::vector<double>* hessian) {
  const int n = static_cast<int>(p.v.size());
  double penalty = 0;
  for (int k = 0; k < kStrengths; ++k) {
    const double s = ShrinkOf(k, options), off = p.v[static_cast<std::size_t>(k)];
    penalty += s / 2 * off * off;
    if (gradient != nullptr) (*gradient)[static_cast<std::size_t>(k)] -= s * off;
    if (hessian != nullptr) (*hessian)[static_cast<std::size_t>(k * n + k)] -= s;
  }
  const double s = options.shrink;
  const double total = options.total_shrink >= 0 ? options.total_shrink : s;
  const double same = (s + total) / 2, cross = (s - total) / 2;
  for (int t = 0; t < p.teams; ++t) {
    const int a = p.Attack(t), d = p.Defence(t);
    const double x = p.v[static_cast<std::size_t>(a)] - CentreOf(p, a, options);
    const double y = p.v[static_cast<std::size_t>(d)] - CentreOf(p, d, options);
    penalty += same / 2 * (x * x + y * y) + cross * x * y;
    if (gradient != nullptr) {
      (*gradient)[static_cast<std::size_t>(a)] -= same * x + cross * y;
      (*gradient)[static_cast<std::size_t>(d)] -= same * y + cross * x;
    }
    if (hessian != nullptr) {
      (*hessian)[static_cast<std::size_t>(a * n + a)] -= same;
      (*hessian)[static_cast<std::size_t>(d * n + d)] -= same;
      (*hessian)[static_cast<std::size_t>(a * n + d)] -= cross;
      (*hessian)[static_cast<std::size_t>(d * n + a)] -= cross;
    }
  }
  return penalty;
}

// The season's home advantage moves goals between the sides, half of it each way: without
// crowds the home side scores fewer and the away side more.
double Eta1(const Parameters& p, const PairSum& pair) {
  const auto& v = p.v;
  return v[kIntercept] + v[kHome] + (pair.current ? v[kHomeNow] / 2 : 0.0) +
         v[static_cast<std::size_t>(p.Attack(pair.home))] -
         v[static_cast<std::size_t>(p.Defence(pair.away))];
}
double Eta2(const Parameters& p, const PairSum& pair) {
  const auto& v = p.v;
  return v[kIntercept] - (pair.current ? v[kHomeNow] / 2 : 0.0) +
         v[static_cast<std::size_t>(p.Attack(pair.away))] -
         v[static_cast<std::size_t>(p.Defence(pair.home))];
}

// The objective at p; `means` gets each pair's two means there, for the step from p.
double Objective(const Parameters& p, const std::vector<PairSum>& pairs, const FitOptions& options,
                 std::vector<std::array<double, 2>>& means) {
  double total = 0.0;
  means.resize(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const PairSum& pair = pairs[i];
    const double eta1 = Eta1(p, pair), eta2 = Eta2(p, pair);
    means[i] = {std::exp(eta1), std::exp(eta2)};
    total += PairTerms(pair, eta1, eta2, means[i][0], means[i][1], p.v[kRho], false).value;
  }
  return total - ShrinkPenalty(p, options, nullptr, nullptr);
}

// Solves a x = b for a symmetric positive definite a (row-major, n x n) by Cholesky, a
// overwritten by its factor; false when a is not positive definite.
bool SolveCholesky(std::vector<double>& a, const std::vector<double>& rhs, int n,
                   std::vector<double>& x) {
  std::vector<double>& b = x;
  b = rhs;
  const auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i * n + j)]; };
  for (int j = 0; j < n; ++j) {
    double d = at(j, j);
    for (int k = 0; k < j; ++k) d -= at(j, k) * at(j, k);
    if (!(d > 0)) return false;
    at(j, j) = std::sqrt(d);
    // Four rows at a time: each row's sum runs in its own order, but the four run side by side
    // instead of waiting on one another's additions.
    const double* row_j = &at(j, 0);
    int i = j + 1;
    for (; i + 3 < n; i += 4) {
      const double *r0 = &at(i, 0), *r1 = &at(i + 1, 0), *r2 = &at(i + 2, 0), *r3 = &at(i + 3, 0);
      double s0 = r0[j], s1 = r1[j], s2 = r2[j], s3 = r3[j];
      for (int k = 0; k < j; ++k) {
        s0 -= r0[k] * row_j[k];
        s1 -= r1[k] * row_j[k];
        s2 -= r2[k] * row_j[k];
        s3 -= r3[k] * row_j[k];
      }
      at(i, j) = s0 / at(j, j);
      at(i + 1, j) = s1 / at(j, j);
      at(i + 2, j) = s2 / at(j, j);
      at(i + 3, j) = s3 / at(j, j);
    }
    for (; i < n; ++i) {
      double s = at(i, j);
      for (int k = 0; k < j; ++k) s -= at(i, k) * at(j, k);
      at(i, j) = s / at(j, j);
    }
  }
  for (int i = 0; i < n; ++i) {
    double s = b[static_cast<std::size_t>(i)];
    for (int k = 0; k < i; ++k) s -= at(i, k) * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(i)] = s / at(i, i);
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = b[static_cast<std::size_t>(i)];
    for (int k = i + 1; k < n; ++k) s -= at(k, i) * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(i)] = s / at(i, i);
  }
  return true;
}

// The chance of a level score with both counts Poisson and the low scores corrected, before
// the ties' factor: the sum of the diagonal, the correction's two level cells included.
double BaseTieChance(double lambda, double mu, double rho) {
  const double larger = std::max(lambda, mu);
  const int size = std::max(11, static_cast<int>(std::ceil(larger + 8 * std::sqrt(larger) + 10)));
  double total = 0, term_h = std::exp(-lambda), term_a = std::exp(-mu);
  for (int k = 0; k < size; ++k) {
    if (k > 0) {
      term_h *= lambda / k;
      term_a *= mu / k;
    }
    const double term =
        term_h * term_a * (k <= 1 ? std::max(0.0, LowScoreFactor(k, k, lambda, mu, rho)) : 1.0);
    // Past both means the terms only shrink: once one leaves the sum as it was, so does every
    // later one, and the rest of the diagonal cannot move it.
    if (k > 1 && k > larger && total + term == total) break;
    total += term;
  }
  return std::clamp(total, 0.0, 1.0);
}

// The ties' inflation by Newton steps on its one-parameter likelihood, the strengths held:
// the grid becomes (1 - k) of itself plus k spread over its level scores in their own
// proportions, so every pair's tie chance D becomes (1 - k) D + k. A negative k takes ties
// away, as far as every pair keeps a chance of a tie.
double FitTieInflation(const Parameters& p, const std::vector<PairSum>& pairs,
                       const std::vector<std::array<double, 2>>& means, const FitOptions& options) {
  std::vector<double> chance(pairs.size());
  double lowest = -0.5;  // no k below -D / (1 - D) of the most tie-prone pair
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    chance[i] = BaseTieChance(means[i][0], means[i][1], p.v[kRho]);
    if (chance[i] < 1) lowest = std::max(lowest, -0.9 * chance[i] / (1 - chance[i]));
  }
  double k = 0;
  for (int step = 0; step < 50; ++step) {
    double g = -options.draw_shrink * k, h = -options.draw_shrink;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const double d = chance[i], tie = (1 - k) * d + k, rest = pairs[i].weight - pairs[i].ties;
      if (!(tie > 0)) return 0.0;
      g += pairs[i].ties * (1 - d) / tie - rest / (1 - k);
      h -= pairs[i].ties * (1 - d) * (1 - d) / (tie * tie) + rest / ((1 - k) * (1 - k));
    }
    if (!(h < 0) || !std::isfinite(g)) return 0.0;
    const double next = std::clamp(k - g / h, lowest, 0.5);
    const bool done = std::abs(next - k) < 1e-10;
    k = next;
    if (done) break;
  }
  return std::isfinite(k) ? k : 0.0;
}

}  // namespace

GoalFit FitGoalModel(int teams, const std::vector<ModelMatch>& matches, const GoalFit* start,
                     const FitOptions& options) {
  teams = std::max(teams, 0);
  Parameters p;
  if (start != nullptr && static_cast<int>(start->attack.size()) == teams &&
      static_cast<int>(start->defence.size()) == teams) {
    p = FromFit(*start, teams);
  } else {
    p = FromFit(GoalFit{0, 0, 0, 0, std::vector<double>(static_cast<std::size_t>(teams), 0.0),
                        std::vector<double>(static_cast<std::size_t>(teams), 0.0)},
                teams);
    // The mean of all goals, so the first steps are short.
    double goals = 0, weight = 0;
    for (const ModelMatch& m : matches) {
      if (!Usable(m, teams)) continue;
      goals += m.weight * (m.home_goals + m.away_goals);
      weight += m.weight;
    }
    if (goals > 0) p.v[kIntercept] = std::log(goals / (2 * weight));
  }
  const std::vector<PairSum> pairs = SumPairs(teams, matches, options.home_now_shrink > 0);
  const int n = static_cast<int>(p.v.size());
  // Kept across the steps: a fit's steps all have the same size.
  std::vector<double> gradient, hessian, step, negated, damped;
  // The pairs' means at p (the last point the objective was taken at is always p).
  std::vector<std::array<double, 2>> means;
  double value = Objective(p, pairs, options, means);
  // A start whose rho leaves a new match's low score impossible starts without it.
  if (!std::isfinite(value)) {
    p.v[kRho] = 0;
    value = Objective(p, pairs, options, means);
  }
  std::vector<PairJacobian> jacobians;
  jacobians.reserve(pairs.size());
  for (const PairSum& m : pairs) jacobians.push_back(JacobianOf(p, m));
  GoalFit fit;
  int iteration = 0;
  bool converged = false;
  while (!converged && iteration < options.max_iterations && std::isfinite(value)) {
    ++iteration;
    gradient.assign(static_cast<std::size_t>(n), 0.0);
    hessian.assign(static_cast<std::size_t>(n * n), 0.0);
    const auto& v = p.v;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
      const Local l = PairTerms(pairs[pair], 0, 0, means[pair][0], means[pair][1], v[kRho], true);
      const PairJacobian& jacobian = jacobians[pair];
      for (int u = 0; u < 3; ++u) {
        for (int i = 0; i < jacobian.count[u]; ++i) {
          const Term& a = jacobian.terms[u][static_cast<std::size_t>(i)];
          gradient[static_cast<std::size_t>(a.index)] += l.g[u] * a.sign;
        }
      }
      // A local variable's terms name distinct parameters, so each cell still takes its
      // additions in the order of (u, w), whichever of i and w runs inside.
      for (int u = 0; u < 3; ++u) {
        for (int w = 0; w < 3; ++w) {
          if (l.h[u][w] == 0) continue;
          const auto& ws = jacobian.terms[w];
          const int w_count = jacobian.count[w];
          for (int i = 0; i < jacobian.count[u]; ++i) {
            const Term& a = jacobian.terms[u][static_cast<std::size_t>(i)];
            const double c = l.h[u][w] * a.sign;
            double* row = &hessian[static_cast<std::size_t>(a.index * n)];
            for (int k = 0; k < w_count; ++k) {
              row[ws[static_cast<std::size_t>(k)].index] +=
                  c * ws[static_cast<std::size_t>(k)].sign;
            }
          }
        }
      }
    }
    // The negated Hessian of the objective, shrinkage included: positive definite near the
    // maximum; further away it is damped until it is.
    negated.resize(static_cast<std::size_t>(n * n));
    double largest = 0;
    ShrinkPenalty(p, options, &gradient, &hessian);
    for (int k = 0; k < n * n; ++k) negated[static_cast<std::size_t>(k)] = -hessian[k];
    for (int k = 0; k < n; ++k) {
      largest = std::max(largest, std::abs(negated[static_cast<std::size_t>(k * n + k)]));
    }
    double damping = 0;
    bool solved = false;
    for (int attempt = 0; attempt < 30 && !solved; ++attempt) {
      damped = negated;
      for (int k = 0; k < n; ++k) damped[static_cast<std::size_t>(k * n + k)] += damping;
      solved = SolveCholesky(damped, gradient, n, step);
      damping = damping == 0 ? 1e-8 * std::max(largest, 1.0) : damping * 10;
    }
    if (!solved) break;
    // Halved until the objective grows: a step never makes the fit worse.
    double scale = 1.0;
    Parameters tried = p;
    double tried_value = -std::numeric_limits<double>::infinity();
    for (int halving = 0; halving < 40; ++halving, scale /= 2) {
      for (int k = 0; k < n; ++k) {
        tried.v[static_cast<std::size_t>(k)] =
            p.v[static_cast<std::size_t>(k)] + scale * step[static_cast<std::size_t>(k)];
      }
      tried_value = Objective(tried, pairs, options, means);
      if (std::isfinite(tried_value) && tried_value >= value - 1e-12 * std::abs(value)) break;
    }
    if (!std::isfinite(tried_value)) break;
    double moved = 0;
    for (int k = 0; k < n; ++k) moved = std::max(moved, std::abs(scale * step[k]));
    p = std::move(tried);
    value = tried_value;
    // A full Newton step this short leaves the next one near its square: far below 1e-9, so
    // the step that would only confirm it is not taken.
    converged = moved < 1e-9 || (scale == 1.0 && moved < 1e-6);
  }
  fit = ToFit(p);
  fit.iterations = iteration;
  if (options.fit_draws && converged) fit.draw = FitTieInflation(p, pairs, means, options);
  // Who wins the ties played on: the league's home share, with one win each way assumed.
  double home_later = 0, later = 0, tied = 0;
  for (const ModelMatch& m : matches) {
    if (!Usable(m, teams) || m.home_goals != m.away_goals) continue;
    tied += m.weight;
    if (m.extra_winner == 1 || m.extra_winner == 2) {
      later += m.weight;
      home_later += m.extra_winner == 1 ? m.weight : 0;
    }
  }
  fit.overtime_home = (home_later + 1) / (later + 2);
  fit.overtime_share = tied > 0 ? later / tied : 0.0;
  bool finite = std::isfinite(value);
  for (double x : p.v) finite = finite && std::isfinite(x);
  fit.converged = converged && finite;
  return fit;
}

ScoreForecast ForecastMatch(const GoalFit& fit, int home, int away) {
  ScoreForecast f;
  const int teams = static_cast<int>(std::min(fit.attack.size(), fit.defence.size()));
  if (home < 0 || away < 0 || home >= teams || away >= teams) return f;
  const auto h = static_cast<std::size_t>(home), a = static_cast<std::size_t>(away);
  const double eta1 = fit.intercept + fit.home + fit.home_now / 2 + fit.attack[h] - fit.defence[a];
  const double eta2 = fit.intercept - fit.home_now / 2 + fit.attack[a] - fit.defence[h];
  const double lambda = std::exp(eta1), mu = std::exp(eta2);
  if (!std::isfinite(lambda) || !std::isfinite(mu) || !std::isfinite(fit.rho) ||
      lambda > kMaxMean || mu > kMaxMean) {
    return f;
  }
  // Wide enough that what lies beyond is far below any printed digit.
  const double larger = std::max(lambda, mu);
  f.size = std::max(11, static_cast<int>(std::ceil(larger + 8 * std::sqrt(larger) + 10)));
  const auto poisson = [&](double mean) {
    std::vector<double> p(static_cast<std::size_t>(f.size), 0.0);
    if (!(mean > 0)) {
      p[0] = 1.0;  // a mean that underflowed: no goal
      return p;
    }
    // By the recurrence: one exp a side instead of one a cell (no mean beyond kMaxMean
    // underflows the first term).
    p[0] = std::exp(-mean);
    for (int k = 1; k < f.size; ++k) {
      p[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k - 1)] * mean / k;
    }
    return p;
  };
  const std::vector<double> ph = poisson(lambda), pa = poisson(mu);
  f.grid.assign(static_cast<std::size_t>(f.size * f.size), 0.0);
  double total = 0;
  for (int x = 0; x < f.size; ++x) {
    for (int y = 0; y < f.size; ++y) {
      // A correction below 0 (a rho that does not suit these means) counts as none of it.
      const double tau =
          x <= 1 && y <= 1 ? std::max(0.0, LowScoreFactor(x, y, lambda, mu, fit.rho)) : 1.0;
      const double p = ph[static_cast<std::size_t>(x)] * pa[static_cast<std::size_t>(y)] * tau;
      f.grid[static_cast<std::size_t>(x * f.size + y)] = p;
      total += p;
    }
  }
  if (!(total > 0) || !std::isfinite(total)) return ScoreForecast{};
  double ties = 0;
  for (int x = 0; x < f.size; ++x) ties += f.grid[static_cast<std::size_t>(x * f.size + x)] / total;
  // The ties' inflation, where the grid has a tie to inflate; a k that would take a cell below
  // 0 counts as none.
  double k = std::isfinite(fit.draw) && ties > 0 ? fit.draw : 0.0;
  if ((1 - k) * ties + k < 0 || k >= 1) k = 0;
  // Summed in locals, which the compiler cannot otherwise tell from the grid's cells.
  double home_goals = 0, away_goals = 0, home_win = 0, draw = 0, away_win = 0;
  for (int x = 0; x < f.size; ++x) {
    double* row = &f.grid[static_cast<std::size_t>(x * f.size)];
    for (int y = 0; y < f.size; ++y) {
      double& p = row[y];
      p = (1 - k) * p / total + (x == y ? k * (p / total) / ties : 0.0);
      home_goals += x * p;
      away_goals += y * p;
      (x > y ? home_win : x == y ? draw : away_win) += p;
    }
  }
  f.home_goals = home_goals;
  f.away_goals = away_goals;
  f.home_win = home_win;
  f.draw = draw;
  f.away_win = away_win;
  f.overtime_home = std::clamp(fit.overtime_home, 0.0, 1.0);
  f.overtime_share = std::clamp(fit.overtime_share, 0.0, 1.0);
  f.valid = true;
  return f;
}
