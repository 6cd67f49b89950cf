// The theme shop's overlay: a sheet along the lower edge of the screen (beside the board, where the
// window is wide enough) with one tile per theme, the play button or the buy control under them,
// and the close control, so the board stays in view and a theme tried on shows on the board itself. The sheet
// is as tall as its rows of tiles; it is laid out when it opens and stays where it is while open, so a second
// tap lands on the tile the first one did.
#include <algorithm>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/world.h"
#include "shell/fit_to_canvas.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/screen_views.h"
#include "shell/theme_panel.h"
#include "shell/theme_preview.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

constexpr float kMargin = 16;
constexpr float kSheetWidth = 688;
constexpr Vec2 kTile{156, 112};
constexpr int kTilesPerRow = 4;
constexpr float kTileGap = 12;
constexpr float kHeadingHeight = 72;
constexpr float kActionsHeight = 100;

// The sheet's height for this many rows of tiles.
float sheetHeight(int rows) {
  return kMargin + kActionsHeight + kMargin + static_cast<float>(rows) * (kTile.y + kTileGap) +
         kHeadingHeight;
}

// Sizes the sheet to the rows of tiles the shown game needs and places every tile in its cell,
// once each time the shop opens (its tiles are set just before).
class ThemeSheet final : public Behaviour {
 public:
  ThemeSheet(Node& sheet, Node& tiles) : sheet_(sheet), tiles_(tiles) {}

 protected:
  void onEnable() override {
    int shown = 0;
    for (std::size_t i = 0; i < tiles_.childCount(); ++i) shown += tiles_.child(i).activeSelf() ? 1 : 0;
    const int rows = std::max(1, (shown + kTilesPerRow - 1) / kTilesPerRow);
    const float height = sheetHeight(rows);
    sheet_.rect().sizeDelta = {kSheetWidth, height};
    place(height);
    const float tilesTop = height - kHeadingHeight;
    tiles_.rect().sizeDelta = {kSheetWidth, static_cast<float>(rows) * (kTile.y + kTileGap)};
    tiles_.rect().anchoredPosition = {kSheetWidth / 2, tilesTop - tiles_.rect().sizeDelta.y / 2};
    const float rowWidth = kTilesPerRow * kTile.x + (kTilesPerRow - 1) * kTileGap;
    for (std::size_t i = 0; i < tiles_.childCount(); ++i) {
      const int row = static_cast<int>(i) / kTilesPerRow, column = static_cast<int>(i) % kTilesPerRow;
      RectTransform& r = tiles_.child(i).rect();
      r.anchoredPosition = {
          (kSheetWidth - rowWidth) / 2 + static_cast<float>(column) * (kTile.x + kTileGap) + kTile.x / 2,
          tiles_.rect().sizeDelta.y - static_cast<float>(row) * (kTile.y + kTileGap) - kTile.y / 2 -
              kTileGap / 2};
    }
  }

 private:
  // Beside the board where the canvas is wider than tall (made smaller as one where the room
  // there is short of the sheet's width), else along the lower edge.
  void place(float height) {
    RectTransform& r = sheet_.rect();
    const Node* stage = world().find("BoardStage");
    const Vec2 canvas = node().size();
    r.localScale = {1, 1, 1};
    if (stage && canvas.x > canvas.y) {
      const auto corners = stage->worldCorners();
      const float right = std::max(corners[2].x, corners[3].x), left = std::min(corners[0].x, corners[1].x);
      const bool onRight = canvas.x - right >= left;
      const float room = (onRight ? canvas.x - right : left) - 2 * kMargin;
      const float scale = std::min({1.0f, room / kSheetWidth, (canvas.y - 2 * kMargin) / height});
      r.localScale = {scale, scale, 1};
      // Over the game's own controls, clear of the paging bar under them.
      const Node* paging = world().find("Navigation");
      const float bottom =
          paging ? std::max(paging->worldCorners()[1].y, paging->worldCorners()[2].y) + kMargin : kMargin;
      r.anchorMin = r.anchorMax = {onRight ? 1.0f : 0.0f, 0};
      r.anchoredPosition = {(onRight ? -1 : 1) * (kMargin + kSheetWidth * scale / 2),
                            std::min(bottom, canvas.y - kMargin - height * scale) + height * scale / 2};
      return;
    }
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.anchoredPosition = {0, kMargin + height / 2};
  }

  Node& sheet_;
  Node& tiles_;
};

