/*
 * Moves the market one day at a time on a shared MarketState. ResetMarket sets the starting
 * prices; AdvanceMarketDay counts the day and either draws the futures candle and then the call's
 * and the put's from the RandomSource, or on day kGameDays sets the options' intrinsic values. The
 * futures must move first, because OptionDay prices from state.Futures.Price. FuturesWalk repeats
 * the futures step from a bare Lcg, so its candles depend only on days.
 */
#include "game/market.h"

#include <cmath>

#include "game/valuation.h"

namespace dz::game {

void ResetMarket(MarketState& state) {
  state.DayCount = 0;
  state.Futures.Price = 2650;
  state.Futures.PrevClose = state.Futures.Price;
  state.CallStrike = 2600;
  state.Call.PrevClose = 70;
  state.Call.Price = 70;
  state.PutStrike = 2700;
  state.Put.PrevClose = 10;
  state.Put.Price = 10;
}

// Example: SnapToTenth(2651.25) rounds 26512.5 to 26512, giving 2651.2; SnapToHalf(3.25) rounds
// 6.5 to 6, giving 3.0.
double SnapToTenth(double value) { return fw::RoundHalfEven(value * 10) / 10; }

double SnapToHalf(double value) { return fw::RoundHalfEven(value * 2) / 2; }

// Each RandomDraw advances the shared generator, so changing this order changes every later value.
FuturesDayDraws DrawFuturesDay(RandomSource& random) {
  FuturesDayDraws draws;
  draws.Move = random.RandomDraw(100);
  draws.HighStep = random.RandomDraw(5);
  draws.LowStep = random.RandomDraw(5);
  return draws;
}

std::vector<Candle> FuturesWalk(int days) {
  MarketState state;
  ResetMarket(state);
  Lcg lcg;
  std::vector<Candle> candles;
  for (int day = 0; day < days; ++day) {
    FuturesDayDraws draws;
    draws.Move = int(lcg.Next(100));
    draws.HighStep = int(lcg.Next(5));
    draws.LowStep = int(lcg.Next(5));
    candles.push_back(FuturesDay(state, draws));
  }
  return candles;
}

Candle FuturesDay(MarketState& state, const FuturesDayDraws& draws) {
  PriceBar& bar = state.Futures;
  bar.PrevClose = bar.Price;
  // Example: Move 60 gives exp(0.005) ≈ 1.0050, so 2650 becomes 2663.28; with HighStep 2 the high
  // is 1.01 times that, 2689.92, snapped to 2689.9 while the close snaps to 2663.3.
  bar.Price = bar.Price * std::exp((draws.Move - 50) / 2000.0);
  bar.High = (1 + draws.HighStep / 200.0) * bar.Price;
  bar.Low = (1 - draws.LowStep / 200.0) * bar.Price;
  // Snapping comes after high and low, which are spread around the unsnapped close.
  bar.PrevClose = SnapToTenth(bar.PrevClose);
  bar.Price = SnapToTenth(bar.Price);
  bar.High = SnapToTenth(bar.High);
  bar.Low = SnapToTenth(bar.Low);
  return {bar.PrevClose, bar.High, bar.Low, bar.Price};
}

OptionDayDraws DrawOptionDay(RandomSource& random) {
  OptionDayDraws draws;
  draws.Markup = random.RandomDraw(50);
  draws.HighStep = random.RandomDraw(10);
  draws.LowStep = random.RandomDraw(10);
  return draws;
}

Candle OptionDay(MarketState& state, OptionKind kind, int daysLeft, const OptionDayDraws& draws) {
  PriceBar& bar = state.Option(kind);
  bar.PrevClose = bar.Price;
  double value = OptionModelValue(kind, daysLeft, state.Strike(kind), state.Futures.Price);
  // The markup raises the model value by at most 49/2000; the negated comparison also floors a NaN
  // value at 0.5.
  value = value * (1 + draws.Markup / 2000.0);
  if (!(value > 0.5)) value = 0.5;
  bar.High = value * (1 + draws.HighStep / 200.0);
  bar.Low = value * (1 - draws.LowStep / 200.0);
  bar.PrevClose = SnapToHalf(bar.PrevClose);
  bar.Price = SnapToHalf(value);
  bar.High = SnapToHalf(bar.High);
  bar.Low = SnapToHalf(bar.Low);
  return {bar.PrevClose, bar.High, bar.Low, bar.Price};
}

void SetExpiryValues(MarketState& state) {
  // Example: at futures 2650 with strikes 2600 and 2700, both options are worth 50.
  state.Call.Price = MaxOf(state.Futures.Price - state.CallStrike, 0);
  state.Put.Price = MaxOf(state.PutStrike - state.Futures.Price, 0);
}

std::optional<MarketDay> AdvanceMarketDay(MarketState& state, RandomSource& random) {
  // A call at count kGameDays still passes, raises the count to 151 and returns DaysLeft 0 without
  // candles; only from 151 on is there no value.
  if (state.DayCount > kGameDays) return std::nullopt;
  state.DayCount += 1;
  MarketDay day;
  // Day 1 has 150 days left, day 149 has 2 and day 150 has 1.
  day.DaysLeft = kGameDays + 1 - state.DayCount;
  if (state.DayCount == kGameDays) {
    SetExpiryValues(state);
  } else if (state.DayCount < kGameDays) {
    DayCandles candles;
    candles.Futures = FuturesDay(state, DrawFuturesDay(random));
    candles.Call = OptionDay(state, OptionKind::Call, day.DaysLeft, DrawOptionDay(random));
    candles.Put = OptionDay(state, OptionKind::Put, day.DaysLeft, DrawOptionDay(random));
    day.Candles = candles;
  }
  return day;
}

std::array<std::string, 3> MarketPriceTexts(const MarketState& state, const fw::FormatSettings& settings) {
  return {fw::FormatFixed(state.Futures.Price, 0, settings), fw::FormatFixed(state.Call.Price, 1, settings),
          fw::FormatFixed(state.Put.Price, 1, settings)};
}

}  // namespace dz::game
