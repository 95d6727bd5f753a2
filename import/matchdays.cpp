#include "import/matchdays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <set>
#include <utility>

namespace {

long When(const DatedFixture& f) {
  return static_cast<long>(f.day) * 1440 + std::max(f.minute, 0);
}

struct Attempt {
  std::vector<int> matchdays;
  int extra = 0;  // matchdays beyond the most matches a club plays
};

// One placing of every fixture; `attempt` 0 takes the matches in the order of their distance
// to a matchday's date, a later one shakes that order a little (a search that ran into a
// corner often gets out of it from another start).
Attempt Place(const std::vector<DatedFixture>& fixtures, int teams, unsigned attempt) {
  std::vector<std::size_t> by_time(fixtures.size());
  std::iota(by_time.begin(), by_time.end(), std::size_t{0});
  std::stable_sort(by_time.begin(), by_time.end(), [&](std::size_t a, std::size_t b) {
    return When(fixtures[a]) < When(fixtures[b]);
  });

  // A matchday's date: the median of its clubs' k-th match dates. A club whose match was moved
  // plays its k-th match off the day for a while, but the median holds the others' day.
  std::vector<std::vector<int>> kth(static_cast<std::size_t>(teams) + 1);
  std::vector<std::vector<int>> days_of_kth;
  std::vector<std::array<std::size_t, 2>> index_of(fixtures.size());  // the k of each side
  for (const std::size_t i : by_time) {
    for (const int side : {0, 1}) {
      const int t = side == 0 ? fixtures[i].home : fixtures[i].away;
      const std::size_t k = kth[static_cast<std::size_t>(t)].size();
      index_of[i][static_cast<std::size_t>(side)] = k;
      kth[static_cast<std::size_t>(t)].push_back(fixtures[i].day);
      if (days_of_kth.size() <= k) days_of_kth.resize(k + 1);
      days_of_kth[k].push_back(fixtures[i].day);
    }
  }
  std::vector<double> round_day;
  for (std::vector<int>& days : days_of_kth) {
    std::nth_element(days.begin(), days.begin() + static_cast<long>(days.size() / 2), days.end());
    round_day.push_back(days[days.size() / 2]);
  }

  // Matches nearest a matchday's date are placed first (at equal distance those that are both
  // clubs' k-th match on the k-th matchday, then one club's); a moved match comes last and
  // takes the nearest matchday where both its clubs are still free.
  const auto distance = [&](std::size_t i, std::size_t k) {
    return std::abs(static_cast<double>(fixtures[i].day) - round_day[k]);
  };
  // The matchdays by date: a search for the nearest one runs outward from a match's date and
  // stops once the days on both sides are farther than the best found. Of days as near, the
  // first matchday wins, as in a scan of them all.
  const std::size_t days = round_day.size();
  std::vector<std::size_t> by_date(days);
  std::iota(by_date.begin(), by_date.end(), std::size_t{0});
  std::stable_sort(by_date.begin(), by_date.end(),
                   [&](std::size_t a, std::size_t b) { return round_day[a] < round_day[b]; });
  std::vector<double> dates(days);
  for (std::size_t p = 0; p < days; ++p) dates[p] = round_day[by_date[p]];
  // The nearest matchday that `allowed` lets match i take, `days` for none.
  const auto nearest_day = [&](std::size_t i, const auto& allowed) {
    const auto day = static_cast<double>(fixtures[i].day);
    auto right =
        static_cast<std::size_t>(std::lower_bound(dates.begin(), dates.end(), day) - dates.begin());
    std::size_t left = right;  // [0, left) and [right, days) are still to see
    std::size_t best = days;
    double best_distance = 0;
    while (left > 0 || right < days) {
      const bool from_left =
          right == days || (left > 0 && day - dates[left - 1] <= dates[right] - day);
      const std::size_t k = from_left ? by_date[--left] : by_date[right++];
      const double d = distance(i, k);
      if (best != days && d > best_distance) break;
      if (!allowed(k)) continue;
      if (best == days || d < best_distance || k < best) {
        best = k;
        best_distance = d;
      }
    }
    return best;
  };
  std::vector<double> nearest(fixtures.size());
  std::vector<int> agree(fixtures.size());
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const std::size_t closest = nearest_day(i, [](std::size_t) { return true; });
    nearest[i] = distance(i, closest);
    agree[i] = (index_of[i][0] == closest) + (index_of[i][1] == closest);
  }
  std::uint32_t seed = 2463534242u + 7919u * attempt;
  const auto random = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  };
  if (attempt > 0) {
    for (double& d : nearest) d += static_cast<double>(random() % 1000) / 1000 * 1.5;
  }
  std::vector<std::size_t> placing = by_time;
  std::stable_sort(placing.begin(), placing.end(), [&](std::size_t a, std::size_t b) {
    return nearest[a] != nearest[b] ? nearest[a] < nearest[b] : agree[a] > agree[b];
  });
  // at(k, t): the match club t plays on matchday k, -1 for none.
  // Stored club by club, each club's matchdays side by side, so that the search for a day
  // free for two clubs reads two short runs. A matchday added below holds one match that no
  // swap or wait moves again (they only use the first `days`): one more at most a match.
  const std::size_t stride = days + fixtures.size();
  std::vector<int> busy((static_cast<std::size_t>(teams) + 1) * stride, -1);
  const auto at = [&busy, stride](std::size_t k, std::size_t t) -> int& {
    return busy[t * stride + k];
  };
  std::vector<int> round_of(fixtures.size(), -1);
  std::vector<std::size_t> left;  // no matchday had room for both clubs
  // The nearest matchday where both clubs of match i are free, the earlier of two as near;
  // `days` when there is none.
  const auto nearest_free = [&](std::size_t i) {
    const auto h = static_cast<std::size_t>(fixtures[i].home),
               a = static_cast<std::size_t>(fixtures[i].away);
    return nearest_day(i, [&](std::size_t k) { return at(k, h) < 0 && at(k, a) < 0; });
  };
  for (const std::size_t i : placing) {
    const auto h = static_cast<std::size_t>(fixtures[i].home),
               a = static_cast<std::size_t>(fixtures[i].away);
    if (const std::size_t k = nearest_free(i); k < days) {
      at(k, h) = at(k, a) = static_cast<int>(i);
      round_of[i] = static_cast<int>(k);
    } else {
      left.push_back(i);
    }
  }

  // A match left over has a matchday free for each club, but not the same one: swap the two
  // matchdays along the chain of matches that alternate between them from one club (a Kempe
  // chain), which frees one of them for both. Of the swaps that work, the one that moves
  // matches least far from their dates.
  const auto team = [&](std::size_t i, std::size_t side) {
    return static_cast<std::size_t>(side == 0 ? fixtures[i].home : fixtures[i].away);
  };
  const auto chain = [&](std::size_t start, std::size_t first, std::size_t second) {
    std::vector<std::size_t> path;
    std::size_t club = start, colour = first;
    while (at(colour, club) >= 0) {
      const auto m = static_cast<std::size_t>(at(colour, club));
      if (!path.empty() && path.back() == m) break;
      path.push_back(m);
      club = team(m, 0) == club ? team(m, 1) : team(m, 0);
      colour = colour == first ? second : first;
      if (path.size() > fixtures.size()) break;
    }
    return path;
  };
  const auto place = [&](std::size_t i, std::size_t k) {
    at(k, team(i, 0)) = at(k, team(i, 1)) = static_cast<int>(i);
    round_of[i] = static_cast<int>(k);
  };
  // When no chain works, a match takes a matchday where one of its clubs is busy and the match
  // there waits its turn (a bounded search; a fixed seed keeps the result the same every run).
  std::deque<std::size_t> waiting(left.begin(), left.end());
  std::size_t ejections = 0;
  const std::size_t max_ejections = 20 * fixtures.size();
  std::vector<std::size_t> moved(fixtures.size(), 0);  // the ejection that last placed it
  while (!waiting.empty()) {
    const std::size_t i = waiting.front();
    waiting.pop_front();
    const std::size_t u = team(i, 0), v = team(i, 1);
    if (const std::size_t free_day = nearest_free(i); free_day < days) {
      place(i, free_day);
      continue;
    }
    double best_cost = 0;
    std::size_t best_a = days, best_b = days;
    bool from_v = true;
    for (std::size_t a = 0; a < days; ++a) {
      for (std::size_t b = 0; b < days; ++b) {
        if (a == b) continue;
        // u free on a, v free on b; swap a/b along v's chain so that v is free on a.
        for (const bool side_v : {true, false}) {
          const std::size_t x = side_v ? u : v, y = side_v ? v : u;
          if (at(a, x) >= 0 || at(b, y) >= 0 || at(a, y) < 0) continue;
          const std::vector<std::size_t> path = chain(y, a, b);
          bool reaches_x = false;
          double cost = distance(i, a);
          for (std::size_t p = 0; p < path.size(); ++p) {
            const std::size_t m = path[p];
            reaches_x |= team(m, 0) == x || team(m, 1) == x;
            const std::size_t from = p % 2 == 0 ? a : b, to = p % 2 == 0 ? b : a;
            cost += distance(m, to) - distance(m, from);
          }
          if (reaches_x) continue;
          if (best_a == days || cost < best_cost) {
            best_cost = cost;
            best_a = a;
            best_b = b;
            from_v = side_v;
          }
        }
      }
    }
    if (best_a == days && ejections < max_ejections) {
      std::vector<std::size_t> half_free;
      for (std::size_t k = 0; k < days; ++k) {
        if ((at(k, u) < 0) != (at(k, v) < 0)) half_free.push_back(k);
      }
      if (!half_free.empty()) {
        ++ejections;
        // The match moved longest ago waits its turn, so the search does not go round in
        // circles; a random choice among equals.
        const auto occupant = [&](std::size_t k) {
          return static_cast<std::size_t>(at(k, u) >= 0 ? at(k, u) : at(k, v));
        };
        std::size_t k = half_free[random() % half_free.size()];
        for (const std::size_t c : half_free) {
          if (moved[occupant(c)] < moved[occupant(k)]) k = c;
        }
        const std::size_t j = occupant(k);
        moved[i] = ejections;
        at(k, team(j, 0)) = at(k, team(j, 1)) = -1;
        round_of[j] = -1;
        place(i, k);
        waiting.push_back(j);
        continue;
      }
    }
    if (best_a == days) {  // nothing frees a day for both: a matchday of its own
      round_day.push_back(fixtures[i].day);
      place(i, round_day.size() - 1);
      continue;
    }
    const std::size_t y = from_v ? v : u;
    const std::vector<std::size_t> path = chain(y, best_a, best_b);
    for (const std::size_t m : path) {
      const auto from = static_cast<std::size_t>(round_of[m]);
      at(from, team(m, 0)) = at(from, team(m, 1)) = -1;
    }
    for (std::size_t p = 0; p < path.size(); ++p) {
      const std::size_t m = path[p], to = p % 2 == 0 ? best_b : best_a;
      at(to, team(m, 0)) = at(to, team(m, 1)) = static_cast<int>(m);
      round_of[m] = static_cast<int>(to);
    }
    at(best_a, u) = at(best_a, v) = static_cast<int>(i);
    round_of[i] = static_cast<int>(best_a);
  }

  // Numbered in the order of their dates (the matchdays' own dates only grow).
  std::vector<std::size_t> order(round_day.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return round_day[a] < round_day[b]; });
  std::vector<bool> used(round_day.size(), false);
  for (const int r : round_of) used[static_cast<std::size_t>(r)] = true;
  std::vector<int> number(round_day.size());
  int next = 0;
  for (const std::size_t k : order) number[k] = used[k] ? ++next : 0;
  Attempt result;
  result.matchdays.resize(fixtures.size());
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    result.matchdays[i] = number[static_cast<std::size_t>(round_of[i])];
  }
  result.extra = next - static_cast<int>(days);
  return result;
}

}  // namespace

