/*
 * Replays seasons round by round, forecasting each match with a goal model fitted on earlier
 * matches and scoring it beside plain shares of past outcomes. RunOddsBacktest carries outcome
 * counts, newcomers' strengths and club ratings from season to season; in each round it fits,
 * writes the forecasts and only then adds the results. FitInput, RatingsBefore, FitOptionsFor and
 * LeagueCounts build such inputs afresh for one point of one league's season. The tuning functions
 * run the same backtest on a window of past seasons to choose the half-life and the shrinkage.
 * Seasons must stand in ascending order of year, since the backward walks stop at the first one
 * too old.
 */
#include "stats/odds_backtest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "stats/score_markets.h"

namespace {

// Bands of the draw probability, in points: football's draws mostly lie between 20 and 30.
constexpr double kBandEdges[] = {0.0, 0.15, 0.20, 0.25, 0.30, 0.35, 1.0};

// The runs of one round prefix: [begin, end) of the league's matches.
std::vector<std::pair<std::size_t, std::size_t>> Rounds(const OddsLeague& league) {
  std::vector<std::pair<std::size_t, std::size_t>> rounds;
  for (std::size_t i = 0; i < league.matches.size(); ++i) {
    // At i = 0 the list is still empty, so matches[i - 1] is not read. A prefix that comes back
    // after another one opens a new round.
    if (rounds.empty() || league.matches[i].round != league.matches[i - 1].round) {
      rounds.emplace_back(i, i);
    }
    // The end moves along with each match: prefixes A, A, B give [0, 2) and [2, 3).
    rounds.back().second = i + 1;
  }
  return rounds;
}

// A match with the day it was played on, weighed at each forecast by its age then.
struct TimedMatch {
  // Its weight is only a starting value of 1; Weighed sets the real one on a copy, so one list
  // serves every round.
  ModelMatch match;
  double day = 0;
};

// The earlier seasons' part of FitInput.
std::vector<TimedMatch> EarlierInput(const std::vector<OddsSeason>& seasons, std::size_t season,
                                     std::size_t league, const OddsOptions& options) {
  // Collects past matches between clubs that are both in this league now, whichever league they
  // met in then, with team numbers translated to this season's.
  std::vector<TimedMatch> input;
  const OddsSeason& now = seasons[season];
  const OddsLeague& own = now.leagues[league];
  std::unordered_map<std::string, int> team_of;
  for (std::size_t t = 0; t < own.keys.size(); ++t)
    team_of.emplace(own.keys[t], static_cast<int>(t));
  // Counts down from the season before; testing before the decrement keeps the unsigned index from
  // wrapping when `season` is 0.
  for (std::size_t s = season; s-- > 0;) {
    const int back = now.year - seasons[s].year;
    if (back <= 0) continue;
    // Going backwards the years only get older, so nothing further down can be in reach.
    if (back > options.seasons_back) break;
    for (const OddsLeague& earlier : seasons[s].leagues) {
      std::vector<int> mapped(earlier.keys.size(), -1);
      bool any = false;
      for (std::size_t t = 0; t < earlier.keys.size(); ++t) {
        const auto it = team_of.find(earlier.keys[t]);
        if (it != team_of.end()) mapped[t] = it->second;
        any |= it != team_of.end();
      }
      // Without a shared club no match can qualify, which spares working out the days.
      if (!any) continue;
      const std::vector<double> days = MatchDays(seasons[s], earlier);
      for (std::size_t i = 0; i < earlier.matches.size(); ++i) {
        const OddsMatch& m = earlier.matches[i];
        // A team number outside the league's keys is treated like a club that is not here now: -1,
        // and the match is dropped.
        const auto side = [&](int t) {
          return t >= 0 && static_cast<std::size_t>(t) < mapped.size()
                     ? mapped[static_cast<std::size_t>(t)]
                     : -1;
        };
        const int home = side(m.home), away = side(m.away);
        // The fit has strengths only for this league's teams, so both sides need a number in it.
        if (home >= 0 && away >= 0) {
          input.push_back({{home, away, m.home_goals, m.away_goals, 1.0, m.extra_winner}, days[i]});
        }
      }
    }
  }
  return input;
}

// Adds the first `played` matches of the league itself, whose team numbers need no translation.
// The final `true` is set only here; the other places that build a ModelMatch leave that field at
// its default.
void AppendPlayed(const OddsLeague& league, const std::vector<double>& days, std::size_t played,
                  std::vector<TimedMatch>& input) {
  for (std::size_t i = 0; i < played && i < league.matches.size(); ++i) {
    const OddsMatch& m = league.matches[i];
    input.push_back(
        {{m.home, m.away, m.home_goals, m.away_goals, 1.0, m.extra_winner, true}, days[i]});
  }
}

// The matches weighed at day `now`: halved with every half-life of age.
std::vector<ModelMatch> Weighed(const std::vector<TimedMatch>& input, double now,
                                const OddsOptions& options) {
  std::vector<ModelMatch> weighed;
  weighed.reserve(input.size());
  // A half-life that is zero, negative, infinite or not a number turns the ageing off, and the
  // weights stay as they were.
  const bool decays = options.half_life_days > 0 && std::isfinite(options.half_life_days);
  for (const TimedMatch& t : input) {
    ModelMatch m = t.match;
    // With a half-life of 365 days a match 730 days old weighs 2^-2 = 0.25. The bound at 0 keeps a
    // match dated after `now` from weighing more than 1.
    if (decays) m.weight = std::exp2(-std::max(0.0, now - t.day) / options.half_life_days);
    weighed.push_back(m);
  }
  return weighed;
}

// The day of match `played` of the league, or a week after its last.
double DayBefore(const std::vector<double>& days, std::size_t played) {
  // `played` is a count and also the index of the next match, so this is the day the forecast is
  // for. A league without matches gives 0.
  if (played < days.size()) return days[played];
  return days.empty() ? 0.0 : days.back() + 7;
}

// The league of the same name in the season a year before, if the archive has it.
const OddsLeague* LeagueYearBefore(const std::vector<OddsSeason>& seasons, std::size_t season,
                                   std::size_t league) {
  const OddsSeason& now = seasons[season];
  for (std::size_t s = season; s-- > 0;) {
    // Anything older than one year back ends the search; entries of the same year are passed over
    // by the next line. The pointer returned points into `seasons` and lasts only as long as that
    // vector is unchanged.
    if (seasons[s].year < now.year - 1) break;
    if (seasons[s].year != now.year - 1) continue;
    for (const OddsLeague& l : seasons[s].leagues) {
      if (l.name == now.leagues[league].name) return &l;
    }
  }
  return nullptr;
}

// The teams of a league that did not play in it a year before; none when the archive does
// not have that season's league.
std::vector<bool> Newcomers(const std::vector<OddsSeason>& seasons, std::size_t season,
                            std::size_t league) {
  const OddsLeague& own = seasons[season].leagues[league];
  std::vector<bool> newcomer(own.keys.size(), false);
  const OddsLeague* before = LeagueYearBefore(seasons, season, league);
  // Without a season to compare with, no club counts as new; otherwise the first season of an
  // archive would make newcomers of them all.
  if (before == nullptr) return newcomer;
  for (std::size_t t = 0; t < own.keys.size(); ++t) {
    newcomer[t] =
        std::find(before->keys.begin(), before->keys.end(), own.keys[t]) == before->keys.end();
  }
  return newcomer;
}

// The newcomers' priors and the ratings of `odds` read at most this many years back, so that
// a forecast costs the same however long the archive (a rating carries 0.9 a season: what was
// 20 seasons ago weighs an eighth).
constexpr int kHistoryYears = 20;

// What the newcomers of a league's seasons did in them: their strengths summed, each fitted on
// its whole first season alone.
struct NewcomerSums {
  // Plain sums with the number of clubs behind them, so that seasons can be added together and
  // WithPriors can divide once at the end.
  double attack = 0, defence = 0;
  long clubs = 0;
  void Add(const NewcomerSums& other) {
    attack += other.attack;
    defence += other.defence;
    clubs += other.clubs;
  }
  // Reads the results of the whole season, so it may only be called for a season whose matches are
  // no longer to be forecast.
  void Add(const std::vector<OddsSeason>& seasons, std::size_t season, std::size_t league,
           const OddsOptions& options) {
    const std::vector<bool> newcomer = Newcomers(seasons, season, league);
    // A season without newcomers adds nothing, so the costly fit is skipped.
    if (std::find(newcomer.begin(), newcomer.end(), true) == newcomer.end()) return;
    const OddsLeague& own = seasons[season].leagues[league];
    std::vector<ModelMatch> input;
    for (const OddsMatch& m : own.matches) {
      input.push_back({m.home, m.away, m.home_goals, m.away_goals, 1.0, m.extra_winner});
    }
    const int teams = static_cast<int>(own.keys.size());
    if (static_cast<int>(input.size()) < MatchesNeeded(teams)) return;
    // The fit must not lean on priors taken from earlier newcomers, or their average would feed
    // back into itself. Only attack and defence are read from it, so the draws are not fitted.
    FitOptions plain = options.fit;
    plain.prior_attack.clear();
    plain.prior_defence.clear();
    plain.fit_draws = false;
    const GoalFit fit = FitGoalModel(teams, input, nullptr, plain);
    // A fit that did not converge adds neither strengths nor clubs, which leaves the average as it
    // was.
    if (!fit.converged) return;
    for (std::size_t t = 0; t < newcomer.size(); ++t) {
      if (!newcomer[t]) continue;
      attack += fit.attack[t];
      defence += fit.defence[t];
      ++clubs;
    }
  }
};

FitOptions WithPriors(const std::vector<OddsSeason>& seasons, std::size_t season,
                      std::size_t league, const NewcomerSums& sums, const OddsOptions& options) {
  FitOptions fit = options.fit;
  // Also keeps the divisions below from dividing by 0 when no newcomer has been measured yet.
  if (!options.promoted_prior || sums.clubs == 0) return fit;
  const std::vector<bool> newcomer = Newcomers(seasons, season, league);
  // Newcomers start from the average of past ones, the other teams from 0: an attack sum of -0.6
  // over 4 clubs gives each newcomer -0.15.
  fit.prior_attack.assign(newcomer.size(), 0.0);
  fit.prior_defence.assign(newcomer.size(), 0.0);
  for (std::size_t t = 0; t < newcomer.size(); ++t) {
    if (!newcomer[t]) continue;
    fit.prior_attack[t] = sums.attack / static_cast<double>(sums.clubs);
    fit.prior_defence[t] = sums.defence / static_cast<double>(sums.clubs);
  }
  return fit;
}

}  // namespace

