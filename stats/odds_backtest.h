// Home, draw and away probabilities for a league's matches from what came before them, and
// the walk forward that scores them: before each round of each league, fit the goal model on
// the matches already played and forecast the round, next to two plain baselines (the league's
// shares of home wins, draws and away wins so far; the same over every league).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "stats/club_ratings.h"
#include "stats/goal_model.h"
#include "stats/odds_matches.h"

struct OddsOptions {
  // A match's weight halves with every `half_life_days` of its age at the forecast; earlier
  // seasons' matches between clubs of the league count the same way, up to `seasons_back`
  // years back. Without dates a league's rounds are spread evenly over its season.
  double half_life_days = 400;
  int seasons_back = 4;
  // A club new to its league starts from what the league's newcomers did in their first
  // seasons before (their strengths fitted on that season), not from the league's average.
  bool promoted_prior = true;
  FitOptions fit;
  // Where the club ratings speak, their home, draw and away chances count this much against
  // the goal model's (the score grid reweighed to the blend); 0 leaves the goal model alone.
  double rating_weight = 0.5;
  RatingOptions ratings;
};

// The earliest season a forecast in season `year` reads: its clubs' earlier matches, the
// ratings and the newcomers' priors (whose first season needs the one before it). Seasons
// before it change only the league's shares, which stand in where there is no fit.
int FirstYearForecastReads(int year, const OddsOptions& options = {});

// The ratings walked through every season before `season` and league `league`'s first
// `played` matches of it.
ClubRatings RatingsBefore(const std::vector<OddsSeason>& seasons, std::size_t season,
                          std::size_t league, std::size_t played, const OddsOptions& options = {});
// `f` blended with the ratings' chances for the match, where they speak; true if they did.
bool BlendRatings(ScoreForecast& f, const ClubRatings& ratings, const OddsLeague& league, int home,
                  int away, const OddsOptions& options = {});

// The day a league's matches are taken to be played on: their dates when all are known, else
// the league's rounds spread from mid-August of the year before the season's to mid-May.
std::vector<double> MatchDays(const OddsSeason& season, const OddsLeague& league);

// Fewer matches than this (this season's and earlier ones' between the league's clubs) give
// no fit: the league's shares stand in.
int MatchesNeeded(int teams);

// Home wins, draws and away wins counted.
struct OutcomeCounts {
  std::array<long, 3> of{};       // by OutcomeIndex: home wins, draws, away wins
  long over = 0, both_score = 0;  // over 2.5 goals; both teams scored
  void Add(int home_goals, int away_goals);
  void Add(const OutcomeCounts& other);
  long total() const { return of[0] + of[1] + of[2]; }
  // The shares with one match more of each outcome, so that no outcome is ever impossible
  // (a third each before any match).
  std::array<double, 3> Shares() const;
  // The shares of matches over 2.5 goals and where both scored, one match more each way.
  double OverShare() const;
  double BothScoreShare() const;
};

// The model's input for league `league` of season `season` before its match `played` (after
// its last one when `played` is all): the earlier seasons' matches between its clubs, then its
// own first `played` matches, weighted by their age.
std::vector<ModelMatch> FitInput(const std::vector<OddsSeason>& seasons, std::size_t season,
                                 std::size_t league, std::size_t played,
                                 const OddsOptions& options = {});
// options.fit with the league's clubs' priors: newcomers to the league drawn towards what the
// newcomers of its earlier seasons did, the others towards the average.
FitOptions FitOptionsFor(const std::vector<OddsSeason>& seasons, std::size_t season,
                         std::size_t league, const OddsOptions& options = {});
// The league's outcomes so far: the earlier seasons of a league of the same name, then its own
// first `played` matches.
OutcomeCounts LeagueCounts(const std::vector<OddsSeason>& seasons, std::size_t season,
                           std::size_t league, std::size_t played);

// A forecast's three probabilities, home win first.
using Probabilities = std::array<double, 3>;

