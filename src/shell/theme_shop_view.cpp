// The theme shop's overlay: a veil, a card with eight tiles in two rows of four, the play button
// or the buy control under them, and the close control.
#include "engine/button.h"
#include "engine/layout_group.h"
#include "engine/node.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/screen_views.h"
#include "shell/theme_panel.h"
#include "shell/theme_preview.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

constexpr Vec2 kCard{640, 800};
constexpr Vec2 kTile{138, 196};

constexpr int kTilesPerRow = 4;
constexpr float kTileGap = 12;

// Hides a row of tiles while none of its tiles is shown, so a game with four themes shows one
// row centred instead of a row and a hole.
class TileRows final : public Behaviour {
 protected:
  void update(float) override {
    for (std::size_t r = 0; r < node().childCount(); ++r) {
      Node& row = node().child(r);
      bool any = false;
      for (std::size_t i = 0; i < row.childCount(); ++i) any = any || row.child(i).activeSelf();
      row.setActive(any);
    }
  }
};

ThemePreview& makeTile(Node& parent, int index) {
  const std::string rowName = "Row " + std::to_string(index / kTilesPerRow);
  Node* row = parent.find(rowName);
  if (!row) {
    row = &parent.createChild(rowName);
    row->rect().sizeDelta = {kTilesPerRow * kTile.x + (kTilesPerRow - 1) * kTileGap, kTile.y};
    row->addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, kTileGap);
  }
  Node& tile = row->createChild("theme-" + std::to_string(index));
  tile.rect().sizeDelta = kTile;
  auto& frame = tile.setGraphic<Image>();
  frame.shape = Shape::RoundedRect;
  frame.radius = 0.12f;

  ThemePreview::Parts parts;
  parts.button = &tile.addBehaviour<Button>();
  parts.background.push_back(&tile);
  for (int i = 0; i < 4; ++i) {
    Node& brick = tile.createChild("Brick " + std::to_string(i));
    brick.rect().anchorAt({0, 0}, {52, 52});
    brick.rect().anchoredPosition = {40.0f + static_cast<float>(i % 2) * 58, (i < 2 ? 150.0f : 92.0f)};
    auto& image = brick.setGraphic<Image>();
    image.shape = Shape::RoundedRect;
    image.radius = 0.14f;
    image.raycastTarget = false;
    parts.bricks.push_back(&brick);
  }
  Node& price = tile.createChild("Price");
  price.rect().anchorAt({0, 0}, {90, 36});
  price.rect().anchoredPosition = {kTile.x / 2 + 14, 26};
  auto& priceText = price.setGraphic<Text>();
  priceText.style.size = 28;
  priceText.style.bold = true;
  parts.price = &price;
  Node& ads = tile.createChild("Ads");
  ads.rect().anchorAt({0, 0}, {34, 34});
  ads.rect().anchoredPosition = {26, 26};
  auto& adsImage = ads.setGraphic<Image>();
  adsImage.shape = Shape::Picture;
  adsImage.picture = "Icons/ads";
  adsImage.raycastTarget = false;
  parts.ads = &ads;

  Node& check = MakePanel(tile, "Check", {kTile.x - 20, kTile.y - 20}, {40, 40},
                          SetThemeColor::ColorType::Button, 0, 0.5f);
  check.image()->raycastTarget = false;
  MakeIcon(check, "Icon", "Icons/check", {20, 20}, {30, 30}, SetThemeColor::ColorType::Label);
  parts.checkMarks.push_back(&check);

  Node& unavailable = tile.createChild("Unavailable");
  unavailable.rect().stretch();
  auto& veil = unavailable.setGraphic<Image>();
  veil.shape = Shape::RoundedRect;
  veil.radius = 0.12f;
  veil.color = {0, 0, 0, 0.55f};
  veil.raycastTarget = false;
  unavailable.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Field, 0, /*setAlpha=*/false);
  Localize(MakeText(unavailable, "Label", {"Unavailable", 22, true}, {kTile.x / 2, kTile.y / 2},
                    {kTile.x - 12, 40}),
           "theme_unavailable");
  parts.unavailable = &unavailable;
  return tile.addBehaviour<ThemePreview>(std::move(parts));
}

}  // namespace

void BuildThemeShop(Node& root, Toggle& showToggle) {
  Node& content = MakeVeil(root, "ThemeShop");
  Node& card = MakePanel(content, "Card", {360, 640}, kCard, SetThemeColor::ColorType::Field, 0, 0.06f);
  Localize(MakeText(card, "Heading", {"Themes", 52, true}, {kCard.x / 2, kCard.y - 64}, {460, 70}),
           "themes_title");
  Node& close = MakeIconControl(card, "close", "Icons/close", {kCard.x - 56, kCard.y - 56}, 72);
  close.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Background;
  auto& closeButton = close.addBehaviour<Button>();

  Node& tiles = card.createChild("Tiles");
  tiles.rect().anchorAt({0, 0}, {kTilesPerRow * kTile.x + (kTilesPerRow - 1) * kTileGap, 2 * kTile.y + 20});
  tiles.rect().anchoredPosition = {kCard.x / 2, 440};
  tiles.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Vertical, 20.0f);
  tiles.addBehaviour<TileRows>();

  Button& play = MakeButton(card, "theme-play", "Play", {kCard.x / 2, 92}, {320, 100}, 42);
  Localize(play.node(), "play");

  Node& buyArea = card.createChild("ThemeBuyArea");
  buyArea.rect().anchorAt({0, 0}, {kCard.x, 130});
  buyArea.rect().anchoredPosition = {kCard.x / 2, 92};
  Node& priceNode = buyArea.createChild("Price");
  priceNode.rect().anchorAt({0, 0}, {200, 60});
  priceNode.rect().anchoredPosition = {150, 65};
  Node& coin = priceNode.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0}, {48, 48});
  coin.rect().anchoredPosition = {40, 30};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  // Under the buy button, shown with the coin price: when the button is hidden, it says why.
  Localize(MakeText(coin, "Hint", {"Collect coins to unlock", 24, false}, {384, 24}, {300, 40}),
           "unlock_hint");
  Node& ads = MakeIcon(priceNode, "AdsIcon", "Icons/ads", {40, 30}, {52, 52});
  Node& value = MakeText(priceNode, "PriceValue", {"0", 44, true, HAlign::Left}, {130, 30}, {120, 56});
  auto& priceLabel = priceNode.addBehaviour<PriceLabel>(PriceLabel::Parts{&value, &coin, &ads});
  Button& buy = MakeButton(buyArea, "theme-buy", "Buy", {kCard.x - 190, 65}, {260, 100}, 40);
  Localize(buy.node(), "buy");
  auto& monetize = buyArea.addBehaviour<MonetizeButton>(&buy.node(), &priceLabel);

  ThemePanel::Parts parts;
  parts.showToggle = &showToggle;
  parts.hideButtons = {&closeButton, &play};
  parts.content = &content;
  parts.previewTemplate = makeTile;
  parts.themePreviewParent = &tiles;
  parts.playButton = &play.node();
  parts.monetizeButton = &monetize;
  root.createChild("ThemeShopPanel").addBehaviour<ThemePanel>(std::move(parts));
  buyArea.setActive(false);
  content.setActive(false);
}

}  // namespace tb