int FirstYearForecastReads(int year, const OddsOptions& options) {
  // The extra year is there because a newcomer of the oldest season read is recognised by the
  // season before it. For 2020 with 5 seasons back this gives 2020 - 21 = 1999.
  return year - std::max(kHistoryYears + 1, options.seasons_back);
}

int MatchesNeeded(int teams) {
  // One match per team on average, earlier seasons included and regardless of weight; 18 teams
  // need 18 matches. It does not ask that each team has played.
  return std::max(teams, 2);
}

void OutcomeCounts::Add(int home_goals, int away_goals) {
  ++of[OutcomeIndex(home_goals, away_goals)];
  // Over 2.5 goals means 3 or more; the comparisons add 0 or 1.
  over += home_goals + away_goals > 2;
  both_score += home_goals > 0 && away_goals > 0;
}

void OutcomeCounts::Add(const OutcomeCounts& other) {
  for (std::size_t k = 0; k < of.size(); ++k) of[k] += other.of[k];
  over += other.over;
  both_score += other.both_score;
}

double OutcomeCounts::OverShare() const {
  // Counts one yes and one no beforehand, so the share never reaches 0 or 1: 6 of 10 matches give
  // 7/12, and no matches at all give 1/2.
  return (over + 1.0) / static_cast<double>(total() + 2);
}

