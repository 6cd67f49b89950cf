/*
 * Builds the strip of controls at the top of the screen under `root`: a coin panel, then five icon
 * controls. Positions and sizes of the panels come from `layout`, while the coin panel's contents
 * use fixed offsets. The returned TopBar holds pointers to the behaviours added here, so the
 * caller can wire them up; the coin counter and the sound control are not among them.
 */
#include "engine/button.h"
#include "engine/node.h"
#include "shell/coins_counter.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/toggle.h"
#include "shell/ui_factory.h"
#include "sound/sfx_button.h"

namespace tb {

TopBar BuildTopBar(Node& root, const ScreenLayout& layout) {
  TopBar bar;
  Node& coins = MakePanel(root, "Coins", layout.coins.centre, layout.coins.size,
                          SetThemeColor::ColorType::Field, 0, 0.5f);
  Node& coin = coins.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0.5f}, {52, 52});
  coin.rect().anchoredPosition = {42, 0};
  // Built by hand instead of with MakeIcon, which would add a SetThemeColor and tint the picture.
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Picture;
  coinImage.picture = "Icons/coin";
  coinImage.raycastTarget = false;
  Node& count = MakeText(coins, "CoinsValue", {"0", 38, true, HAlign::Left}, {134, 38}, {120, 60});
  count.addBehaviour<CoinsCounter>();

  Node& sfx = MakeIconControl(root, "sfx", "Icons/sfx_on", layout.topIcons[0], layout.topIconSide);
  auto& toggle = sfx.addBehaviour<SfxButton>();
  // MakeIconControl names its picture child "Icon"; renaming it there would break this lookup.
  toggle.icon = sfx.find("Icon");
  toggle.sfxOn = {"SfxOn", "Icons/sfx_on"};
  toggle.sfxOff = {"SfxOff", "Icons/sfx_off"};

  bar.language = &MakeIconControl(root, "language", "Icons/language", layout.topIcons[1], layout.topIconSide)
                      .addBehaviour<Button>();
  bar.themes = &MakeIconControl(root, "themes", "Icons/themes", layout.topIcons[2], layout.topIconSide)
                    .addBehaviour<Toggle>();
  bar.stats = &MakeIconControl(root, "stats", "Icons/stats", layout.topIcons[3], layout.topIconSide)
                   .addBehaviour<Toggle>();
  bar.help = &MakeIconControl(root, "help", "Icons/help", layout.topIcons[4], layout.topIconSide)
                  .addBehaviour<Toggle>();
  return bar;
}

}  // namespace tb
