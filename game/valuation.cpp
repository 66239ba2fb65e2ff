/*
 * Computes European option values with the Black–Scholes–Merton formula and the normal
 * distribution it needs, plus the money tied up by futures and short option positions. The formula
 * itself is private. OptionPrice reaches it after checking the sign, and OptionModelValue reaches
 * it with the game's constants filled in.
 */
#include "game/valuation.h"

#include <cmath>

namespace dz::game {
namespace {

double blackScholes(double sign, double T, double q, double r, double sigma, double K, double S) {
  const double d1 = (std::log(S / K) + (r - q + sigma * sigma / 2) * T) / (sigma * std::sqrt(T));
  const double d2 = d1 - sigma * std::sqrt(T);
  // The outer sign turns one formula into both options: with sign −1 it yields K·e^(−rT)·N(−d2) −
  // S·e^(−qT)·N(−d1), the put value.
  return sign * (S * std::exp(-q * T) * NormalCdf(sign * d1) - K * std::exp(-r * T) * NormalCdf(sign * d2));
}

double signOf(OptionKind kind) { return kind == OptionKind::Call ? 1.0 : -1.0; }

}  // namespace

double MaxOf(double a, double b) { return a > b ? a : b; }

double NormalCdf(double x) {
  // The symmetry N(−x) = 1 − N(x) means the polynomial only ever sees x ≥ 0; for example, N(−1) is
  // computed as 1 − N(1).
  if (x < 0) return 1 - NormalCdf(-x);
  const double t = 1 / (1 + 0.2316419 * x);
  const double polynomial =
      t * (0.31938153 + t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
  return 1 - std::exp(-x * x / 2) / std::sqrt(6.283185307179586) * polynomial;
}

std::optional<double> OptionPrice(double sign, double T, double q, double r, double sigma, double K, double S) {
  // Only an exact +1 or −1 passes; 0.5 or −2 give no value.
  if (std::fabs(sign) != 1.0) return std::nullopt;
  return blackScholes(sign, T, q, r, sigma, K, S);
}

double OptionModelValue(OptionKind kind, int daysLeft, double strike, double futuresPrice) {
  // Days are turned into years: 125 days left gives T = 125 / 250 = 0.5.
  return blackScholes(signOf(kind), daysLeft / TradingDaysPerYear, 0, RiskFreeRate, Volatility, strike, futuresPrice);
}

// For example, 3 lots at 4000 give 3 × 4000 × 0.07 × 10 = 8400.
double FuturesMargin(int quantity, double price) { return quantity * price * FuturesMarginRate * TonnesPerLot; }

double ShortCallMarginPerUnit(const MarketState& state) {
  const double F = state.Futures.Price;
  // With F = 4000 and strike 4200, the futures margin is 280 and the call is 200 out of the money,
  // so 280 − 100 = 180 is kept over the floor of 140, plus the premium.
  return state.Call.Price +
         MaxOf(FuturesMarginRate * F - 0.5 * MaxOf(state.CallStrike - F, 0), 0.5 * FuturesMarginRate * F);
}

double ShortPutMarginPerUnit(const MarketState& state) {
  const double F = state.Futures.Price;
  return state.Put.Price +
         MaxOf(FuturesMarginRate * F - 0.5 * MaxOf(F - state.PutStrike, 0), 0.5 * FuturesMarginRate * F);
}

double ShortOptionMargin(double marginPerUnit, int quantity) { return marginPerUnit * quantity * TonnesPerLot; }

}  // namespace dz::game
