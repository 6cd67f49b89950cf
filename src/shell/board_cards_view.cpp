// The cards over the board: the locked game's price and buy control, and the game-over card.
#include <algorithm>
#include <optional>

#include "engine/button.h"
#include "engine/node.h"
#include "shell/game_over_summary.h"
#include "shell/gives_place_to.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/shown_with.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

// A card centred on the stage, whatever size the stage has for the shown game.
Node& cardOver(Node& stage, const std::string& name, Vec2 size) {
  Node& card = MakePanel(stage, name, {0, 0}, size, SetThemeColor::ColorType::Field, 0, 0.12f);
  card.rect().anchorMin = card.rect().anchorMax = {0.5f, 0.5f};
  return card;
}

}  // namespace

LockedCard BuildLockedCard(Node& stage) {
  LockedCard out;
  const Vec2 size{440, 330};
  Node& card = cardOver(stage, "Locked", size);
  MakeIcon(card, "LockIcon", "Icons/lock", {size.x / 2, 262}, {72, 72});
  Localize(MakeText(card, "Heading", {"Locked", kCardTitleSize, true}, {size.x / 2, 190}, {400, 56}),
           "locked_title");

  Node& row = card.createChild("Price");
  row.rect().anchorAt({0, 0}, {260, 52});
  row.rect().anchoredPosition = {size.x / 2, 128};
  Node& coin = row.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0}, {48, 48});
  coin.rect().anchoredPosition = {70, 26};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  Node& ads = MakeIcon(row, "AdsIcon", "Icons/ads", {70, 26}, {52, 52});
  Node& value = MakeText(row, "PriceValue", {"0", 44, true, HAlign::Left}, {170, 26}, {140, 52});
  out.priceLabel = &card.addBehaviour<PriceLabel>(PriceLabel::Parts{&value, &coin, &ads});

  // The buy control sits on the card's lower edge, drawn after it; the hint takes the same place
  // while the coins fall short, so the two never show together.
  Node& buyArea = stage.createChild("LockedBuy");
  buyArea.rect().anchorAt({0.5f, 0.5f}, {size.x - 40, 84});
  buyArea.rect().anchoredPosition = {0, -(size.y / 2 - 60)};
  Button& buy = MakeButton(buyArea, "buy", "Buy", {(size.x - 40) / 2, 42}, {240, 84}, 38);
  Localize(buy.node(), "buy");
  Node& hint = Localize(MakeText(buyArea, "Hint", {"Collect coins to unlock", kCardBodySize, false},
                                 {(size.x - 40) / 2, 42}, {size.x - 40, 40}),
                        "unlock_hint");
  out.monetizeButton = &buyArea.addBehaviour<MonetizeButton>(&buy.node(), out.priceLabel, &hint);
  return out;
}

GameOverCard BuildGameOverCard(Node& stage, Node& root, Node& controls, const ScreenLayout& layout) {
  GameOverCard out;
  // Portrait: a low card hung under the final board, the score and "New best" on the left and a
  // big restart on the right. Landscape: the board takes the whole height, so the card stands in
  // the column beside it in the place of the game's own controls; the restart stands under the
  // score. Either way the game's own controls give way while it shows: an ended game takes no
  // piece, and drawn after the board they would lie over the card and take its taps. "Game over" stands in the score row, in the place of the restart it
  // hides.
  const bool beside = layout.landscape;
  const Vec2 size =
      beside ? Vec2{layout.controls.size.x, std::min(layout.controls.size.y, 250.0f)} : Vec2{660, 120};
  Node& card = beside ? MakePanel(root, "GameOver", layout.controls.centre, size,
                                  SetThemeColor::ColorType::Field, 0, 0.12f)
                      : cardOver(stage, "GameOver", size);
  const float scoreY = beside ? size.y - 40 : 80, bestY = beside ? size.y - 88 : 28;
  const float scoreX = beside ? size.x / 2 - 70 : 196;
  Localize(MakeText(card, "ScoreCaption", {"Score", kCardBodySize, true, HAlign::Right},
                    {scoreX - 90, scoreY}, {180, 40}),
           "final_score");
  out.finalScore =
      &MakeText(card, "FinalScore", {"0", 48, true, HAlign::Left}, {scoreX + 85, scoreY}, {150, 56});
  Node& newBest = MakeText(card, "NewBest", {"New best", kCardBodySize, true},
                           {beside ? size.x / 2 : 186, bestY}, {340, 36});
  Localize(newBest, "new_best");
  // Named "play-again" for the scripts written before; the "restart" node inside, drawn with it,
  // lets `press restart` reach whichever restart control is visible. A long label takes two lines.
  const Vec2 againAt = beside ? Vec2{size.x / 2, 64} : Vec2{size.x - 152, size.y / 2};
  Button& again = MakeButton(card, "play-again", "Play again", againAt, {272, 96}, 34);
  Localize(again.node(), "play_again");
  again.node().find("Label")->text()->style.wrap = true;
  Node& alias = again.node().createChild("restart");
  alias.rect().stretch();
  const float lowestBottom = layout.navigation.centre.y + layout.navigation.size.y / 2 + 8;
  card.addBehaviour<GameOverSummary>(*out.finalScore, newBest,
                                     beside ? std::optional<float>{} : std::optional<float>{lowestBottom});

  Node& slot = root.createChild("GameOverMark");
  const Vec2 slotSize = layout.restart.size;
  slot.rect().anchorAt({0, 0}, slotSize);
  slot.rect().anchoredPosition = layout.restart.centre;
  Node& mark = MakePanel(slot, "Mark", slotSize * 0.5f, slotSize, SetThemeColor::ColorType::Field, 0, 0.22f);
  mark.image()->raycastTarget = false;
  Node& markText = MakeText(mark, "Heading", {"Game over", kCardSubtitleSize, true}, slotSize * 0.5f,
                            {slotSize.x - 16, slotSize.y - 16});
  markText.text()->style.wrap = true;
  Localize(markText, "game_over");
  slot.addBehaviour<ShownWith>(card);
  controls.addBehaviour<GivesPlaceTo>(card);
  out.restart = &again;
  out.panel = &card;
  return out;
}

}  // namespace tb
