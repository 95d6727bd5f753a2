/*
 * Turns earlier results into model input and outcome counts, and replays the seasons in order to
 * score forecasts against what followed. For each round the walk fits the model on weighted
 * earlier seasons plus the league's matches before that round, forecasts the whole round, and only
 * then adds its results to the counts. Where no usable fit exists, the league's shares take the
 * model's place, so all three forecasters are scored on the same matches. Seasons must come in
 * ascending order of year, since both the search backwards and the running counts rely on it.
 */
#include "stats/odds_backtest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Bands of the draw probability, in points: football's draws mostly lie between 20 and 30.
constexpr double kBandEdges[] = {0.0, 0.15, 0.20, 0.25, 0.30, 0.35, 1.0};

// The earlier seasons' part of FitInput.
std::vector<ModelMatch> EarlierInput(const std::vector<OddsSeason>& seasons, std::size_t season,
                                     std::size_t league, const OddsOptions& options) {
  std::vector<ModelMatch> input;
  const OddsSeason& now = seasons[season];
  const OddsLeague& own = now.leagues[league];
  std::unordered_map<std::string, int> team_of;
  // Links a club's key to its number in the current league; if a key occurs twice, the first
  // number stays.
  for (std::size_t t = 0; t < own.keys.size(); ++t)
    team_of.emplace(own.keys[t], static_cast<int>(t));
  // Runs from the season just before this one down to index 0, so the first season too far back
  // ends the search. With decay 0.5 and three seasons back, the weights are 0.5, 0.25 and 0.125.
  for (std::size_t s = season; s-- > 0;) {
    const int back = now.year - seasons[s].year;
    if (back <= 0) continue;
    if (back > options.seasons_back) break;
    const double weight = std::pow(options.decay, back);
    // Written as a negation so that a NaN weight stops the loop as well as one that has reached
    // zero.
    if (!(weight > 0)) break;
    for (const OddsLeague& earlier : seasons[s].leagues) {
      // Translates the earlier league's team numbers into today's, with -1 for clubs not in the
      // current league. Every league of the earlier season is tried, so two clubs that then met in
      // another division still contribute their matches.
      std::vector<int> mapped(earlier.keys.size(), -1);
      bool any = false;
      for (std::size_t t = 0; t < earlier.keys.size(); ++t) {
        const auto it = team_of.find(earlier.keys[t]);
        if (it != team_of.end()) mapped[t] = it->second;
        any |= it != team_of.end();
      }
      if (!any) continue;
      for (const OddsMatch& m : earlier.matches) {
        // A team number outside the key list also becomes -1, which drops the match.
        const auto side = [&](int t) {
          return t >= 0 && static_cast<std::size_t>(t) < mapped.size()
                     ? mapped[static_cast<std::size_t>(t)]
                     : -1;
        };
        const int home = side(m.home), away = side(m.away);
        if (home >= 0 && away >= 0)
          input.push_back({home, away, m.home_goals, m.away_goals, weight});
      }
    }
  }
  return input;
}

void AppendPlayed(const OddsLeague& league, std::size_t played, std::vector<ModelMatch>& input) {
  for (std::size_t i = 0; i < played && i < league.matches.size(); ++i) {
    const OddsMatch& m = league.matches[i];
    input.push_back({m.home, m.away, m.home_goals, m.away_goals, 1.0});
  }
}

int OutcomeIndex(int home_goals, int away_goals) {
  return home_goals > away_goals ? 0 : home_goals == away_goals ? 1 : 2;
}

// The runs of one round prefix: [begin, end) of the league's matches.
std::vector<std::pair<std::size_t, std::size_t>> Rounds(const OddsLeague& league) {
  std::vector<std::pair<std::size_t, std::size_t>> rounds;
  for (std::size_t i = 0; i < league.matches.size(); ++i) {
    // A prefix that returns later opens a new run: rounds 1, 1, 2, 1 give [0, 2), [2, 3) and [3,
    // 4). The test for empty comes first because match 0 has no predecessor.
    if (rounds.empty() || league.matches[i].round != league.matches[i - 1].round) {
      rounds.emplace_back(i, i);
    }
    rounds.back().second = i + 1;
  }
  return rounds;
}

}  // namespace

