#include "stats/market_odds.h"

#include <array>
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

namespace {

// The chances of n outcomes from their prices, the margin taken out by `method`.
template <std::size_t N>
std::optional<std::array<double, N>> WithoutMargin(const std::array<double, N>& prices,
                                                   MarginMethod method) {
  std::array<double, N> raw{};
  double booked = 0;
  for (const double price : prices) {
    if (!std::isfinite(price) || !(price > 1)) return std::nullopt;
  }
  for (std::size_t i = 0; i < N; ++i) raw[i] = 1 / prices[i];
  for (const double r : raw) booked += r;
  std::array<double, N> p{};
  if (method == MarginMethod::kProportional) {
    for (std::size_t i = 0; i < N; ++i) p[i] = raw[i] / booked;
    return p;
  }
  if (!(booked > 1)) return std::nullopt;  // no margin: nothing for Shin or a power to take out
  if (method == MarginMethod::kPower) {
    // The k with the sum of (1/o_i)^k equal to 1; k > 1 since the sum at k = 1 is above 1.
    const auto sum = [&](double k) {
      double total = 0;
      for (const double r : raw) total += std::pow(r, k);
      return total - 1;
    };
    const std::optional<double> k = Root(sum, 1, 50);
    if (!k) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) p[i] = std::pow(raw[i], *k);
    return p;
  }
  // Shin: p_i = (sqrt(z^2 + 4 (1 - z) r_i^2 / B) - z) / (2 (1 - z)), B the booked sum, with
  // the insiders' share z in [0, 1) that makes them add up to 1.
  const auto shin = [&](double z, std::size_t i) {
    return (std::sqrt(z * z + 4 * (1 - z) * raw[i] * raw[i] / booked) - z) / (2 * (1 - z));
  };
  const std::optional<double> z = Root(
      [&](double z) {
        double total = 0;
        for (std::size_t i = 0; i < N; ++i) total += shin(z, i);
        return total - 1;
      },
      0, 0.999);
  if (!z) return std::nullopt;
  double total = 0;
  for (std::size_t i = 0; i < N; ++i) {
    p[i] = shin(*z, i);
    total += p[i];
  }
  for (double& x : p) x /= total;  // the root is exact to 1e-12; this makes the sum so
  return p;
}

// Adds one yes-or-no forecast of the model, the market and the league's share.
void AddBinary(BinaryVersusMarket& to, double model, double market, double share, bool yes) {
  to.model.Add(model, yes);
  to.market.Add(market, yes);
  to.shares.Add(share, yes);
}

void TakeMeans(BinaryVersusMarket& b) {
  b.model = b.model.Mean();
  b.market = b.market.Mean();
  b.shares = b.shares.Mean();
}

}  // namespace

std::optional<Probabilities> RemoveMargin(const MarketPrices& prices, MarginMethod method) {
  return WithoutMargin<3>({prices.home, prices.draw, prices.away}, method);
}

std::optional<double> RemoveMargin(const TwoWayPrices& prices, MarginMethod method) {
  const std::optional<std::array<double, 2>> p = WithoutMargin<2>({prices.yes, prices.no}, method);
  if (!p) return std::nullopt;
  return (*p)[0];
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
  const auto season_of = [&c](int year) -> SeasonVersusMarket& {
    if (c.seasons.empty() || c.seasons.back().year != year) {
      SeasonVersusMarket season;
      season.year = year;
      c.seasons.push_back(season);
    }
    return c.seasons.back();
  };
  for (std::size_t i = 0; i < report.forecasts.size() && i < quotes.size(); ++i) {
    const BacktestForecast& f = report.forecasts[i];
    const MarketQuote& quote = quotes[i];
    const std::optional<double> over =
        quote.over_under ? RemoveMargin(*quote.over_under, method) : std::nullopt;
    if (over) {
      const bool yes = f.home_goals + f.away_goals > 2;
      AddBinary(c.over, f.over, *over, f.over_share, yes);
      AddBinary(season_of(f.year).over, f.over, *over, f.over_share, yes);
    }
    const std::optional<double> both =
        quote.both_score ? RemoveMargin(*quote.both_score, method) : std::nullopt;
    if (both) {
      const bool yes = f.home_goals > 0 && f.away_goals > 0;
      AddBinary(c.both_score, f.both_score, *both, f.both_score_share, yes);
      AddBinary(season_of(f.year).both_score, f.both_score, *both, f.both_score_share, yes);
    }
    if (quote.market) {
      const std::optional<Probabilities> p = RemoveMargin(*quote.market, method);
      if (p) {
        model.Add(f.model, f.home_goals, f.away_goals);
        market.Add(*p, f.home_goals, f.away_goals);
        const bool drawn = f.home_goals == f.away_goals;
        AddToBands(c.model_calibration, f.model[1], drawn);
        AddToBands(c.market_calibration, (*p)[1], drawn);
        season_of(f.year).model.Add(f.model, f.home_goals, f.away_goals);
        season_of(f.year).market.Add(*p, f.home_goals, f.away_goals);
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
    const bool won = OutcomeIndex(f.home_goals, f.away_goals) == best;
    bet.profit = won ? bet.stake * (bet.price - 1) : -bet.stake;
    c.turnover += bet.stake;
    c.profit += bet.profit;
    returns.push_back(bet.profit / bet.stake);
    stakes.push_back(bet.stake);
    c.bets.push_back(bet);
  }
  c.model = model.Mean();
  c.market = market.Mean();
  TakeMeans(c.over);
  TakeMeans(c.both_score);
  for (SeasonVersusMarket& season : c.seasons) {
    season.model = season.model.Mean();
    season.market = season.market.Mean();
    TakeMeans(season.over);
    TakeMeans(season.both_score);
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
