/*
 * Checks the numeric pricing and margin helpers against fixed figures. It covers the normal
 * distribution approximation, option prices and put-call parity, rejection of a bad sign, the
 * day-count wrapper, and short-option margins on both sides of the floor. Market states for the
 * margin cases come from MarketAt.
 */
#include "game/valuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/market_at.h"

namespace dz::game {
namespace {

using testing::MarketAt;

// The approximation is not exact at zero: it gives 0.5000000005 there, so the tolerances are
// tighter than the error being pinned.
TEST(NormalCdf, KnownValuesOfTheApproximation) {
  EXPECT_NEAR(NormalCdf(0), 0.5000000005, 1e-10);
  EXPECT_NEAR(NormalCdf(1), 0.8413447404, 1e-10);
  EXPECT_NEAR(NormalCdf(-1.96), 0.0249979, 1e-6);
  EXPECT_DOUBLE_EQ(NormalCdf(40), 1.0);
  EXPECT_NEAR(NormalCdf(-40), 0.0, 1e-15);
}

TEST(NormalCdf, IsSymmetricExactlyAndContinuousAtZeroWithinItsError) {
  // Exact equality holds only if the negative side is computed as 1 minus the positive side.
  for (const double x : {0.1, 0.5, 1.0, 2.345, 7.0}) EXPECT_EQ(NormalCdf(-x), 1 - NormalCdf(x)) << x;
  // With the error of 5e-10 at zero, the two sides are about 0.5000000005 and 0.4999999995, a gap
  // of 1e-9, inside 2e-9.
  EXPECT_NEAR(NormalCdf(1e-12), NormalCdf(-1e-12), 2e-9);
}

// T is given in days over 250, so 150 days is 0.6 and 2 days is 0.008. The price is 2650
// throughout, and expected values are to the cent, hence the 0.005 tolerance.
TEST(OptionPrice, GameFiguresAtTheFirstAndTheLastOptionDay) {
  const struct {
    double sign, T, K, value;
  } cases[] = {
      {+1, 150.0 / 250, 2600, 252.53},
      {-1, 150.0 / 250, 2700, 205.40},
      {+1, 2.0 / 250, 2600, 56.93},
      {-1, 2.0 / 250, 2700, 56.23},
  };
  for (const auto& c : cases) {
    const auto value = OptionPrice(c.sign, c.T, 0, 0.03, 0.25, c.K, 2650);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, c.value, 0.005) << c.sign << " " << c.T;
  }
}

TEST(OptionPrice, CallMinusPutFollowsParity) {
  for (const double S : {2000.0, 2600.0, 3100.0}) {
    const double T = 0.4, K = 2600, r = 0.03;
    const double call = *OptionPrice(1, T, 0, r, 0.25, K, S);
    const double put = *OptionPrice(-1, T, 0, r, 0.25, K, S);
    // Parity with the third argument at 0 is call minus put equal to S minus K times exp(-rT); for
    // example, S=2600 and K=2600 give 2600(1 - e^-0.012).
    EXPECT_NEAR(call - put, S - K * std::exp(-r * T), 1e-3) << S;
  }
}

TEST(OptionPrice, RejectsASignOtherThanPlusOrMinusOne) {
  // Only exactly +1 or -1 passes; NaN fails every comparison and must be rejected too.
  for (const double sign : {0.0, 2.0, -0.5, 1.0000001, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(OptionPrice(sign, 0.6, 0, 0.03, 0.25, 2600, 2650), std::nullopt) << sign;
  }
  EXPECT_EQ(kParameterErrorText, "参数输入错误！");
}

TEST(OptionModelValue, UsesTheGameConstants) {
  // Day counts are turned into years over 250: 150 gives 0.6 and 2 gives 0.008.
  EXPECT_EQ(OptionModelValue(OptionKind::Call, 150, 2600, 2650), *OptionPrice(1, 0.6, 0, 0.03, 0.25, 2600, 2650));
  EXPECT_EQ(OptionModelValue(OptionKind::Put, 2, 2700, 2650), *OptionPrice(-1, 0.008, 0, 0.03, 0.25, 2700, 2650));
}

TEST(MaxOf, ReturnsTheFirstOnlyWhenGreater) {
  EXPECT_EQ(MaxOf(3, 2), 3);
  EXPECT_EQ(MaxOf(2, 3), 3);
  EXPECT_EQ(MaxOf(-1, 0), 0);
  // The first argument is returned only when it compares greater, so a NaN first argument yields
  // the second.
  EXPECT_EQ(MaxOf(std::numeric_limits<double>::quiet_NaN(), 0), 0);
}

// The expected values put the futures part at 7% of F, less half the out-of-the-money amount, but
// never below half of that 7%. At F=2400 the call is 200 out: 168 - 100 = 68 is under the floor of
// 84, so 84 is used.
TEST(Margin, ShortOptionsCarryPremiumPlusReducedFuturesMargin) {
  const struct {
    const char* name;
    double F, call, put, shortCall, shortPut;
  } cases[] = {
      {"at the start", 2650, 250, 205.5, 435.5, 391},
      {"call 100 out of the money", 2500, 5, 240, 5 + 175 - 50, 240 + 175},
      {"call 200 out, the floor of half the futures margin", 2400, 5, 300, 5 + 84, 300 + 168},
      {"put 200 out", 2900, 400, 3, 400 + 203, 3 + 203 - 100},
      {"put 300 out, the floor", 3000, 400, 0.5, 400 + 210, 0.5 + 105},
  };
  for (const auto& c : cases) {
    const MarketState state = MarketAt(c.F, c.call, c.put);
    EXPECT_NEAR(ShortCallMarginPerUnit(state), c.shortCall, 1e-9) << c.name;
    EXPECT_NEAR(ShortPutMarginPerUnit(state), c.shortPut, 1e-9) << c.name;
  }
  // Per-unit figure times 10 for one: 435.5 becomes 4355. Likewise 18550 = 10 × 2650 × 0.7.
  EXPECT_NEAR(ShortOptionMargin(435.5, 1), 4355, 1e-9);
  EXPECT_NEAR(FuturesMargin(10, 2650), 18550, 1e-9);
}

}  // namespace
}  // namespace dz::game