int MatchesNeeded(int teams) {
  return std::max(teams, 2);
}

void OutcomeCounts::Add(int home_goals, int away_goals) {
  switch (OutcomeIndex(home_goals, away_goals)) {
    case 0:
      ++home;
      break;
    case 1:
      ++draw;
      break;
    default:
      ++away;
  }
}

void OutcomeCounts::Add(const OutcomeCounts& other) {
  home += other.home;
  draw += other.draw;
  away += other.away;
}

std::array<double, 3> OutcomeCounts::Shares() const {
  // The 3 matches the one added to each outcome, which keeps the sum at 1. Counts of 5, 2 and 3
  // give 6/13, 3/13 and 4/13.
  const double n = static_cast<double>(total() + 3);
  return {(home + 1) / n, (draw + 1) / n, (away + 1) / n};
}

std::vector<ModelMatch> FitInput(const std::vector<OddsSeason>& seasons, std::size_t season,
                                 std::size_t league, std::size_t played,
                                 const OddsOptions& options) {
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return {};
  std::vector<ModelMatch> input = EarlierInput(seasons, season, league, options);
  AppendPlayed(seasons[season].leagues[league], played, input);
  return input;
}

OutcomeCounts LeagueCounts(const std::vector<OddsSeason>& seasons, std::size_t season,
                           std::size_t league, std::size_t played) {
  OutcomeCounts counts;
  if (season >= seasons.size() || league >= seasons[season].leagues.size()) return counts;
  const OddsLeague& own = seasons[season].leagues[league];
  // Earlier seasons are matched by league name here, not by club, and count in full however old
  // they are.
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
  // Differences of the cumulative probabilities, so a miss by two steps costs more than a miss by
  // one. A forecast of 0.5, 0.3, 0.2 followed by a draw gives 0.5 and -0.2, hence (0.25 + 0.04) /
  // 2 = 0.145.
  const double first = p[0] - o[0], second = p[0] + p[1] - o[0] - o[1];
  ++forecasts;
  rps += (first * first + second * second) / 2;
  // A probability of 0 would be an infinite loss; no forecast here gives one, but a bound
  // keeps the sum finite whatever comes in.
  log_loss -= std::log(std::max(p[static_cast<std::size_t>(outcome)], 1e-15));
  for (int k = 0; k < 3; ++k) brier += (p[k] - o[k]) * (p[k] - o[k]);
}

ForecastScores ForecastScores::Mean() const {
  // Without forecasts the sums are returned as they are, which avoids dividing by zero.
  if (forecasts == 0) return *this;
  const double n = static_cast<double>(forecasts);
  return {forecasts, rps / n, log_loss / n, brier / n};
}