double OutcomeCounts::BothScoreShare() const {
  return (both_score + 1.0) / static_cast<double>(total() + 2);
}

void BinaryScores::Add(double p, bool happened) {
  const double o = happened ? 1.0 : 0.0;
  ++forecasts;
  brier += (p - o) * (p - o);
  // The loss is taken on the chance given to what happened: 0.8 for a yes costs 0.22, for a no
  // 1.61. The bound limits a single loss to about 34.5.
  log_loss -= std::log(std::max(happened ? p : 1 - p, 1e-15));
}

// Turns the sums into means but keeps the count, so calling it on its own result would divide a
// second time. Without forecasts the zeros are returned undivided.
BinaryScores BinaryScores::Mean() const {
  if (forecasts == 0) return *this;
  const double n = static_cast<double>(forecasts);
  return {forecasts, brier / n, log_loss / n};
}

std::array<double, 3> OutcomeCounts::Shares() const {
  const double n = static_cast<double>(total() + 3);
  // One match of each outcome is counted beforehand, so none gets probability 0: 5 home wins, 2
  // draws and 3 away wins give 6/13, 3/13 and 4/13.
  return {(of[0] + 1) / n, (of[1] + 1) / n, (of[2] + 1) / n};
}

std::vector<double> MatchDays(const OddsSeason& season, const OddsLeague& league) {
  std::vector<double> days(league.matches.size(), 0.0);
  bool dated = !league.matches.empty();
  // A day of 0 stands for no date. One undated match is enough to spread the whole league by
  // rounds, so that real and made-up days are never mixed within it.
  for (const OddsMatch& m : league.matches) dated = dated && m.day != 0;
  if (dated) {
    for (std::size_t i = 0; i < days.size(); ++i) days[i] = league.matches[i].day;
    return days;
  }
  const std::vector<std::pair<std::size_t, std::size_t>> rounds = Rounds(league);
  // Mid-August of the year before the season's year, in days since 1970, to mid-May.
  const double start = (season.year - 1971) * 365.25 + 225, length = 270;
  for (std::size_t k = 0; k < rounds.size(); ++k) {
    // Rounds are spaced evenly over the length: 28 rounds lie 270 / 27 = 10 days apart. A single
    // round takes the start day, which avoids dividing by 0.
    const double day = start + (rounds.size() > 1 ? length * static_cast<double>(k) /
                                                        static_cast<double>(rounds.size() - 1)
                                                  : 0.0);
    for (std::size_t i = rounds[k].first; i < rounds[k].second; ++i) days[i] = day;
  }
  return days;
}

