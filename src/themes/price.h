// What an item (a game, a theme) costs. What counts as free is each owner's decision; the buy
// control settles coin prices only.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace tb {

enum class PriceType : std::int32_t { Coins = 0, Ads = 1 };

struct Price {
  PriceType type = PriceType::Coins;
  std::int32_t value = 0;
  friend bool operator==(const Price&, const Price&) = default;
};

// Reads {"type": "Coins" | "Ads" (or 0 | 1), "value": integer}. None when either member is
// missing or not one of those, so a typo cannot turn a paid item into a free one.
std::optional<Price> priceFromJson(const nlohmann::ordered_json& json);

}  // namespace tb
