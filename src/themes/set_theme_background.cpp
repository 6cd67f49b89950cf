/*
 * Finds the node's image at start, then writes the theme's picture and tint to it, at once and on
 * each theme change.
 */
#include "themes/set_theme_background.h"

#include "engine/context.h"
#include "engine/node.h"
#include "themes/theme_controller.h"

namespace tb {

void SetThemeBackground::UpdateColor(const ThemePreset& theme) const {
  // Null until start has run, and afterwards too on a node without an image; the theme is then
  // ignored.
  if (!image) return;
  image->picture = theme.backgroundSprite;
  image->color = theme.backgroundColor;
}

void SetThemeBackground::start() {
  image = node().image();
  if (!image) context().log().warning("SetThemeBackground on \"" + node().name() + "\" has no image");
  auto& themes = ThemeController::Instance(context());
  UpdateColor(*themes.CurrentTheme());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { UpdateColor(theme); }));
}

}  // namespace tb
