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
  const auto v = value->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  price.value = static_cast<std::int32_t>(v);
  return price;
}

}  // namespace tb
