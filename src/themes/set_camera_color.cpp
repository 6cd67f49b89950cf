/*
 * Copies the theme's background colour into the world's clear colour, at start and again on each
 * ThemeChanged.
 */
#include "themes/set_camera_color.h"

#include "engine/world.h"
#include "themes/theme_controller.h"

namespace tb {

void SetCameraColor::UpdateColor(const ThemePreset& theme) { world().clearColor = theme.backgroundColor; }

void SetCameraColor::start() {
  auto& themes = ThemeController::Instance(context());
  // The handler is connected after this, so the theme already in force is applied by hand.
  UpdateColor(*themes.CurrentTheme());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { UpdateColor(theme); }));
}

}  // namespace tb
