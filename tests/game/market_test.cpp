/*
 * Tests for the market model: the reset position, snapping prices to tenths and halves, one
 * futures day and one option day from given draws, the expiry values, the price texts, and
 * AdvanceMarketDay over a whole game. The single-day checks pass their draws in directly; the
 * AdvanceMarketDay tests use a RandomSource on a VirtualClock, so a fixed clock time yields a
 * fixed sequence of days. Each day's results are written back into the MarketState, and the next
 * day opens from them.
 */
#include "game/market.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/valuation.h"

namespace dz::game {
namespace {

const fw::FormatSettings kSettings;

// A market as it stands at the start of a game.
MarketState startState() {
  MarketState state;
  ResetMarket(state);
  return state;
}

// Starts from a played day count and a raised high so the checks show which fields Reset
// overwrites.
TEST(ResetMarket, StartingPosition) {
  MarketState state;
  state.DayCount = 151;
  state.Futures.High = 3000;
  ResetMarket(state);
  EXPECT_EQ(state.DayCount, 0);
  EXPECT_EQ(state.Futures.Price, 2650);
  EXPECT_EQ(state.Futures.PrevClose, 2650);
  EXPECT_EQ(state.Futures.High, 3000);  // highs and lows are not reset
  EXPECT_EQ(state.Call.Price, 70);
  EXPECT_EQ(state.Call.PrevClose, 70);
  EXPECT_EQ(state.Put.Price, 10);
  EXPECT_EQ(state.Put.PrevClose, 10);
  EXPECT_EQ(state.CallStrike, 2600);
  EXPECT_EQ(state.PutStrike, 2700);
}

// A value such as 2650.26 snaps up in both: 26502.6 → 26503 and 5300.52 → 5301, giving 2650.3 and
// 2650.5.
TEST(Snapping, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value, tenth, half;
  } cases[] = {
      {2650.25, 2650.2, 2650.0},   // ×10 = 26502.5 → 26502; ×2 = 5300.5 → 5300
      {2650.75, 2650.8, 2651.0},   // 26507.5 → 26508; 5301.5 → 5302
      {2650.26, 2650.3, 2650.5},
      {70.25, 70.2, 70.0},
      {70.75, 70.8, 71.0},
      {0.75, 0.8, 1.0},
      {252.5287500467689, 252.5, 252.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(SnapToTenth(c.value), c.tenth) << c.value;
    EXPECT_DOUBLE_EQ(SnapToHalf(c.value), c.half) << c.value;
  }
}

// The first draw sets the log move (draw − 50) × 0.0005, from −0.025 at 0 to 0.0245 at 99; the
// other two spread the high and low from the close by draw × 0.5%, here 4 → ±2%: 2584.571 × 1.02 =
// 2636.3 and × 0.98 = 2532.9. All four values snap to a tenth.
TEST(FuturesDay, MovesAndSpreadsByTheDraws) {
  const struct {
    FuturesDayDraws draws;
    Candle candle;
  } cases[] = {
      {{50, 0, 0}, {2650, 2650, 2650, 2650}},
      {{0, 4, 4}, {2650, 2636.3, 2532.9, 2584.6}},   // 2650 e^-0.025 = 2584.571...
      {{99, 4, 4}, {2650, 2770.0, 2661.4, 2715.7}},  // 2650 e^0.0245 = 2715.726...
  };
  for (const auto& c : cases) {
    MarketState state = startState();
    const Candle candle = FuturesDay(state, c.draws);
    EXPECT_DOUBLE_EQ(candle.Open, c.candle.Open);
    EXPECT_DOUBLE_EQ(candle.High, c.candle.High);
    EXPECT_DOUBLE_EQ(candle.Low, c.candle.Low);
    EXPECT_DOUBLE_EQ(candle.Close, c.candle.Close);
    // The day also moves the futures bar: its open becomes PrevClose and its close the new Price.
    EXPECT_EQ(state.Futures.Price, candle.Close);
    EXPECT_EQ(state.Futures.PrevClose, candle.Open);
    EXPECT_EQ(state.Futures.High, candle.High);
    EXPECT_EQ(state.Futures.Low, candle.Low);
  }
}

// Days drawn straight from a fresh generator: draws (0, 0, 4), (20, 1, 3), (31, 0, 1).
TEST(FuturesWalk, DaysOfTheFreshGenerator) {
  // Second day: 2584.6 × e^(−0.015) = 2546.13 → 2546.1, high × 1.005 = 2558.9, low × 0.985 =
  // 2507.9.
  const std::vector<Candle> walk = FuturesWalk(3);
  const std::vector<Candle> expected = {{2650, 2584.6, 2532.9, 2584.6},
                                        {2584.6, 2558.9, 2507.9, 2546.1},
                                        {2546.1, 2522.0, 2509.4, 2522.0}};
  EXPECT_EQ(walk, expected);
  // Only the length is checked for a full game's worth of days.
  EXPECT_EQ(FuturesWalk(150).size(), 150u);
}

// Each candle opens at the option's previous price (70 for the call, 10 for the put) and prices
// from the model with 150 days left, snapped to halves; with zero draws the high, low and close
// all equal the snapped model value.
TEST(OptionDay, QuotesTheMarkedUpModelValueInHalves) {
  const struct {
    const char* name;
    OptionKind kind;
    OptionDayDraws draws;
    Candle candle;
  } cases[] = {
      {"call, no markup", OptionKind::Call, {0, 0, 0}, {70, 252.5, 252.5, 252.5}},
      // 252.52875 × 1.0245 = 258.716; high × 1.045, low × 0.955
      {"call, largest draws", OptionKind::Call, {49, 9, 9}, {70, 270.5, 247.0, 258.5}},
      {"put, no markup", OptionKind::Put, {0, 0, 0}, {10, 205.5, 205.5, 205.5}},
  };
  for (const auto& c : cases) {
    MarketState state = startState();
    const Candle candle = OptionDay(state, c.kind, 150, c.draws);
    EXPECT_EQ(candle, c.candle) << c.name;
    const PriceBar& bar = state.Option(c.kind);
    EXPECT_EQ((Candle{bar.PrevClose, bar.High, bar.Low, bar.Price}), c.candle) << c.name;
  }
}

// With the futures at 1000 the call is worth far less than 0.5 even after the largest markup, so
// high, low and close hold at the 0.5 floor, and the next day opens from that floor.
TEST(OptionDay, FarOutOfTheMoneyQuotesTheFloor) {
  MarketState state = startState();
  state.Futures.Price = 1000;
  const Candle candle = OptionDay(state, OptionKind::Call, 2, {49, 9, 9});
  EXPECT_EQ(candle, (Candle{70, 0.5, 0.5, 0.5}));
  const Candle next = OptionDay(state, OptionKind::Call, 1, {0, 0, 0});
  EXPECT_EQ(next, (Candle{0.5, 0.5, 0.5, 0.5}));
}

// Each option is set to its intrinsic value against its strike, 2643.7 − 2600 = 43.7 and 2700 −
// 2643.7 = 56.3, left unsnapped and with the highs untouched.
TEST(ExpiryValues, IntrinsicAndNotSnapped) {
  MarketState state = startState();
  state.Futures.Price = 2643.7;
  state.Call.High = 99;
  SetExpiryValues(state);
  EXPECT_NEAR(state.Call.Price, 43.7, 1e-9);
  EXPECT_NEAR(state.Put.Price, 56.3, 1e-9);
  EXPECT_EQ(state.Call.High, 99);
  EXPECT_EQ(MarketPriceTexts(state, kSettings)[2], "56.3");

  state.Futures.Price = 2800;
  SetExpiryValues(state);
  EXPECT_EQ(state.Call.Price, 200);
  EXPECT_EQ(state.Put.Price, 0);
}

// The futures text rounds to whole units, half to even (2650.5 → 2650, 2651.5 → 2652); option
// texts always keep one decimal.
TEST(MarketPriceTexts, WholeFuturesAndOneDecimalOptions) {
  MarketState state = startState();
  const struct {
    double F, C, P;
    std::array<std::string, 3> texts;
  } cases[] = {
      {2650, 70, 10, {"2650", "70.0", "10.0"}},
      {2650.5, 252.5, 0, {"2650", "252.5", "0.0"}},  // an exact half goes to the even neighbour
      {2651.5, 0.5, 56.3, {"2652", "0.5", "56.3"}},
      {2651.4, 3, 4, {"2651", "3.0", "4.0"}},
  };
  for (const auto& c : cases) {
    state.Futures.Price = c.F;
    state.Call.Price = c.C;
    state.Put.Price = c.P;
    EXPECT_EQ(MarketPriceTexts(state, kSettings), c.texts);
  }
}

// The first day takes six draws in order, futures then call then put, and opens each candle from
// the reset prices.
TEST(AdvanceMarketDay, FirstDayFollowsTheClockMixedDraws) {
  // Draws at this clock: 59, 3, 3 for the futures, 30, 1, 8 for the call, 6, 5, 3 for the put.
  wm::VirtualClock clock(1797330037913);
  RandomSource random(clock);
  MarketState state = startState();
  const auto day = AdvanceMarketDay(state, random);
  ASSERT_TRUE(day.has_value());
  EXPECT_EQ(state.DayCount, 1);
  EXPECT_EQ(day->DaysLeft, 150);
  ASSERT_TRUE(day->Candles.has_value());
  EXPECT_EQ(day->Candles->Futures, (Candle{2650, 2701.9, 2622.0, 2662.0}));
  EXPECT_EQ(day->Candles->Call, (Candle{70, 265.0, 253.5, 264.0}));
  EXPECT_EQ(day->Candles->Put, (Candle{10, 205.5, 197.5, 200.5}));
}

// Compares the ratio with a tolerance because a snapped double such as 2546.1 is not an exact
// multiple of 0.1.
bool isMultipleOf(double value, double step) {
  const double ratio = value / step;
  return std::fabs(ratio - std::round(ratio)) < 1e-6;
}

// Days 1 to 149 return candles; day 150 sets the options to intrinsic values with no candle and
// leaves the futures as they are; day 151 returns a day with none left; any later call returns
// empty and changes nothing.
TEST(AdvanceMarketDay, WholeGameRunsToDay151AndThenStandsStill) {
  wm::VirtualClock clock(1797330037913);
  RandomSource random(clock);
  MarketState state = startState();
  for (int dayNumber = 1; dayNumber <= 149; ++dayNumber) {
    const double lastFutures = state.Futures.Price, lastCall = state.Call.Price, lastPut = state.Put.Price;
    const auto day = AdvanceMarketDay(state, random);
    ASSERT_TRUE(day && day->Candles);
    EXPECT_EQ(day->DaysLeft, 151 - dayNumber);
    const DayCandles& c = *day->Candles;
    EXPECT_EQ(c.Futures.Open, lastFutures);
    // The draw rule caps the log move at 0.025; the small margin covers the close being snapped to
    // a tenth.
    EXPECT_LE(std::fabs(std::log(c.Futures.Close / c.Futures.Open)), 0.025 + 1e-4);
    EXPECT_LE(c.Futures.Low, c.Futures.Close);
    EXPECT_GE(c.Futures.High, c.Futures.Close);
    EXPECT_EQ(c.Call.Open, lastCall);
    EXPECT_EQ(c.Put.Open, lastPut);
    for (const Candle& option : {c.Call, c.Put}) {
      for (const double v : {option.High, option.Low, option.Close}) {
        EXPECT_GE(v, 0.5);
        EXPECT_TRUE(isMultipleOf(v, 0.5)) << v;
      }
    }
    for (const double v : {c.Futures.High, c.Futures.Low, c.Futures.Close}) EXPECT_TRUE(isMultipleOf(v, 0.1)) << v;
    // Moves the clock between days, since the draws are taken from it.
    clock.advance(3000);
  }
  const double F = state.Futures.Price;
  const auto expiry = AdvanceMarketDay(state, random);
  ASSERT_TRUE(expiry);
  EXPECT_EQ(expiry->DaysLeft, 1);
  EXPECT_FALSE(expiry->Candles);
  EXPECT_EQ(state.Futures.Price, F);
  EXPECT_EQ(state.Call.Price, MaxOf(F - 2600, 0));
  EXPECT_EQ(state.Put.Price, MaxOf(2700 - F, 0));

  // Seed taken after the expiry day; it is unchanged at the end, so neither day 151 nor the
  // refused call drew a number.
  const std::uint32_t seed = random.Seed();
  const auto after = AdvanceMarketDay(state, random);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->DaysLeft, 0);
  EXPECT_FALSE(after->Candles);
  EXPECT_EQ(state.DayCount, 151);
  EXPECT_FALSE(AdvanceMarketDay(state, random));
  EXPECT_EQ(state.DayCount, 151);
  EXPECT_EQ(random.Seed(), seed);  // no draws after the last market day
}

}  // namespace
}  // namespace dz::game
