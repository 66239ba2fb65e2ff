#pragma once
// The game's one random source: a linear congruential generator that starts at seed 0 and is never
// reseeded, drawn through RandomDraw, which mixes in the universal time so that games differ.
#include <cstdint>

#include "platform/wm/clock.h"

namespace dz::game {

// The generator alone, without the clock: reproducible sequences for demonstrations and
// benchmarks come from it too.
class Lcg {
 public:
  // One step (seed := seed × 134775813 + 1 modulo 2^32), then the upper 32 bits of seed × bound:
  // a value in [0, bound), 0 when bound is 0.
  std::uint32_t Next(std::uint32_t bound) {
    seed_ = seed_ * 134775813u + 1u;
    return std::uint32_t((std::uint64_t(seed_) * bound) >> 32);
  }
  std::uint32_t Seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

class RandomSource {
 public:
  explicit RandomSource(const wm::Clock& clock) : clock_(clock) {}

  // One step of the generator (Lcg::Next).
  std::uint32_t NextRandom(std::uint32_t bound) { return lcg_.Next(bound); }

  // A uniform integer in [0, n) after skipping a number of steps that depends on the clock's
  // universal day of week, year, millisecond and second; 0 without any step when n <= 0.
  int RandomDraw(int n);

  std::uint32_t Seed() const { return lcg_.Seed(); }

 private:
  const wm::Clock& clock_;
  Lcg lcg_;
};

}  // namespace dz::game
