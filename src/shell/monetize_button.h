// The buy control of a locked item. Its button shows only while the player can pay the price in
// coins; a click takes the coins and reports the purchase through PurchaseComplete, and the
// owner records it. Ads prices are shown by the price label but cannot be paid here, so their
// button never shows: such an item unlocks only once its stored purchase progress covers it.
// An optional hint shares the button's place and shows exactly while a coin price is not yet
// covered, so the player is never told to collect coins they already have.
#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "themes/price.h"

namespace tb {

class Node;
class PriceLabel;

class MonetizeButton final : public Behaviour {
 public:
  static constexpr std::int32_t AdsReward = 25;

  MonetizeButton(Node* buy, PriceLabel* priceLabel, Node* hint = nullptr)
      : buy(buy), priceLabel(priceLabel), hint_(hint) {}

  // Puts an item on sale; an item whose progress already covers the price is handed over at once.
  void SetPrice(const std::string& item, Price price);
  const std::string& Item() const { return item_; }
  const tb::Price& Price() const { return price_; }

  std::int32_t PurchaseProgress() const;
  void SetPurchaseProgress(std::int32_t value);

  Node* buy;               // the node with the buy Button; shown or hidden
  PriceLabel* priceLabel;  // the label beside it, set with the screen

  Signal<> PurchaseComplete;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void UpdateButtons();
  void OnBuyClick();

  Node* hint_;
  std::string item_;
  tb::Price price_;
};

}  // namespace tb
