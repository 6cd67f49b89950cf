// Addition that stops at the ends of the 32-bit range: what scores, coins and brick numbers use.
#include "engine/saturating.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Saturating, AdditionStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(SaturatingAdd(2, 3), 5);
  EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(SaturatingAdd(INT32_MAX - 1, 5), INT32_MAX);
  EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(SaturatingAdd(INT32_MAX, INT32_MIN), -1);
}

}  // namespace
}  // namespace tb