struct BacktestForecast {
  int year = 0;
  std::size_t league = 0;  // in its season
  int round = -1;
  int home = 0, away = 0;  // team numbers in the league, from 0
  Probabilities model{}, league_shares{}, all_shares{};
  // Over 2.5 goals and both teams to score: the model's chance and the league's share so far.
  double over = 0, both_score = 0, over_share = 0, both_score_share = 0;
  bool fitted = false;   // false: too few matches or no convergence, the league's shares stand in
  bool too_few = false;  // not fitted for too few matches
  int home_goals = 0, away_goals = 0;  // what followed, at regulation
};

// The mean scores of a list of forecasts: ranked probability score, log loss (natural log),
// Brier score (summed over the three outcomes); lower is better for all three.
struct ForecastScores {
  long forecasts = 0;
  double rps = 0, log_loss = 0, brier = 0;  // sums until Mean()
  void Add(const Probabilities& p, int home_goals, int away_goals);
  ForecastScores Mean() const;
};

// The mean scores of yes-or-no forecasts: Brier score and log loss (natural log).
struct BinaryScores {
  long forecasts = 0;
  double brier = 0, log_loss = 0;  // sums until Mean()
  void Add(double p, bool happened);
  BinaryScores Mean() const;
};

// Forecasts whose draw probability falls in [low, high), with the draws that followed.
struct CalibrationBand {
  double low = 0, high = 0;
  long forecasts = 0, draws = 0;
  double forecast_sum = 0;
};

// The parameters chosen for one scored season by walk-forward on the seasons before it.
struct SeasonTuning {
  int year = 0;
  double half_life_days = 0;
  double shrink = 0;
  int tuned_from = 0, tuned_to = 0;  // the seasons scored to choose them; 0: none, defaults
  double rps = 0;                    // their model RPS there
};

struct BacktestReport {
  std::vector<BacktestForecast> forecasts;  // season by season, league by league, in file order
  ForecastScores model, league_shares, all_shares;  // means
  std::vector<CalibrationBand> calibration;         // the model's draw probability
  BinaryScores over_model, over_shares, both_score_model, both_score_shares;  // means
  long fitted = 0, too_few = 0, not_converged = 0;
  std::vector<SeasonTuning> tuning;  // with tuning: the parameters each scored season had
};

// The means, the calibration and the counts of a report, from its forecasts.
void SummariseBacktest(BacktestReport& report);

// Every season in turn: forecasts for the seasons from `from_year` on (the earlier ones are
// only learnt from). The rounds of a league are its runs of matches with one prefix; the
// leagues of a season advance together, round by round, for the all-leagues shares.
BacktestReport RunOddsBacktest(const std::vector<OddsSeason>& seasons, int from_year = 0,
                               const OddsOptions& options = {});

// The parameter values tuning tries.
struct TuningGrid {
  std::vector<double> half_life_days = {200, 400, 800};
  std::vector<double> shrink = {3, 6, 12};
  // Of the seasons before the one to forecast, the latest this many are scored to choose.
  int seasons_scored = 5;
};

// The parameters the grid's best model RPS chose on the seasons before `before_year` (each of
// them scored with the seasons before it as history, the first one only learnt from), and
// the seasons it scored; `options` itself, with tuned_from 0, when there is none to score.
// Nothing of `before_year` or later is read.
SeasonTuning TuneOddsOptions(const std::vector<OddsSeason>& seasons, int before_year,
                             const OddsOptions& options = {}, const TuningGrid& grid = {});

// RunOddsBacktest with every scored season's parameters chosen by TuneOddsOptions on the
// seasons before it: nested walk-forward, no forecast made with what it is scored on.
BacktestReport RunTunedOddsBacktest(const std::vector<OddsSeason>& seasons, int from_year = 0,
                                    const OddsOptions& options = {}, const TuningGrid& grid = {});
