/*
 * Writes the price less the recorded progress as the text and shows the icon matching the price's
 * type, both when a price is set and on each progress signal after awake.
 */
#include "shell/price_label.h"

#include "engine/node.h"
#include "persistence/user_progress.h"

namespace tb {

void PriceLabel::awake() {
  track(UserProgress::Current(context()).ProgressUpdate.connect([this] { UpdatePrice(); }));
}

void PriceLabel::SetPrice(const std::string& item, tb::Price price) {
  item_ = item;
  price_ = price;
  UpdatePrice();
}

void PriceLabel::UpdatePrice() {
  // A price of 100 with progress of 30 reads 70.
  const auto remaining = static_cast<std::int64_t>(price_.value) -
                         UserProgress::Current(context()).GetItemPurchaseProgress(item_);
  if (Text* text = priceText ? priceText->text() : nullptr) text->text = std::to_string(remaining);
  if (coinIcon) coinIcon->setActive(price_.type == PriceType::Coins);
  if (adsIcon) adsIcon->setActive(price_.type == PriceType::Ads);
}

}  // namespace tb
