#include "game/random.h"

#include <initializer_list>

namespace dz::game {

int RandomSource::RandomDraw(int n) {
  if (n <= 0) return 0;
  const auto bound = std::uint32_t(n);
  const wm::DateTime now = clock_.universalTime();
  // The skip count k is a signed 32-bit product that wraps around. Unsigned arithmetic wraps
  // without undefined behaviour and has the same bit pattern; the sign is read from the top bit.
  std::uint32_t k = NextRandom(bound) + 1u;
  for (const int factor : {now.dayOfWeek, now.year, now.millisecond, now.second}) k *= std::uint32_t(factor);
  k += NextRandom(1);  // always 0, but it takes a step
  const bool negative = (k >> 31) != 0;
  const std::uint32_t magnitude = negative ? 0u - k : k;  // |INT32_MIN| stays 2^31, as an unsigned bound
  const std::uint32_t skips = NextRandom(magnitude) % bound;
  std::uint32_t draw = 0;
  for (std::uint32_t i = 0; i <= skips; ++i) draw = NextRandom(bound);
  return int(draw);
}

}  // namespace dz::game
