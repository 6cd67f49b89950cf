// The seeded random source: reproducible draws, half-open integer ranges, closed float ranges.
#include "engine/random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Draws from seeded sources and checks repeatability first, then the bounds and spread of both
// kinds of range. The helper alternates float and integer draws, so a compared sequence covers
// both and also their effect on each other's position. Fixed seeds make each run draw the same
// numbers.
std::vector<double> draws(Random& r, int n) {
  std::vector<double> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(i % 2 ? static_cast<double>(r.range(0, 1000)) : r.value(-1, 1));
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  const auto first = draws(a, 100);
  EXPECT_EQ(first, draws(b, 100));
  EXPECT_NE(first, draws(c, 100));
  // The source has moved on by 100 draws, so a match shows that reseeding discards that progress.
  a.reseed(42);
  EXPECT_EQ(first, draws(a, 100));

  Context one(test::testOptions(7)), two(test::testOptions(7));
  EXPECT_EQ(draws(one.random(), 50), draws(two.random(), 50));
}

TEST(Random, RangeCoversEveryValueAndNeverItsExclusiveEnd) {
  const struct { int min, maxExclusive; } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 12}, {-10, -7}, {0, 100}};
  Random r(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = r.range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // With no value out of bounds, the count proves full coverage: for -3 to 3 the set must hold
    // the six values -3 to 2.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min));
  }
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
  Random r(3);
  EXPECT_EQ(r.range(4, 4), 4);
  // A reversed range counts as empty too, so the first argument comes back: 5, not 3.
  EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, ValueStaysWithinTheClosedRange) {
  const struct { float min, max; } cases[] = {{0, 1}, {-2.5f, 2.5f}, {10, 10.001f}, {3, 3}};
  Random r(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
    // Each starts at the opposite end, so the first draw already replaces both.
    float lo = c.max, hi = c.min;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.value(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LE(lo, c.min + (c.max - c.min) * 0.01f);
    // For 0 to 1 the largest draw must reach 0.99. For 3 to 3 the margin is zero and each draw
    // must be exactly 3.
    EXPECT_GE(hi, c.max - (c.max - c.min) * 0.01f);
  }
}

}  // namespace
}  // namespace tb