// What the goal model is fitted on before match number `played` of the league: earlier seasons
// first, then this season's matches before it, weighed at that match's day. An index out of range
// gives an empty list.
std::vector<ModelMatch> FitInput(const std::vector<OddsSeason>& seasons, std::size_t season,
                                 std::size_t league, std::size_t played,
                                 const OddsOptions& options) {
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return {};
  const OddsLeague& own = seasons[season].leagues[league];
  const std::vector<double> days = MatchDays(seasons[season], own);
  std::vector<TimedMatch> input = EarlierInput(seasons, season, league, options);
  AppendPlayed(own, days, played, input);
  return Weighed(input, DayBefore(days, played), options);
}

// Rebuilds the ratings from nothing by replaying past seasons in order. It adds only leagues of
// this name, whereas RunOddsBacktest adds the matches of every league to one set of ratings.
ClubRatings RatingsBefore(const std::vector<OddsSeason>& seasons, std::size_t season,
                          std::size_t league, std::size_t played, const OddsOptions& options) {
  ClubRatings ratings(options.ratings);
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return ratings;
  const std::string& name = seasons[season].leagues[league].name;
  for (std::size_t s = 0; s < season; ++s) {
    if (seasons[s].year < seasons[season].year - kHistoryYears) continue;
    // Each season is opened before its matches are added, in the same order of calls as in
    // RunOddsBacktest.
    ratings.StartSeason(seasons, s, &name, false);
    for (const OddsLeague& l : seasons[s].leagues) {
      if (l.name != name) continue;
      for (const OddsMatch& m : l.matches) ratings.Add(l, m);
    }
  }
  ratings.StartSeason(seasons, season, &name);
  const OddsLeague& own = seasons[season].leagues[league];
  for (std::size_t i = 0; i < played && i < own.matches.size(); ++i) {
    ratings.Add(own, own.matches[i]);
  }
  return ratings;
}

