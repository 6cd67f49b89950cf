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
  TopBar bar;
  Node& coins =
      MakePanel(root, "Coins", layout::kCoins, layout::kCoinsSize, SetThemeColor::ColorType::Field, 0, 0.5f);
  Node& coin = coins.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0.5f}, {52, 52});
  coin.rect().anchoredPosition = {42, 0};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  Node& count = MakeText(coins, "CoinsValue", {"0", 38, true, HAlign::Left}, {134, 38}, {120, 60});
  count.addBehaviour<CoinsCounter>();

  Node& sfx = MakeIconControl(root, "sfx", "Icons/sfx_on", {layout::kTopIconsX[0], layout::kTopBarY},
                              layout::kIconSide);
  auto& toggle = sfx.addBehaviour<SfxButton>();
  toggle.icon = sfx.find("Icon");
  toggle.sfxOn = {"SfxOn", "Icons/sfx_on"};
  toggle.sfxOff = {"SfxOff", "Icons/sfx_off"};

  bar.language = &MakeIconControl(root, "language", "Icons/language",
                                  {layout::kTopIconsX[1], layout::kTopBarY}, layout::kIconSide)
                      .addBehaviour<Button>();
  bar.themes = &MakeIconControl(root, "themes", "Icons/themes", {layout::kTopIconsX[2], layout::kTopBarY},
                                layout::kIconSide)
                    .addBehaviour<Toggle>();
  bar.help = &MakeIconControl(root, "help", "Icons/help", {layout::kTopIconsX[3], layout::kTopBarY},
                              layout::kIconSide)
                  .addBehaviour<Toggle>();
  return bar;
}

}  // namespace tb
