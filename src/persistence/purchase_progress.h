// Progress towards an item paid for in several steps, kept inside the progress record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tb {

struct PurchaseProgress {
  std::string item;
  std::int32_t value = 0;

  PurchaseProgress() = default;
  PurchaseProgress(std::string item, std::int32_t value) : item(std::move(item)), value(value) {}

  template <class V>
  void visit(V& v) {
    v("item", item);
    v("value", value);
  }
  friend bool operator==(const PurchaseProgress&, const PurchaseProgress&) = default;
};

}  // namespace tb