bool BlendRatings(ScoreForecast& f, const ClubRatings& ratings, const OddsLeague& league, int home,
                  int away, const OddsOptions& options) {
  const double w = options.rating_weight;
  Probabilities r{};
  // On false the forecast is left as it was. Writing the test as !(w > 0) also turns away a weight
  // that is not a number.
  if (!f.valid || !(w > 0) || !ratings.Forecast(league, home, away, r)) return false;
  const double v = std::min(w, 1.0);
  // Weights the two forecasts and fits the score grid to the result: with v = 0.25, a home win at
  // 0.5 in the model and 0.6 by the ratings becomes 0.525.
  ReweighGrid(f, {(1 - v) * f.home_win + v * r[0], (1 - v) * f.draw + v * r[1],
                  (1 - v) * f.away_win + v * r[2]});
  return true;
}

// Gathers for one league what RunOddsBacktest collects as it goes along. Every past season of the
// league that has newcomers and enough matches costs a fit, so this is slow to call in a loop.
FitOptions FitOptionsFor(const std::vector<OddsSeason>& seasons, std::size_t season,
                         std::size_t league, const OddsOptions& options) {
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return options.fit;
  NewcomerSums sums;
  if (options.promoted_prior) {
    for (std::size_t s = 0; s < season; ++s) {
      if (seasons[s].year < seasons[season].year - kHistoryYears) continue;
      for (std::size_t l = 0; l < seasons[s].leagues.size(); ++l) {
        if (seasons[s].leagues[l].name == seasons[season].leagues[league].name) {
          sums.Add(seasons, s, l, options);
        }
      }
    }
  }
  return WithPriors(seasons, season, league, sums, options);
}

OutcomeCounts LeagueCounts(const std::vector<OddsSeason>& seasons, std::size_t season,
                           std::size_t league, std::size_t played) {
  OutcomeCounts counts;
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return counts;
  const OddsLeague& own = seasons[season].leagues[league];
  // There is no limit on years here: all earlier seasons of the league's name count, as they do in
  // the backtest's own counts per name.
  for (std::size_t s = 0; s < season; ++s) {
    for (const OddsLeague& earlier : seasons[s].leagues) {
      if (earlier.name != own.name) continue;
      for (const OddsMatch& m : earlier.matches) counts.Add(m.home_goals, m.away_goals);
    }
  }
  for (std::size_t i = 0; i < played && i < own.matches.size(); ++i) {
    counts.Add(own.matches[i].home_goals, own.matches[i].away_goals);
  }
  return counts;
}

void ForecastScores::Add(const Probabilities& p, int home_goals, int away_goals) {
  const int outcome = OutcomeIndex(home_goals, away_goals);
  Probabilities o{};
  o[static_cast<std::size_t>(outcome)] = 1.0;
  // The ranked probability score compares running totals, so a miss by one step costs less than a
  // miss by two. For 0.5, 0.3, 0.2 and a home win the differences are -0.5 and -0.2, giving (0.25
  // + 0.04) / 2 = 0.145. The third total is 1 on both sides and adds nothing.
  const double first = p[0] - o[0], second = p[0] + p[1] - o[0] - o[1];
  ++forecasts;
  rps += (first * first + second * second) / 2;
  // A probability of 0 would be an infinite loss; no forecast here gives one, but a bound
  // keeps the sum finite whatever comes in.
  log_loss -= std::log(std::max(p[static_cast<std::size_t>(outcome)], 1e-15));
  // Sums the squares of all three outcomes, so it runs from 0 to 2, unlike the single square in
  // BinaryScores.
  for (int k = 0; k < 3; ++k) brier += (p[k] - o[k]) * (p[k] - o[k]);
}

ForecastScores ForecastScores::Mean() const {
  if (forecasts == 0) return *this;
  const double n = static_cast<double>(forecasts);
  return {forecasts, rps / n, log_loss / n, brier / n};
}

