#include "themes/price.h"

#include <limits>

namespace tb {

std::optional<Price> priceFromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto type = json.find("type");
  const auto value = json.find("value");
  if (type == json.end() || value == json.end() || !value->is_number_integer()) return std::nullopt;

  Price price;
  if (*type == "Coins" || *type == 0) {
    price.type = PriceType::Coins;
  } else if (*type == "Ads" || *type == 1) {
    price.type = PriceType::Ads;
  } else {
    return std::nullopt;
  }
  // A value above the largest signed 64-bit integer is held unsigned, and reading it as signed
  // would wrap it to a negative, free price.
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return std::nullopt;
    }
    price.value = static_cast<std::int32_t>(value->get<std::uint64_t>());
    return price;
  }
  const auto v = value->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  price.value = static_cast<std::int32_t>(v);
  return price;
}

}  // namespace tb
