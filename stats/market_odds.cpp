#include "stats/market_odds.h"

#include <cmath>

namespace {

// Bisection to 1e-12 on a function that changes sign in [low, high].
template <class F>
std::optional<double> Root(F f, double low, double high) {
  double f_low = f(low);
  if (f_low == 0) return low;
  if ((f_low > 0) == (f(high) > 0)) return std::nullopt;
  for (int i = 0; i < 200 && high - low > 1e-12; ++i) {
    const double mid = (low + high) / 2;
    const double f_mid = f(mid);
    if ((f_mid > 0) == (f_low > 0)) {
      low = mid;
      f_low = f_mid;
    } else {
      high = mid;
    }
  }
  return (low + high) / 2;
}

int OutcomeOf(int home_goals, int away_goals) {
  return home_goals > away_goals ? 0 : home_goals == away_goals ? 1 : 2;
}

void AddToBands(std::vector<CalibrationBand>& bands, double draw, bool drawn) {
  for (CalibrationBand& band : bands) {
    if (draw >= band.low && (draw < band.high || band.high >= 1.0)) {
      ++band.forecasts;
      band.forecast_sum += draw;
      band.draws += drawn;
      return;
    }
  }
}

}  // namespace

namespace {

struct MarginMethodNames {
  MarginMethod method;
  const char* name;
  const char* words;
};

constexpr MarginMethodNames kMarginMethods[] = {
    {MarginMethod::kProportional, "proportional", "in proportion"},
    {MarginMethod::kShin, "shin", "by Shin's method"},
    {MarginMethod::kPower, "power", "by the power method"},
};

const MarginMethodNames& NamesOf(MarginMethod method) {
  for (const MarginMethodNames& m : kMarginMethods) {
    if (m.method == method) return m;
  }
  return kMarginMethods[0];
}

}  // namespace

const char* MarginMethodName(MarginMethod method) {
  return NamesOf(method).name;
}

const char* MarginMethodWords(MarginMethod method) {
  return NamesOf(method).words;
}

std::optional<MarginMethod> ParseMarginMethod(const std::string& name) {
  for (const MarginMethodNames& m : kMarginMethods) {
    if (name == m.name) return m.method;
  }
  return std::nullopt;
}

std::optional<Probabilities> RemoveMargin(const MarketPrices& prices, MarginMethod method) {
  const Probabilities raw = {1 / prices.home, 1 / prices.draw, 1 / prices.away};
  double booked = 0;
  for (const double price : {prices.home, prices.draw, prices.away}) {
    if (!std::isfinite(price) || !(price > 1)) return std::nullopt;
  }
  for (const double r : raw) booked += r;
  if (method == MarginMethod::kProportional) {
    return Probabilities{raw[0] / booked, raw[1] / booked, raw[2] / booked};
  }
  if (!(booked > 1)) return std::nullopt;  // no margin: nothing for Shin or a power to take out
  if (method == MarginMethod::kPower) {
    // The k with (1/o_h)^k + (1/o_d)^k + (1/o_a)^k = 1; k > 1 since the sum at k = 1 is above 1.
    const auto sum = [&](double k) {
      return std::pow(raw[0], k) + std::pow(raw[1], k) + std::pow(raw[2], k) - 1;
    };
    const std::optional<double> k = Root(sum, 1, 50);
    if (!k) return std::nullopt;
    return Probabilities{std::pow(raw[0], *k), std::pow(raw[1], *k), std::pow(raw[2], *k)};
  }
  // Shin: p_i = (sqrt(z^2 + 4 (1 - z) r_i^2 / B) - z) / (2 (1 - z)), B the booked sum, with
  // the insiders' share z in [0, 1) that makes the three add up to 1.
  const auto shin = [&](double z, std::size_t i) {
    return (std::sqrt(z * z + 4 * (1 - z) * raw[i] * raw[i] / booked) - z) / (2 * (1 - z));
  };
  const std::optional<double> z =
      Root([&](double z) { return shin(z, 0) + shin(z, 1) + shin(z, 2) - 1; }, 0, 0.999);
  if (!z) return std::nullopt;
  Probabilities p = {shin(*z, 0), shin(*z, 1), shin(*z, 2)};
  const double total = p[0] + p[1] + p[2];
  for (double& x : p) x /= total;  // the root is exact to 1e-12; this makes the sum so
  return p;
}

