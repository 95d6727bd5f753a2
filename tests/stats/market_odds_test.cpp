// The market beside the model: the margin taken out three ways, and the comparison and value
// test on a hand-made backtest whose every figure is worked out here.
#include "stats/market_odds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RemoveMargin, ThreeMethodsEachSumToOneAndKeepTheirOwnShape) {
  const MarketPrices prices{2.0, 3.5, 4.0};  // 1/price sums to 1.0357: a margin of 3.6 %
  const auto p = RemoveMargin(prices, MarginMethod::kProportional);
  ASSERT_TRUE(p);
  const double booked = 0.5 + 1 / 3.5 + 0.25;
  EXPECT_NEAR((*p)[0], 0.5 / booked, 1e-12);
  EXPECT_NEAR((*p)[1], 1 / 3.5 / booked, 1e-12);
  EXPECT_NEAR((*p)[2], 0.25 / booked, 1e-12);

  const auto power = RemoveMargin(prices, MarginMethod::kPower);
  const auto shin = RemoveMargin(prices, MarginMethod::kShin);
  ASSERT_TRUE(power && shin);
  // One power k for all three: log p / log(1/price) is the same k.
  const double k = std::log((*power)[0]) / std::log(0.5);
  EXPECT_NEAR(std::log((*power)[1]) / std::log(1 / 3.5), k, 1e-9);
  EXPECT_NEAR(std::log((*power)[2]) / std::log(0.25), k, 1e-9);
  // One insiders' share z for all three in Shin's formula.
  const auto z_of = [&](double r, double q) {  // solve q = (sqrt(z^2+4(1-z)r^2/B)-z)/(2(1-z))
    const auto f = [&](double z) {
      return (std::sqrt(z * z + 4 * (1 - z) * r * r / booked) - z) / (2 * (1 - z)) - q;
    };
    double low = 0, high = 0.5;
    const bool rising = f(high) > f(low);
    for (int i = 0; i < 200; ++i) {
      const double z = (low + high) / 2;
      ((f(z) < 0) == rising ? low : high) = z;
    }
    return (low + high) / 2;
  };
  EXPECT_NEAR(z_of(0.5, (*shin)[0]), z_of(0.25, (*shin)[2]), 1e-6);
  for (const auto& q : {*power, *shin}) {
    EXPECT_NEAR(q[0] + q[1] + q[2], 1, 1e-9);
    EXPECT_GT(q[0], (*p)[0]);  // both take more of the margin from the outsiders
    EXPECT_LT(q[2], (*p)[2]);
  }

  for (const MarketPrices& bad : {MarketPrices{1.0, 3, 4}, MarketPrices{2, NAN, 4},
                                  MarketPrices{2, 3, -4}, MarketPrices{0, 0, 0}}) {
    EXPECT_FALSE(RemoveMargin(bad, MarginMethod::kProportional));
  }
  // Prices without a margin: only the proportional share is defined.
  EXPECT_TRUE(RemoveMargin({2, 4, 4}, MarginMethod::kProportional));
  EXPECT_FALSE(RemoveMargin({2, 4, 4}, MarginMethod::kShin));
  EXPECT_FALSE(RemoveMargin({2, 4, 4}, MarginMethod::kPower));
}

