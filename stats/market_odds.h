// The bookmakers' market beside the goal model: its home/draw/away prices turned into
// probabilities with the margin taken out, scored on the same matches as the model's
// walk-forward forecasts, and the value test: the bets the model's probabilities call worth
// making at prices a bettor could have taken, with their profit and its uncertainty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/odds_backtest.h"

// Decimal odds of a home win, a draw and an away win.
struct MarketPrices {
  double home = 0, draw = 0, away = 0;
};

// How the bookmaker's margin is taken out of 1/price: shared in proportion to each
// probability, by Shin's model of insider trading, or by one power of all three.
enum class MarginMethod { kProportional, kShin, kPower };
// Its name on the command line and in JSON ("shin"), and how a report says it was taken out.
const char* MarginMethodName(MarginMethod method);
const char* MarginMethodWords(MarginMethod method);
std::optional<MarginMethod> ParseMarginMethod(const std::string& name);

// The three probabilities, summing to 1; nothing when a price is no real price (at most 1, or
// not finite) or the prices leave the bookmaker no margin to take out by that method.
std::optional<Probabilities> RemoveMargin(const MarketPrices& prices, MarginMethod method);

// Decimal odds of a yes and a no: over and under 2.5 goals, both teams to score or not.
struct TwoWayPrices {
  double yes = 0, no = 0;
};
// The chance of the yes, the margin taken out of the two as of the three above.
std::optional<double> RemoveMargin(const TwoWayPrices& prices, MarginMethod method);

// What the market said of one backtest forecast's match.
struct MarketQuote {
  std::optional<MarketPrices> market;  // the forecast: e.g. the closing average
  std::optional<MarketPrices> bet;     // a price one bookmaker offered: what a bet is struck at
  std::optional<TwoWayPrices> over_under, both_score;  // over 2.5 goals; both teams to score
};

// The rule of the value test: bet on the outcome whose expected return at the bet price,
// model probability x price - 1, is largest, when it is at least `edge`. Stakes are 1 unit
// (flat), or with `kelly` > 0 that fraction of the Kelly stake of a bank of 100 units.
struct ValueRule {
  double edge = 0.05;
  double kelly = 0;
};

struct ValueBet {
  std::size_t forecast = 0;  // in BacktestReport::forecasts
  int outcome = 0;           // 0 home win, 1 draw, 2 away win
  double probability = 0, price = 0, stake = 0, profit = 0;
  MarketPrices offered;  // the three prices of the bookmaker the bet was struck with
};

// A yes-or-no market beside the model and the league's share so far, on the matches it priced.
struct BinaryVersusMarket {
  BinaryScores model, market, shares;  // means
};

struct SeasonVersusMarket {
  int year = 0;
  ForecastScores model, market;  // means, on the matches the market priced
  BinaryVersusMarket over, both_score;
};

struct MarketComparison {
  MarginMethod method = MarginMethod::kProportional;
  ForecastScores model, market;  // means, on the same matches
  std::vector<CalibrationBand> model_calibration, market_calibration;
  std::vector<SeasonVersusMarket> seasons;
  BinaryVersusMarket over, both_score;  // over 2.5 goals, both teams to score
  ValueRule rule;
  std::vector<ValueBet> bets;
  double turnover = 0, profit = 0;
  // Profit per unit staked, with a 95 % interval from the spread of the bets' returns.
  double roi = 0, roi_low = 0, roi_high = 0;
};

// `quotes` holds one entry per forecast of `report`. Only forecasts the market priced count.
MarketComparison CompareWithMarket(const BacktestReport& report,
                                   const std::vector<MarketQuote>& quotes, MarginMethod method,
                                   const ValueRule& rule);