MarketComparison CompareWithMarket(const BacktestReport& report,
                                   const std::vector<MarketQuote>& quotes, MarginMethod method,
                                   const ValueRule& rule) {
  MarketComparison c;
  c.method = method;
  c.rule = rule;
  for (const CalibrationBand& band : report.calibration) {
    c.model_calibration.push_back({band.low, band.high, 0, 0, 0});
  }
  c.market_calibration = c.model_calibration;
  ForecastScores model, market;
  std::vector<double> returns, stakes;  // per bet: profit per unit staked, and the stake
  for (std::size_t i = 0; i < report.forecasts.size() && i < quotes.size(); ++i) {
    const BacktestForecast& f = report.forecasts[i];
    const MarketQuote& quote = quotes[i];
    if (quote.market) {
      const std::optional<Probabilities> p = RemoveMargin(*quote.market, method);
      if (p) {
        model.Add(f.model, f.home_goals, f.away_goals);
        market.Add(*p, f.home_goals, f.away_goals);
        const bool drawn = f.home_goals == f.away_goals;
        AddToBands(c.model_calibration, f.model[1], drawn);
        AddToBands(c.market_calibration, (*p)[1], drawn);
        if (c.seasons.empty() || c.seasons.back().year != f.year) {
          SeasonVersusMarket season;
          season.year = f.year;
          c.seasons.push_back(season);
        }
        c.seasons.back().model.Add(f.model, f.home_goals, f.away_goals);
        c.seasons.back().market.Add(*p, f.home_goals, f.away_goals);
      }
    }
    // The value test: the model's own forecast (fitted on earlier rounds only) against a
    // price that was on offer; a forecast the goal model did not make places no bet.
    if (!quote.bet || !f.fitted) continue;
    const double prices[3] = {quote.bet->home, quote.bet->draw, quote.bet->away};
    int best = -1;
    double best_edge = 0;
    for (int k = 0; k < 3; ++k) {
      if (!std::isfinite(prices[k]) || !(prices[k] > 1)) continue;
      const double edge = f.model[static_cast<std::size_t>(k)] * prices[k] - 1;
      if (edge >= rule.edge && (best < 0 || edge > best_edge)) {
        best = k;
        best_edge = edge;
      }
    }
    if (best < 0) continue;
    ValueBet bet;
    bet.forecast = i;
    bet.outcome = best;
    bet.probability = f.model[static_cast<std::size_t>(best)];
    bet.price = prices[best];
    bet.offered = *quote.bet;
    // Kelly's stake of a bank of 100 units: edge / (price - 1) of it, times the fraction.
    bet.stake = rule.kelly > 0 ? 100 * rule.kelly * best_edge / (bet.price - 1) : 1;
    const bool won = OutcomeOf(f.home_goals, f.away_goals) == best;
    bet.profit = won ? bet.stake * (bet.price - 1) : -bet.stake;
    c.turnover += bet.stake;
    c.profit += bet.profit;
    returns.push_back(bet.profit / bet.stake);
    stakes.push_back(bet.stake);
    c.bets.push_back(bet);
  }
  c.model = model.Mean();
  c.market = market.Mean();
  for (SeasonVersusMarket& season : c.seasons) {
    season.model = season.model.Mean();
    season.market = season.market.Mean();
  }
  if (c.turnover > 0) {
    c.roi = c.profit / c.turnover;
    // The stake-weighted mean's standard error: sqrt(sum s^2 (r - roi)^2) / sum s.
    double spread = 0;
    for (std::size_t b = 0; b < returns.size(); ++b) {
      spread += stakes[b] * stakes[b] * (returns[b] - c.roi) * (returns[b] - c.roi);
    }
    const double error = std::sqrt(spread) / c.turnover;
    c.roi_low = c.roi - 1.96 * error;
    c.roi_high = c.roi + 1.96 * error;
  }
  return c;
}