BacktestReport RunOddsBacktest(const std::vector<OddsSeason>& seasons, int from_year,
                               const OddsOptions& options) {
  BacktestReport report;
  for (std::size_t b = 0; b + 1 < std::size(kBandEdges); ++b) {
    report.calibration.push_back({kBandEdges[b], kBandEdges[b + 1], 0, 0, 0});
  }
  ForecastScores model, league_shares, all_shares;
  OutcomeCounts all_before;                      // every league of the earlier seasons
  std::map<std::string, OutcomeCounts> by_name;  // each league name's earlier seasons
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    const OddsSeason& season = seasons[s];
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> rounds;
    std::vector<OutcomeCounts> all_in_round;  // this season's k-th rounds of every league
    for (const OddsLeague& league : season.leagues) {
      rounds.push_back(Rounds(league));
      // Grows to the league with the most rounds; shorter leagues add nothing to the later
      // entries.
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
    // Running totals with one entry more than there are rounds: entry k excludes round k, and the
    // last holds the whole season, ready to carry into the next.
    for (std::size_t k = 0; k < all_in_round.size(); ++k) {
      all_before_round[k + 1] = all_before_round[k];
      all_before_round[k + 1].Add(all_in_round[k]);
    }
    // Seasons before from_year skip the forecasts but still feed the counts and totals.
    const bool scored = season.year >= from_year;
    for (std::size_t l = 0; l < season.leagues.size() && scored; ++l) {
      const OddsLeague& league = season.leagues[l];
      const int teams = static_cast<int>(league.keys.size());
      const std::vector<ModelMatch> earlier = EarlierInput(seasons, s, l, options);
      // A copy that grows round by round, while by_name keeps to earlier seasons until this one is
      // finished. A new name starts at zero counts, which gives shares of a third each.
      OutcomeCounts league_counts = by_name[league.name];
      GoalFit previous;
      bool warm = false;
      for (std::size_t k = 0; k < rounds[l].size(); ++k) {
        const auto [begin, end] = rounds[l][k];
        std::vector<ModelMatch> input = earlier;
        // The index where the round begins equals the number of matches before it, so none of the
        // round's own results reach the fit.
        AppendPlayed(league, begin, input);
        GoalFit fit;
        bool fitted = false;
        if (static_cast<int>(input.size()) >= MatchesNeeded(teams)) {
          fit = FitGoalModel(teams, input, warm ? &previous : nullptr, options.fit);
          fitted = fit.converged;
          // Only a converged fit becomes the next starting point; after a failure the last
          // converged one stays in use.
          if (fitted) {
            previous = fit;
            warm = true;
          }
        }
        const Probabilities league_p = league_counts.Shares();
        const Probabilities all_p = all_before_round[k].Shares();
        for (std::size_t i = begin; i < end; ++i) {
          const OddsMatch& m = league.matches[i];
          // The model's slot starts with the league's shares and is overwritten only by a valid
          // forecast.
          BacktestForecast f{season.year, l,     m.round, m.home,       m.away,      league_p,
                             league_p,    all_p, false,   m.home_goals, m.away_goals};
          if (fitted) {
            const ScoreForecast score = ForecastMatch(fit, m.home, m.away);
            if (score.valid) {
              f.model = {score.home_win, score.draw, score.away_win};
              f.fitted = true;
            }
          }
          if (f.fitted) {
            ++report.fitted;
          } else if (static_cast<int>(input.size()) < MatchesNeeded(teams)) {
            ++report.too_few;
          } else {
            // Also counts a converged fit whose forecast for this match was not valid.
            ++report.not_converged;
          }
          model.Add(f.model, m.home_goals, m.away_goals);
          league_shares.Add(f.league_shares, m.home_goals, m.away_goals);
          all_shares.Add(f.all_shares, m.home_goals, m.away_goals);
          for (CalibrationBand& band : report.calibration) {
            // Bands include their lower edge, so 0.25 belongs to the one from 0.25 to 0.30; the
            // last band also takes 1.0 itself.
            if (f.model[1] >= band.low && (f.model[1] < band.high || band.high >= 1.0)) {
              ++band.forecasts;
              band.forecast_sum += f.model[1];
              band.draws += m.home_goals == m.away_goals;
              break;
            }
          }
          report.forecasts.push_back(f);
        }
        // Added after the whole round is forecast, so no match affects the shares used for another
        // in its round.
        for (std::size_t i = begin; i < end; ++i) {
          league_counts.Add(league.matches[i].home_goals, league.matches[i].away_goals);
        }
      }
    }
    // Waits until all leagues are forecast, so leagues sharing a name within one season do not see
    // each other's results.
    for (const OddsLeague& league : season.leagues) {
      OutcomeCounts& counts = by_name[league.name];
      for (const OddsMatch& m : league.matches) counts.Add(m.home_goals, m.away_goals);
    }
    all_before = all_before_round.back();
  }
  report.model = model.Mean();
  report.league_shares = league_shares.Mean();
  report.all_shares = all_shares.Mean();
  return report;
}
