#include "engine/button.h"
#include "engine/node.h"
#include "shell/coins_counter.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/toggle.h"
#include "shell/ui_factory.h"
#include "sound/sfx_button.h"

namespace tb {

TopBar BuildTopBar(Node& root) {
  using namespace layout;
  TopBar bar;
  Node& coins = MakePanel(root, "Coins", kCoins, kCoinsSize, SetThemeColor::ColorType::Field, 0, 0.5f);
  Node& coin = coins.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0.5f}, {52, 52});
  coin.rect().anchoredPosition = {42, 0};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  Node& count = MakeText(coins, "CoinsValue", {"0", 38, true, HAlign::Left}, {134, 38}, {120, 60});
  count.addBehaviour<CoinsCounter>();

  Node& sfx = MakeIconControl(root, "sfx", "Icons/sfx_on", {kTopIconsX[0], kTopBarY}, kIconSide);
  auto& toggle = sfx.addBehaviour<SfxButton>();
  toggle.icon = sfx.find("Icon");
  toggle.sfxOn = {"SfxOn", "Icons/sfx_on"};
  toggle.sfxOff = {"SfxOff", "Icons/sfx_off"};

  bar.language = &MakeIconControl(root, "language", "Icons/language", {kTopIconsX[1], kTopBarY}, kIconSide)
                      .addBehaviour<Button>();
  bar.themes = &MakeIconControl(root, "themes", "Icons/themes", {kTopIconsX[2], kTopBarY}, kIconSide)
                    .addBehaviour<Toggle>();
  bar.help = &MakeIconControl(root, "help", "Icons/help", {kTopIconsX[3], kTopBarY}, kIconSide)
                  .addBehaviour<Toggle>();
  return bar;
}

}  // namespace tb