// Only seasons from `from_year` on get forecasts, but the ones before still feed the counts, the
// ratings and the newcomers' strengths.
BacktestReport RunOddsBacktest(const std::vector<OddsSeason>& seasons, int from_year,
                               const OddsOptions& options) {
  BacktestReport report;
  OutcomeCounts all_before;                      // every league of the earlier seasons
  std::map<std::string, OutcomeCounts> by_name;  // each league name's earlier seasons
  // What each league name's newcomers did, season by season.
  std::map<std::string, std::vector<std::pair<int, NewcomerSums>>> newcomers;
  ClubRatings ratings(options.ratings);
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    const OddsSeason& season = seasons[s];
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> rounds;
    std::vector<OutcomeCounts> all_in_round;  // this season's k-th rounds of every league
    for (const OddsLeague& league : season.leagues) {
      rounds.push_back(Rounds(league));
      // Leagues may differ in their number of rounds; the list grows to the longest, and shorter
      // leagues add nothing to the later entries.
      if (all_in_round.size() < rounds.back().size()) all_in_round.resize(rounds.back().size());
      for (std::size_t k = 0; k < rounds.back().size(); ++k) {
        for (std::size_t i = rounds.back()[k].first; i < rounds.back()[k].second; ++i) {
          all_in_round[k].Add(league.matches[i].home_goals, league.matches[i].away_goals);
        }
      }
    }
    // Before the k-th round of any league: the earlier seasons and every league's rounds
    // before its k-th.
    std::vector<OutcomeCounts> all_before_round(all_in_round.size() + 1, all_before);
    // Running totals: entry k holds everything before round k and not the round itself. Rounds of
    // different leagues are matched by their number, not by their day.
    for (std::size_t k = 0; k < all_in_round.size(); ++k) {
      all_before_round[k + 1] = all_before_round[k];
      all_before_round[k + 1].Add(all_in_round[k]);
    }
    const bool scored = season.year >= from_year;
    ratings.StartSeason(seasons, s);
    // A season that is not scored goes into the ratings at once; a scored one is added round by
    // round below, after its forecasts.
    if (!scored) {
      for (const OddsLeague& league : season.leagues) {
        for (const OddsMatch& m : league.matches) ratings.Add(league, m);
      }
    }
    for (std::size_t l = 0; l < season.leagues.size() && scored; ++l) {
      const OddsLeague& league = season.leagues[l];
      const int teams = static_cast<int>(league.keys.size());
      const std::vector<double> days = MatchDays(season, league);
      // Worked out once per league, since only the weights change from round to round.
      const std::vector<TimedMatch> earlier = EarlierInput(seasons, s, l, options);
      NewcomerSums recent;
      for (const auto& [year, sums] : newcomers[league.name]) {
        if (year >= season.year - kHistoryYears) recent.Add(sums);
      }
      const FitOptions fit_options = WithPriors(seasons, s, l, recent, options);
      // A copy, because the rounds below add to it while by_name receives the whole season
      // afterwards; a reference would count each match twice.
      OutcomeCounts league_counts = by_name[league.name];
      GoalFit previous;
      bool warm = false;
      for (std::size_t k = 0; k < rounds[l].size(); ++k) {
        const auto [begin, end] = rounds[l][k];
        std::vector<TimedMatch> timed = earlier;
        AppendPlayed(league, days, begin, timed);
        // `begin` is both the number of matches already played and the index of the round's first
        // match, so the weights are those of the day the round starts.
        const std::vector<ModelMatch> input = Weighed(timed, DayBefore(days, begin), options);
        GoalFit fit;
        bool fitted = false;
        if (static_cast<int>(input.size()) >= MatchesNeeded(teams)) {
          // Hands on the last fit that converged, or nothing before there is one. A failed fit
          // does not replace it.
          fit = FitGoalModel(teams, input, warm ? &previous : nullptr, fit_options);
          fitted = fit.converged;
          if (fitted) {
            previous = fit;
            warm = true;
          }
        }
        const Probabilities league_p = league_counts.Shares();
        const Probabilities all_p = all_before_round[k].Shares();
        for (std::size_t i = begin; i < end; ++i) {
          const OddsMatch& m = league.matches[i];
          BacktestForecast f;
          f.year = season.year;
          f.league = l;
          f.round = m.round;
          f.home = m.home;
          f.away = m.away;
          // The league's shares stand in until a valid model forecast overwrites them, so a match
          // without a fit scores the same for the model as for the shares.
          f.model = f.league_shares = league_p;
          f.all_shares = all_p;
          f.home_goals = m.home_goals;
          f.away_goals = m.away_goals;
          f.over_share = f.over = league_counts.OverShare();
          f.both_score_share = f.both_score = league_counts.BothScoreShare();
          if (fitted) {
            ScoreForecast score = ForecastMatch(fit, m.home, m.away);
            // The result can be ignored: when nothing is blended, the goal model's own forecast
            // stands.
            BlendRatings(score, ratings, league, m.home, m.away, options);
            if (score.valid) {
              f.model = {score.home_win, score.draw, score.away_win};
              // Comes after the blend, so that these two chances are read from the same reweighed
              // score grid as the three outcomes.
              OverAndBothScore(score, f.over, f.both_score);
              f.fitted = true;
            }
          }
          // Separates a lack of matches from a fit or forecast that failed despite having enough;
          // SummariseBacktest counts the latter as not converged.
          f.too_few = !f.fitted && static_cast<int>(input.size()) < MatchesNeeded(teams);
          report.forecasts.push_back(f);
        }
        // Must follow the loop above: adding a result to the ratings there would let later matches
        // of the round be forecast from it.
        for (std::size_t i = begin; i < end; ++i) {
          league_counts.Add(league.matches[i].home_goals, league.matches[i].away_goals);
          ratings.Add(league, league.matches[i]);
        }
      }
    }
    // Runs for unscored seasons too, and only after all forecasts of this season, since both the
    // counts and the newcomers' fit read its complete results.
    for (std::size_t l = 0; l < season.leagues.size(); ++l) {
      const OddsLeague& league = season.leagues[l];
      OutcomeCounts& counts = by_name[league.name];
      for (const OddsMatch& m : league.matches) counts.Add(m.home_goals, m.away_goals);
      if (options.promoted_prior) {
        NewcomerSums sums;
        sums.Add(seasons, s, l, options);
        if (sums.clubs > 0) newcomers[league.name].emplace_back(season.year, sums);
      }
    }
    // The last entry includes every round of the season; for a season without rounds it is the
    // unchanged starting count.
    all_before = all_before_round.back();
  }
  SummariseBacktest(report);
  return report;
}