// Over/under and both teams to score: two prices, the margin taken out as of three.
TEST(RemoveMargin, OfTwoPricesTheYesAndTheNoSumToOne) {
  const TwoWayPrices prices{1.8, 2.0};  // 1/1.8 + 1/2 = 1.0556: a margin of 5.6 %
  const double booked = 1 / 1.8 + 0.5;
  const std::optional<double> p = RemoveMargin(prices, MarginMethod::kProportional);
  ASSERT_TRUE(p);
  EXPECT_NEAR(*p, 1 / 1.8 / booked, 1e-15);
  for (const MarginMethod method :
       {MarginMethod::kProportional, MarginMethod::kShin, MarginMethod::kPower}) {
    const std::optional<double> yes = RemoveMargin(prices, method);
    const std::optional<double> no = RemoveMargin(TwoWayPrices{prices.no, prices.yes}, method);
    ASSERT_TRUE(yes && no) << MarginMethodName(method);
    EXPECT_NEAR(*yes + *no, 1, 1e-9) << MarginMethodName(method);
    EXPECT_GT(*yes, 0.5) << MarginMethodName(method);
  }
  // The power method: one k, (1/1.8)^k + (1/2)^k = 1.
  const double power = *RemoveMargin(prices, MarginMethod::kPower);
  const double k = std::log(power) / std::log(1 / 1.8);
  EXPECT_NEAR(std::pow(0.5, k), 1 - power, 1e-9);
  EXPECT_FALSE(RemoveMargin(TwoWayPrices{1.0, 3}, MarginMethod::kProportional));
  EXPECT_FALSE(RemoveMargin(TwoWayPrices{2, 2}, MarginMethod::kShin));  // no margin
}

// The yes-or-no markets scored beside the model and the league's share, where priced only.
TEST(CompareWithMarket, OverUnderAndBothScoreOnTheMatchesTheyPriced) {
  BacktestReport report;
  const auto forecast = [](int year, int hg, int ag, double over, double both) {
    BacktestForecast f;
    f.year = year;
    f.model = {0.4, 0.3, 0.3};
    f.home_goals = hg;
    f.away_goals = ag;
    f.over = over;
    f.both_score = both;
    f.over_share = 0.5;
    f.both_score_share = 0.45;
    return f;
  };
  report.forecasts = {forecast(2010, 2, 1, 0.6, 0.55), forecast(2010, 0, 0, 0.4, 0.3),
                      forecast(2011, 1, 1, 0.5, 0.6)};
  std::vector<MarketQuote> quotes(3);
  quotes[0].over_under = TwoWayPrices{1.6, 2.4};  // 0.625 and 0.417: 0.6 over once margin-free
  quotes[1].over_under = TwoWayPrices{2.0, 2.0};  // 0.5
  quotes[2].both_score = TwoWayPrices{1.5, 3.0};  // 2/3
  const MarketComparison c =
      CompareWithMarket(report, quotes, MarginMethod::kProportional, ValueRule{});
  EXPECT_EQ(c.market.forecasts, 0);  // no home/draw/away prices
  ASSERT_EQ(c.over.market.forecasts, 2);
  const double over_market = (1 / 1.6) / (1 / 1.6 + 1 / 2.4);
  EXPECT_NEAR(c.over.market.brier, ((1 - over_market) * (1 - over_market) + 0.25) / 2, 1e-12);
  EXPECT_NEAR(c.over.market.log_loss, -(std::log(over_market) + std::log(0.5)) / 2, 1e-12);
  EXPECT_NEAR(c.over.model.brier, (0.16 + 0.16) / 2, 1e-12);
  EXPECT_NEAR(c.over.shares.brier, 0.25, 1e-12);
  ASSERT_EQ(c.both_score.market.forecasts, 1);
  EXPECT_NEAR(c.both_score.market.brier, 1.0 / 9, 1e-12);
  EXPECT_NEAR(c.both_score.model.brier, 0.16, 1e-12);
  ASSERT_EQ(c.seasons.size(), 2u);
  EXPECT_EQ(c.seasons[0].over.market.forecasts, 2);
  EXPECT_EQ(c.seasons[0].both_score.market.forecasts, 0);
  EXPECT_EQ(c.seasons[1].both_score.market.forecasts, 1);
}

