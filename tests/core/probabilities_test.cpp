// Weighted choice: the exact boundaries of a draw, the draw range, and repeated draws.
#include "core/probabilities.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(ProbabilitiesChooseIndex, PicksTheFirstEntryWhoseRunningSumReachesTheDraw) {
  struct Case {
    std::vector<float> weights;
    float r;
    std::size_t expected;
  };
  const std::vector<Case> cases = {
      {{1, 1, 2}, 0.0f, 0}, {{1, 1, 2}, 1.0f, 0},  // a tie goes to the earlier value
      {{1, 1, 2}, 1.5f, 1}, {{1, 1, 2}, 2.0f, 1},  //
      {{1, 1, 2}, 2.5f, 2}, {{1, 1, 2}, 4.0f, 2},  //
      {{1, 0, 1}, 1.0f, 0}, {{1, 0, 1}, 1.5f, 2},  // a zero weight is never picked
      {{0, 0, 0}, 0.0f, 0},                        // nothing to draw: 0 <= 0 picks the first
      {{5}, 0.0f, 0},       {{5}, 5.0f, 0},        // a single value is always picked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
    EXPECT_EQ(Probabilities::ChooseIndex(c.weights, c.r), c.expected);
  }
}

TEST(ProbabilitiesGetRandomValue, DrawsInProportionToTheWeights) {
  Random random(42);
  const std::vector<std::string> values = {"a", "b", "c"};
  const std::vector<float> weights = {1, 1, 2};
  std::array<int, 3> counts{};
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) {
    const std::string value = Probabilities::GetRandomValue(random, values, weights);
    ++counts[static_cast<std::size_t>(value[0] - 'a')];
  }
  // Drawing over the whole total, not just [0, 1], is what lets the later values come up at all.
  EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 40);
  EXPECT_NEAR(counts[1], kDraws / 4, kDraws / 40);
  EXPECT_NEAR(counts[2], kDraws / 2, kDraws / 40);
}

TEST(ProbabilitiesGetRandomValue, DegenerateWeightsPickAFixedValue) {
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Probabilities::GetRandomValue(random, std::vector<int>{4, 5, 6}, {0, 0, 0}), 4);
    EXPECT_EQ(Probabilities::GetRandomValue(random, std::vector<int>{9}, {0.3f}), 9);
  }
}

TEST(ProbabilitiesGetRandomValues, MakesCountIndependentDrawsInOrder) {
  const std::vector<int> values = {1, 2, 3, 4};
  const std::vector<float> weights = {0.1f, 0.2f, 0.3f, 0.4f};
  Random batch(123);
  Random single(123);
  const std::vector<int> drawn = Probabilities::GetRandomValues(batch, values, weights, 20);
  ASSERT_EQ(drawn.size(), 20u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i], Probabilities::GetRandomValue(single, values, weights)) << "draw " << i;
  }
  EXPECT_TRUE(Probabilities::GetRandomValues(batch, values, weights, 0).empty());
}

TEST(ProbabilitiesDeathTest, EmptyOrMismatchedArraysAreAProgrammingError) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#else
  Random random;
  EXPECT_DEATH(Probabilities::ChooseIndex({}, 0.0f), "");
  EXPECT_DEATH(Probabilities::GetRandomValue(random, std::vector<int>{}, {}), "");
  EXPECT_DEATH(Probabilities::GetRandomValue(random, std::vector<int>{1, 2}, {1.0f}), "");
#endif
}

}  // namespace
}  // namespace tb
