#include "shell/monetize_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/pref_store.h"
#include "persistence/user_progress.h"

namespace tb {

void MonetizeButton::awake() {
  if (auto* button = buy ? buy->getBehaviour<Button>() : nullptr) {
    track(button->onClick.connect([this] { OnBuyClick(); }));
  }
}

void MonetizeButton::onEnable() { UpdateButtons(); }

void MonetizeButton::SetPrice(const std::string& item, tb::Price price) {
  item_ = item;
  price_ = price;
  UpdateButtons();
  if (UserProgress::Current(context()).GetItemPurchaseProgress(item) >= price.value) PurchaseComplete.emit();
}

std::int32_t MonetizeButton::PurchaseProgress() const {
  return UserProgress::Current(context()).GetItemPurchaseProgress(item_);
}

void MonetizeButton::SetPurchaseProgress(std::int32_t value) {
  UserProgress::Current(context()).SetItemPurchaseProgress(item_, value);
}

void MonetizeButton::UpdateButtons() {
  const bool coinPrice = price_.type == PriceType::Coins;
  const bool affordable = coinPrice && UserProgress::Current(context()).Coins() >= price_.value;
  if (buy) {
    buy->setActive(false);
    if (affordable) buy->setActive(true);
  }
  if (hint_) hint_->setActive(coinPrice && !affordable);
}

void MonetizeButton::OnBuyClick() {
  auto& progress = UserProgress::Current(context());
  // The button shows the coins of the moment it was last updated; if they have gone since (the
  // other shop spent them), the click must not push the balance below what the price needs.
  if (price_.type != PriceType::Coins || progress.Coins() < price_.value) {
    context().log().warning("MonetizeButton: " + std::to_string(progress.Coins()) + " coins do not cover \"" +
                            item_ + "\" (" + std::to_string(price_.value) + "); nothing bought");
    UpdateButtons();
    return;
  }
  // The lower balance and the bought item (which the handlers of PurchaseComplete record) are
  // one transaction: a kill between them must not leave the coins spent and the item locked.
  PrefStore::Batch purchase(context().prefs());
  progress.SetCoins(progress.Coins() - price_.value);
  PurchaseComplete.emit();
}

}  // namespace tb