ThemePreview& makeTile(Node& parent, int index) {
  Node& tile = parent.createChild("theme-" + std::to_string(index));
  tile.rect().anchorAt({0, 0}, kTile);
  auto& frame = tile.setGraphic<Image>();
  frame.shape = Shape::RoundedRect;
  frame.radius = 0.14f;

  // A thin rim in the shown theme's text colour: the tile of the theme in use has the sheet's
  // own colour and would otherwise not stand out from it.
  Node& rim = tile.createChild("Rim");
  rim.rect().stretch();
  auto& rimImage = rim.setGraphic<Image>();
  rimImage.shape = Shape::Outline;
  rimImage.radius = 0.14f;
  rimImage.thickness = 2;
  rimImage.color = {0, 0, 0, 0.35f};
  rimImage.raycastTarget = false;
  rim.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text, 0, /*setAlpha=*/false);

  ThemePreview::Parts parts;
  parts.button = &tile.addBehaviour<Button>();
  parts.background.push_back(&tile);
  // Four sample bricks on the left; the price, the ads mark and the check mark on the right.
  for (int i = 0; i < 4; ++i) {
    Node& brick = tile.createChild("Brick " + std::to_string(i));
    brick.rect().anchorAt({0, 0}, {36, 36});
    brick.rect().anchoredPosition = {32.0f + static_cast<float>(i % 2) * 42, i < 2 ? 77.0f : 35.0f};
    auto& image = brick.setGraphic<Image>();
    image.shape = Shape::RoundedRect;
    image.radius = 0.16f;
    image.raycastTarget = false;
    parts.bricks.push_back(&brick);
  }
  Node& price = tile.createChild("Price");
  price.rect().anchorAt({0, 0}, {56, 32});
  price.rect().anchoredPosition = {kTile.x - 32, 40};
  auto& priceText = price.setGraphic<Text>();
  priceText.style.size = 26;
  priceText.style.bold = true;
  parts.price = &price;
  Node& ads = tile.createChild("Ads");
  ads.rect().anchorAt({0, 0}, {24, 24});
  ads.rect().anchoredPosition = {kTile.x - 32, 14};
  auto& adsImage = ads.setGraphic<Image>();
  adsImage.shape = Shape::Picture;
  adsImage.picture = "Icons/ads";
  adsImage.raycastTarget = false;
  parts.ads = &ads;

  Node& check = MakePanel(tile, "Check", {kTile.x - 24, kTile.y - 24}, {36, 36},
                          SetThemeColor::ColorType::Button, 0, 0.5f);
  check.image()->raycastTarget = false;
  MakeIcon(check, "Icon", "Icons/check", {18, 18}, {26, 26}, SetThemeColor::ColorType::Label);
  parts.checkMarks.push_back(&check);

  Node& unavailable = tile.createChild("Unavailable");
  unavailable.rect().stretch();
  auto& veil = unavailable.setGraphic<Image>();
  veil.shape = Shape::RoundedRect;
  veil.radius = 0.14f;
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
  // The veil is clear: it keeps taps and keys from the board while the shop is open, and leaves
  // the board to show the theme tried on.
  Node& content = MakeVeil(root, "ThemeShop", 0.0f);
  // The sheet places itself for the canvas it opens on (ThemeSheet), beside the board or under
  // it; moving it to the middle as the other panels are would put it over the board.
  if (auto* fit = content.getBehaviour<FitToCanvas>()) fit->setEnabled(false);
  Node& sheet = MakePanel(content, "Card", {0, 0}, {kSheetWidth, sheetHeight(1)},
                          SetThemeColor::ColorType::Field, 0, 0.08f);
  // Heading and close control hang from the sheet's top edge, whatever its height.
  Node& header = sheet.createChild("Header");
  header.rect().anchorMin = header.rect().anchorMax = {0.5f, 1};
  header.rect().sizeDelta = {kSheetWidth, kHeadingHeight};
  header.rect().anchoredPosition = {0, -kHeadingHeight / 2};
  Localize(MakeText(header, "Heading", {"Themes", kCardTitleSize, true},
                    {kSheetWidth / 2, kHeadingHeight / 2 - 4}, {kSheetWidth - 2 * 96, 56}),
           "themes_title");
  Node& close =
      MakeIconControl(header, "close", "Icons/close", {kSheetWidth - 48, kHeadingHeight / 2 - 4}, 64);
  close.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Background;
  auto& closeButton = close.addBehaviour<Button>();

  Node& tiles = sheet.createChild("Tiles");
  tiles.rect().anchorAt({0, 0}, {kSheetWidth, kTile.y + kTileGap});

  const float actionsY = kMargin + kActionsHeight / 2;
  Button& play =
      MakeButton(sheet, "theme-play", "Play", {kSheetWidth / 2, actionsY}, {320, kActionsHeight}, 40);
  Localize(play.node(), "play");

  // The price on the left; on the right the buy button, or in its place the hint while the coins
  // fall short of the price.
  Node& buyArea = sheet.createChild("ThemeBuyArea");
  buyArea.rect().anchorAt({0, 0}, {kSheetWidth, kActionsHeight});
  buyArea.rect().anchoredPosition = {kSheetWidth / 2, actionsY};
  Node& priceNode = buyArea.createChild("Price");
  priceNode.rect().anchorAt({0, 0}, {200, 60});
  priceNode.rect().anchoredPosition = {132, kActionsHeight / 2};
  Node& coin = priceNode.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0}, {48, 48});
  coin.rect().anchoredPosition = {40, 30};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  Node& ads = MakeIcon(priceNode, "AdsIcon", "Icons/ads", {40, 30}, {52, 52});
  Node& value = MakeText(priceNode, "PriceValue", {"0", 44, true, HAlign::Left}, {130, 30}, {120, 56});
  auto& priceLabel = priceNode.addBehaviour<PriceLabel>(PriceLabel::Parts{&value, &coin, &ads});
  const Vec2 slot{kSheetWidth - 150, kActionsHeight / 2};
  Button& buy = MakeButton(buyArea, "theme-buy", "Buy", slot, {260, kActionsHeight}, 40);
  Localize(buy.node(), "buy");
  Node& hint =
      Localize(MakeText(buyArea, "Hint", {"Collect coins to unlock", kCardBodySize, false}, slot, {400, 40}),
               "unlock_hint");
  hint.rect().anchoredPosition.x = kSheetWidth - kMargin - 200;
  auto& monetize = buyArea.addBehaviour<MonetizeButton>(&buy.node(), &priceLabel, &hint);

  ThemePanel::Parts parts;
  parts.showToggle = &showToggle;
  parts.hideButtons = {&closeButton, &play};
  parts.content = &content;
  parts.previewTemplate = makeTile;
  parts.themePreviewParent = &tiles;
  parts.playButton = &play.node();
  parts.monetizeButton = &monetize;
  root.createChild("ThemeShopPanel").addBehaviour<ThemePanel>(std::move(parts));
  content.addBehaviour<ThemeSheet>(sheet, tiles);
  buyArea.setActive(false);
  content.setActive(false);
}

}  // namespace tb
