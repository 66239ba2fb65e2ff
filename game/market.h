#pragma once
// The market variables and one market day: the futures' random step, the options' daily quotes
// and candles, and the expiry values on the last day.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/convert.h"
#include "game/instruments.h"
#include "game/random.h"

namespace dz::game {

inline constexpr int kGameDays = 150;

// An instrument's current price and the candle being built from it.
struct PriceBar {
  double Price = 0;
  double PrevClose = 0;
  double High = 0;
  double Low = 0;
};

struct Candle {
  double Open = 0, High = 0, Low = 0, Close = 0;
  friend bool operator==(const Candle&, const Candle&) = default;
};

struct MarketState {
  PriceBar Futures, Call, Put;
  double CallStrike = 2600;
  double PutStrike = 2700;
  std::int32_t DayCount = 0;
  double StartCapital = 100000;

  PriceBar& Option(OptionKind kind) { return kind == OptionKind::Call ? Call : Put; }
  const PriceBar& Option(OptionKind kind) const { return kind == OptionKind::Call ? Call : Put; }
  double Strike(OptionKind kind) const { return kind == OptionKind::Call ? CallStrike : PutStrike; }
};

// The starting position: futures 2650, internal option values 70 and 10, strikes 2600 and 2700,
// day 0. Highs, lows and StartCapital (read back from the equity label) are left alone.
void ResetMarket(MarketState& state);

// To one decimal, and to a multiple of 0.5; halves go to the even neighbour.
double SnapToTenth(double value);
double SnapToHalf(double value);

// The draws of one futures day, in drawing order: RandomDraw(100), RandomDraw(5), RandomDraw(5).
struct FuturesDayDraws {
  int Move = 0, HighStep = 0, LowStep = 0;
};
FuturesDayDraws DrawFuturesDay(RandomSource& random);

// The futures day: the price moves by e^((Move − 50) / 2000), high and low spread around the new
// close, all four snapped to one decimal. Returns the day's candle.
Candle FuturesDay(MarketState& state, const FuturesDayDraws& draws);

// `days` futures days from the starting market, drawn straight from a fresh generator (no clock
// mixed in): the same candles every time, for demonstrations and benchmarks.
std::vector<Candle> FuturesWalk(int days);

// The draws of one option day, in drawing order: RandomDraw(50), RandomDraw(10), RandomDraw(10).
struct OptionDayDraws {
  int Markup = 0, HighStep = 0, LowStep = 0;
};
OptionDayDraws DrawOptionDay(RandomSource& random);

// The option's daily quote from the model value at days left / 250 years and the current futures
// price: marked up, floored at 0.5, high and low spread around it, all snapped to halves.
Candle OptionDay(MarketState& state, OptionKind kind, int daysLeft, const OptionDayDraws& draws);

// The options' intrinsic values at the futures price; nothing else changes.
void SetExpiryValues(MarketState& state);

struct DayCandles {
  Candle Futures, Call, Put;
};

struct MarketDay {
  int DaysLeft = 0;
  std::optional<DayCandles> Candles;  // days 1 to 149 only
};

// One market day on the market variables: nothing after day 150 (no value); otherwise the day
// count rises, and days below 150 draw the futures day, then the call's and the put's; day 150 sets
// the expiry values instead.
std::optional<MarketDay> AdvanceMarketDay(MarketState& state, RandomSource& random);

// The latest-price cells of the market list: futures "%0.0f", options "%0.1f".
std::array<std::string, 3> MarketPriceTexts(const MarketState& state, const fw::FormatSettings& settings);

}  // namespace dz::game