std::vector<int> InferMatchdays(const std::vector<DatedFixture>& fixtures, int teams) {
  if (fixtures.empty() || teams < 2) return {};
  // A pair that meets twice at the same home is no round robin. A table of the pairs where
  // it is small (this runs for every league of every season), else a set.
  const auto side = static_cast<std::size_t>(teams) + 1;
  std::vector<bool> met(side <= 1024 ? side * side : 0, false);
  std::set<std::pair<int, int>> pairs;
  for (const DatedFixture& f : fixtures) {
    if (f.home < 1 || f.away < 1 || f.home > teams || f.away > teams) return {};
    if (met.empty()) {
      if (!pairs.emplace(f.home, f.away).second) return {};
      continue;
    }
    const std::size_t pair =
        static_cast<std::size_t>(f.home) * side + static_cast<std::size_t>(f.away);
    if (met[pair]) return {};
    met[pair] = true;
  }
  // A few starts at most: the first nearly always places every match; the best one stands.
  constexpr unsigned kAttempts = 12;
  Attempt best = Place(fixtures, teams, 0);
  for (unsigned attempt = 1; attempt < kAttempts && best.extra > 0; ++attempt) {
    Attempt next = Place(fixtures, teams, attempt);
    if (next.extra < best.extra) best = std::move(next);
  }
  return best.matchdays;
}