TEST(CompareWithMarket, ScoresTheSameMatchesAndBetsByTheStatedRule) {
  BacktestReport report;
  for (const auto& band : {std::pair{0.0, 0.25}, std::pair{0.25, 1.0}}) {
    report.calibration.push_back({band.first, band.second, 0, 0, 0});
  }
  const auto forecast = [](int year, Probabilities p, int hg, int ag, bool fitted) {
    BacktestForecast f;
    f.year = year;
    f.model = p;
    f.fitted = fitted;
    f.home_goals = hg;
    f.away_goals = ag;
    return f;
  };
  report.forecasts = {
      forecast(2010, {0.6, 0.2, 0.2}, 2, 0, true), forecast(2010, {0.3, 0.3, 0.4}, 1, 1, true),
      forecast(2011, {0.5, 0.3, 0.2}, 0, 1, true), forecast(2011, {0.9, 0.05, 0.05}, 0, 3, false)};
  std::vector<MarketQuote> quotes(4);
  quotes[0].market = MarketPrices{2.0, 4.0, 4.0};  // exactly 1/2, 1/4, 1/4
  quotes[0].bet = MarketPrices{1.9, 4.0, 4.0};     // home: 0.6 x 1.9 - 1 = 0.14, the best
  quotes[1].bet = MarketPrices{3.0, 3.0, 2.4};     // edges -0.1, -0.1, -0.04: no bet
  quotes[2].market = MarketPrices{2.5, 2.5, 5.0};  // 0.4, 0.4, 0.2
  quotes[2].bet = MarketPrices{2.2, 3.6, 5.0};     // home 0.10, draw 0.08: home, lost
  quotes[3].bet = MarketPrices{1.5, 30, 30};       // no fitted forecast: no bet

  const MarketComparison c =
      CompareWithMarket(report, quotes, MarginMethod::kProportional, ValueRule{0.05, 0});
  EXPECT_EQ(c.market.forecasts, 2);
  EXPECT_EQ(c.model.forecasts, 2);
  // RPS of (0.5, 0.25, 0.25) after a home win: (0.25 + 0.0625) / 2; of (0.4, 0.4, 0.2)
  // after an away win: (0.16 + 0.64) / 2.
  EXPECT_NEAR(c.market.rps, ((0.25 + 0.0625) / 2 + (0.16 + 0.64) / 2) / 2, 1e-12);
  EXPECT_NEAR(c.model.rps, ((0.16 + 0.04) / 2 + (0.25 + 0.64) / 2) / 2, 1e-12);
  ASSERT_EQ(c.seasons.size(), 2u);
  EXPECT_EQ(c.seasons[1].year, 2011);
  EXPECT_NEAR(c.seasons[1].market.rps, (0.16 + 0.64) / 2, 1e-12);
  EXPECT_EQ(c.market_calibration[1].forecasts, 2);  // draws of 0.25 and 0.4
  EXPECT_EQ(c.model_calibration[0].forecasts, 1);   // 0.2

  ASSERT_EQ(c.bets.size(), 2u);
  EXPECT_EQ(c.bets[0].forecast, 0u);
  EXPECT_EQ(c.bets[0].outcome, 0);
  EXPECT_NEAR(c.bets[0].profit, 0.9, 1e-12);
  EXPECT_EQ(c.bets[1].forecast, 2u);
  EXPECT_NEAR(c.bets[1].profit, -1, 1e-12);
  EXPECT_NEAR(c.turnover, 2, 1e-12);
  EXPECT_NEAR(c.roi, -0.05, 1e-12);
  const double error = std::sqrt(0.95 * 0.95 + 0.95 * 0.95) / 2;
  EXPECT_NEAR(c.roi_low, -0.05 - 1.96 * error, 1e-12);
  EXPECT_NEAR(c.roi_high, -0.05 + 1.96 * error, 1e-12);

  // A quarter of Kelly's stake of 100 units: 25 x edge / (price - 1).
  const MarketComparison kelly =
      CompareWithMarket(report, quotes, MarginMethod::kProportional, ValueRule{0.05, 0.25});
  ASSERT_EQ(kelly.bets.size(), 2u);
  EXPECT_NEAR(kelly.bets[0].stake, 25 * 0.14 / 0.9, 1e-9);
  EXPECT_NEAR(kelly.bets[1].stake, 25 * 0.10 / 1.2, 1e-9);
}

}  // namespace
