// Addition that stops at the ends of the 32-bit range instead of overflowing. Scores, coin
// balances and brick numbers come back from the store and may already sit at the edge; adding
// to them must neither be undefined behaviour nor turn a huge score negative.
#pragma once

#include <cstdint>
#include <limits>

namespace tb {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace tb
