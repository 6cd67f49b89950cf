// The cards over the board: the locked game's price and buy control, and the game-over card.
#include "engine/button.h"
#include "engine/node.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/screen_views.h"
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
  Localize(MakeText(card, "Heading", {"Locked", 40, true}, {size.x / 2, 190}, {400, 56}), "locked_title");

  Node& row = card.createChild("Price");
  row.rect().anchorAt({0, 0}, {260, 60});
  row.rect().anchoredPosition = {size.x / 2, 124};
  Node& coin = row.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0}, {48, 48});
  coin.rect().anchoredPosition = {70, 30};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  // Where the buy button appears, shown with a coin price: while the button is hidden (too few
  // coins), it says how to get there.
  Localize(MakeText(coin, "Hint", {"Collect coins to unlock", 26, false}, {84, -40}, {400, 40}),
           "unlock_hint");
  Node& ads = MakeIcon(row, "AdsIcon", "Icons/ads", {70, 30}, {52, 52});
  Node& value = MakeText(row, "PriceValue", {"0", 44, true, HAlign::Left}, {170, 30}, {140, 56});
  out.priceLabel = &card.addBehaviour<PriceLabel>(PriceLabel::Parts{&value, &coin, &ads});

  // The buy control sits on the card's lower edge, drawn after it.
  Node& buyArea = stage.createChild("LockedBuy");
  buyArea.rect().anchorAt({0.5f, 0.5f}, {260, 84});
  buyArea.rect().anchoredPosition = {0, -(size.y / 2 - 60)};
  Button& buy = MakeButton(buyArea, "buy", "Buy", {130, 42}, {240, 84}, 38);
  Localize(buy.node(), "buy");
  out.monetizeButton = &buyArea.addBehaviour<MonetizeButton>(&buy.node(), out.priceLabel);
  return out;
}

GameOverCard BuildGameOverCard(Node& stage) {
  GameOverCard out;
  const Vec2 size{520, 400};
  Node& card = cardOver(stage, "GameOver", size);
  Localize(MakeText(card, "Heading", {"Game over", 58, true}, {size.x / 2, 320}, {480, 80}), "game_over");
  Localize(MakeText(card, "ScoreCaption", {"Score", 28, true}, {size.x / 2, 250}, {480, 40}), "final_score");
  out.finalScore = &MakeText(card, "FinalScore", {"0", 52, true}, {size.x / 2, 200}, {480, 64});
  // Named "play-again" for the scripts written before; the "restart" node inside, drawn with it,
  // lets `press restart` reach whichever restart control is visible.
  Button& again = MakeButton(card, "play-again", "Play again", {size.x / 2, 88}, {360, 110}, 42);
  Localize(again.node(), "play_again");
  Node& alias = again.node().createChild("restart");
  alias.rect().stretch();
  out.restart = &again;
  out.panel = &card;
  return out;
}

}  // namespace tb