// Works out the whole summary from report.forecasts alone and resets its counters and bands first,
// so it can be run again after forecasts from several reports have been joined.
void SummariseBacktest(BacktestReport& report) {
  report.calibration.clear();
  for (std::size_t b = 0; b + 1 < std::size(kBandEdges); ++b) {
    report.calibration.push_back({kBandEdges[b], kBandEdges[b + 1], 0, 0, 0});
  }
  ForecastScores model, league_shares, all_shares;
  BinaryScores over_model, over_shares, both_model, both_shares;
  report.fitted = report.too_few = report.not_converged = 0;
  for (const BacktestForecast& f : report.forecasts) {
    const int hg = f.home_goals, ag = f.away_goals;
    // Each forecast raises exactly one of the three counters, so together they add up to the
    // number of forecasts.
    ++(f.fitted ? report.fitted : f.too_few ? report.too_few : report.not_converged);
    model.Add(f.model, hg, ag);
    league_shares.Add(f.league_shares, hg, ag);
    all_shares.Add(f.all_shares, hg, ag);
    over_model.Add(f.over, hg + ag > 2);
    over_shares.Add(f.over_share, hg + ag > 2);
    both_model.Add(f.both_score, hg > 0 && ag > 0);
    both_shares.Add(f.both_score_share, hg > 0 && ag > 0);
    for (CalibrationBand& band : report.calibration) {
      // A band includes its lower edge and not its upper one, so 0.25 falls in 0.25 to 0.30. The
      // last band also takes 1.0, which would otherwise fit nowhere.
      if (f.model[1] >= band.low && (f.model[1] < band.high || band.high >= 1.0)) {
        ++band.forecasts;
        band.forecast_sum += f.model[1];
        band.draws += hg == ag;
        break;
      }
    }
  }
  report.model = model.Mean();
  report.league_shares = league_shares.Mean();
  report.all_shares = all_shares.Mean();
  report.over_model = over_model.Mean();
  report.over_shares = over_shares.Mean();
  report.both_score_model = both_model.Mean();
  report.both_score_shares = both_shares.Mean();
}

