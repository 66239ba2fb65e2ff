#pragma once
// Option valuation (Black–Scholes–Merton with a continuous yield, applied to the futures price)
// and the margins of futures and short options.
#include <optional>
#include <string_view>

#include "game/instruments.h"
#include "game/market.h"

namespace dz::game {

inline constexpr double FuturesMarginRate = 0.07;
inline constexpr double RiskFreeRate = 0.03;
inline constexpr double Volatility = 0.25;
inline constexpr double TradingDaysPerYear = 250;
inline constexpr int TonnesPerLot = 10;

// What the player is told when OptionPrice is given a sign other than +1 or −1.
inline constexpr std::string_view kParameterErrorText = "参数输入错误！";

// a when a is greater than b, otherwise b.
double MaxOf(double a, double b);

// The standard normal distribution by Abramowitz and Stegun's polynomial 26.2.17.
double NormalCdf(double x);

// The value of a European option: sign +1 call, −1 put; T years to expiry, yield q, rate r,
// volatility sigma, strike K, underlying S. No value when |sign| is not exactly 1; the caller
// shows kParameterErrorText then.
std::optional<double> OptionPrice(double sign, double T, double q, double r, double sigma, double K, double S);

// The game's model value: days left / 250 years, no yield, rate 0.03, volatility 0.25.
double OptionModelValue(OptionKind kind, int daysLeft, double strike, double futuresPrice);

// Money tied up by a futures position: quantity × price × 0.07 × 10.
double FuturesMargin(int quantity, double price);

// Margin per tonne of one short option: its current premium plus the futures margin less half of
// the amount out of the money, but never less than half the futures margin.
double ShortCallMarginPerUnit(const MarketState& state);
double ShortPutMarginPerUnit(const MarketState& state);

// A short option position's margin: per-tonne margin × quantity × 10.
double ShortOptionMargin(double marginPerUnit, int quantity);

}  // namespace dz::game
