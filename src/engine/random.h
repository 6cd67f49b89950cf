// The one seeded random source of a run: half-open integer ranges and closed float ranges.
// Draws are computed from the raw generator so a seed gives the same game everywhere.
#pragma once

#include <cstdint>
#include <random>

namespace tb {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x7461626CULL) : engine_(seed) {}

  void reseed(std::uint64_t seed) { engine_.seed(seed); }
  // A raw 64-bit draw, as a seed to reseed with: a moment of play can then be stored as one
  // number instead of the generator's whole state.
  std::uint64_t nextSeed() { return engine_(); }

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = engine_.max() - engine_.max() % span;
    std::uint64_t r;
    do {
      r = engine_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
  }

  // Uniform float in [min, max], both ends included.
  float value(float min, float max) {
    const double unit = static_cast<double>(engine_()) / static_cast<double>(engine_.max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tb
