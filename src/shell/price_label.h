// Shows what is still to pay for an item, with the icon of the kind of price (coins or ads). It
// follows every progress change, so partial progress or a purchase elsewhere shows at once.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "themes/price.h"

namespace tb {

class Node;

class PriceLabel final : public Behaviour {
 public:
  struct Parts {
    Node* priceText = nullptr;  // a node with a Text
    Node* coinIcon = nullptr;
    Node* adsIcon = nullptr;
  };
  explicit PriceLabel(Parts parts)
      : priceText(parts.priceText), coinIcon(parts.coinIcon), adsIcon(parts.adsIcon) {}

  void SetPrice(const std::string& item, Price price);
  const std::string& Item() const { return item_; }
  const tb::Price& Price() const { return price_; }

  Node* priceText;
  Node* coinIcon;
  Node* adsIcon;

 protected:
  void awake() override;

 private:
  void UpdatePrice();

  std::string item_;
  tb::Price price_;
};

}  // namespace tb
