/*
 * Builds a whole screen under the world's root: a camera, a stretched background, then a card of
 * fixed size with two localised texts. The current game is set before the coloured nodes are made.
 */
#include "shell/saves_in_use_view.h"

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "shell/lang_resolver.h"
#include "shell/ui_factory.h"
#include "themes/set_camera_color.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

constexpr Vec2 kCardSize{640, 300};

}  // namespace

void BuildSavesInUseView(Context& context, World& world, const std::vector<GamePreset>& presets) {
  // The store here is this run's empty one, so naming the first game only picks its theme.
  if (!presets.empty()) UserProgress::Current(context).SetCurrentGameId(presets.front().id);
  // Called for its effect alone, the result being dropped, ahead of the two Localize calls below.
  LangResolver::Instance(context);
  Node& root = world.root();
  root.createChild("Camera").addBehaviour<SetCameraColor>();
  Node& background = root.createChild("Background");
  background.rect().stretch();
  background.setGraphic<Image>().raycastTarget = false;
  background.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background);

  // Centred on whatever canvas the window gives, upright or wide.
  Node& centre = root.createChild("SavesInUse");
  centre.rect().anchorAt({0.5f, 0.5f}, kCardSize);
  // Half of 640 × 300 is (320, 150), the middle of the holder, so the card covers it exactly.
  Node& card =
      MakePanel(centre, "Card", kCardSize * 0.5f, kCardSize, SetThemeColor::ColorType::Field, 0, 0.08f);
  // The heading's box spans 204 to 268 of the card's 300 units of height and the body's 22 to 202,
  // so they do not meet.
  Localize(
      MakeText(card, "Heading", {"Already open", 44, true}, {kCardSize.x / 2, kCardSize.y - 64}, {560, 64}),
      "saves_in_use_title");
  Localize(
      MakeText(card, "Body",
               {"Tindlebox is already open in another\nwindow or tab, on the same saves.\nPlay there, so "
                "that no progress is lost.",
                28},
               {kCardSize.x / 2, 112}, {kCardSize.x - 64, 180}),
      "saves_in_use");
}

}  // namespace tb
