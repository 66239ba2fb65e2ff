#include "game/random.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace dz::game {
namespace {

TEST(NextRandom, StepsTheGeneratorAndScalesToTheBound) {
  wm::VirtualClock clock;
  RandomSource random(clock);
  // Seeds 1, 134775814, ...; each draw is the top half of seed × bound.
  EXPECT_EQ(random.NextRandom(0), 0u);  // seed 1
  EXPECT_EQ(random.Seed(), 1u);
  EXPECT_EQ(random.NextRandom(100), 3u);  // 134775814 × 100 / 2^32 = 3.14
  EXPECT_EQ(random.Seed(), 134775814u);
  EXPECT_EQ(random.NextRandom(0xFFFFFFFFu), 3698175006u);
  EXPECT_EQ(random.NextRandom(1), 0u);
  EXPECT_EQ(random.NextRandom(7), 1u);
  EXPECT_EQ(random.Seed(), 1172187917u);
}

struct DrawCase {
  const char* name;
  std::int64_t unixMs;
  std::vector<int> bounds;
  std::vector<int> draws;
  std::uint32_t seedAfter;
  friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class RandomDrawSequence : public ::testing::TestWithParam<DrawCase> {};

// Each draw: x = NextRandom(n); k = (x + 1) × day of week × year × ms × second, wrapped to signed
// 32 bits; one step for NextRandom(1); m = NextRandom(|k|) mod n; then m + 1 draws of NextRandom(n).
TEST_P(RandomDrawSequence, MatchesTheHandComputedSequence) {
  const DrawCase& c = GetParam();
  wm::VirtualClock clock(c.unixMs);
  RandomSource random(clock);
  std::vector<int> draws;
  for (const int n : c.bounds) draws.push_back(random.RandomDraw(n));
  EXPECT_EQ(draws, c.draws);
  EXPECT_EQ(random.Seed(), c.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    FixedClocks, RandomDrawSequence,
    ::testing::Values(
        // Tuesday 2026-12-15 10:20:37.913Z; k = 136880612, 136880612, 410641836, then
        // 31 × 2 × 2026 × 913 × 37 wraps to −1745903992, then 1095044896 twice.
        DrawCase{"TuesdayWithWrap", 1797330037913, {100, 5, 5, 50, 10, 10}, {59, 3, 3, 30, 1, 8}, 3517051158u},
        // Friday 2026-12-18 10:20:59.999Z; three of the six products wrap to negative values.
        DrawCase{"FridayNegativeProducts", 1797589259999, {100, 5, 5, 50, 10, 10}, {36, 1, 4, 38, 0, 2}, 1236234294u},
        // Sunday: k is 0, so every draw takes exactly four steps.
        DrawCase{"SundayZeroProduct", 1797157259999, {100, 5}, {20, 0}, 694906232u},
        // Tuesday 2048-01-07 00:00:32.512Z: the third product is exactly −2^31, whose magnitude is
        // used as the unsigned bound 2^31.
        DrawCase{"ProductIsInt32Min", 2461968032512, {100, 100, 100, 100}, {27, 31, 9, 2}, 89350117u}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(RandomDraw, SundayDrawTakesFourSteps) {
  wm::VirtualClock sunday(1797157259999);
  RandomSource random(sunday);
  wm::VirtualClock clock;
  RandomSource steps(clock);
  for (int i = 0; i < 3; ++i) steps.NextRandom(1);
  const auto expected = int(steps.NextRandom(100));
  EXPECT_EQ(random.RandomDraw(100), expected);
  EXPECT_EQ(random.Seed(), steps.Seed());
}

TEST(RandomDraw, NonPositiveBoundGivesZeroWithoutSteps) {
  wm::VirtualClock clock(1797330037913);
  RandomSource random(clock);
  EXPECT_EQ(random.RandomDraw(0), 0);
  EXPECT_EQ(random.RandomDraw(-5), 0);
  EXPECT_EQ(random.Seed(), 0u);
}

TEST(RandomDraw, StaysInRangeAndCoversIt) {
  wm::VirtualClock clock(1797330037913);
  RandomSource random(clock);
  std::vector<int> counts(5);
  for (int i = 0; i < 2000; ++i) {
    const int draw = random.RandomDraw(5);
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 5);
    ++counts[std::size_t(draw)];
    clock.advance(37);
  }
  for (const int count : counts) EXPECT_GT(count, 300);  // every value turns up, roughly evenly
}

}  // namespace
}  // namespace dz::game