namespace {

// The seasons of `seasons` from `first_year` up to and without `end_year`.
std::vector<OddsSeason> SeasonsBetween(const std::vector<OddsSeason>& seasons, int first_year,
                                       int end_year) {
  std::vector<OddsSeason> between;
  for (const OddsSeason& s : seasons) {
    if (s.year >= first_year && s.year < end_year) between.push_back(s);
  }
  return between;
}

// History enough for the seasons tuning scores: what the model reads of the past and a few
// seasons more for the shares, the newcomers and the ratings, so that a tuning costs the same
// however long the archive.
constexpr int kTuningHistory = 10;

}  // namespace

SeasonTuning TuneOddsOptions(const std::vector<OddsSeason>& seasons, int before_year,
                             const OddsOptions& options, const TuningGrid& grid) {
  // Starts from the caller's own values, which are returned with zeros for the rest when there is
  // too little history to tune on.
  SeasonTuning tuning{before_year, options.half_life_days, options.fit.shrink, 0, 0, 0};
  std::vector<int> years;
  for (const OddsSeason& s : seasons) {
    if (s.year < before_year && (years.empty() || years.back() != s.year)) years.push_back(s.year);
  }
  // The first season has nothing before it to forecast from.
  if (years.size() < 2 || grid.seasons_scored < 1) return tuning;
  // With 8 earlier years and 3 to score, the last 3 are scored; with 3 years and 5 wanted, only 2,
  // as the first year is kept for history.
  const std::size_t scored =
      std::min(years.size() - 1, static_cast<std::size_t>(grid.seasons_scored));
  const int from = years[years.size() - scored];
  // The window ends before `before_year`, so the season the values are chosen for has no say in
  // the choice.
  const std::vector<OddsSeason> window =
      SeasonsBetween(seasons, from - options.seasons_back - kTuningHistory, before_year);
  bool any = false;
  for (const double half_life : grid.half_life_days) {
    for (const double shrink : grid.shrink) {
      OddsOptions tried = options;
      tried.half_life_days = half_life;
      tried.fit.shrink = shrink;
      // Each pair of values costs a full backtest of the window, so the time grows with the
      // product of the two list lengths.
      const double rps = RunOddsBacktest(window, from, tried).model.rps;
      // `any` lets the first pair in, as tuning.rps starts at 0 and no score could be below it. On
      // a tie the earlier pair stays.
      if (!any || rps < tuning.rps) {
        tuning.half_life_days = half_life;
        tuning.shrink = shrink;
        tuning.rps = rps;
        any = true;
      }
    }
  }
  if (any) {
    tuning.tuned_from = from;
    tuning.tuned_to = years.back();
  }
  return tuning;
}

BacktestReport RunTunedOddsBacktest(const std::vector<OddsSeason>& seasons, int from_year,
                                    const OddsOptions& options, const TuningGrid& grid) {
  BacktestReport report;
  std::vector<int> years;
  for (const OddsSeason& s : seasons) {
    if (s.year >= from_year && (years.empty() || years.back() != s.year)) years.push_back(s.year);
  }
  // Each season is tuned on its own past and then forecast with the values found, so the values
  // may differ from year to year.
  for (const int year : years) {
    const SeasonTuning tuning = TuneOddsOptions(seasons, year, options, grid);
    OddsOptions chosen = options;
    chosen.half_life_days = tuning.half_life_days;
    chosen.fit.shrink = tuning.shrink;
    // The same history as the tuning reads, so that each season costs the same however long
    // the archive.
    const BacktestReport one = RunOddsBacktest(
        SeasonsBetween(seasons, year - options.seasons_back - kTuningHistory, year + 1), year,
        chosen);
    report.forecasts.insert(report.forecasts.end(), one.forecasts.begin(), one.forecasts.end());
    report.tuning.push_back(tuning);
  }
  // The summary is taken over all joined forecasts, so a season with more matches weighs more than
  // it would in a mean of yearly means.
  SummariseBacktest(report);
  return report;
}
