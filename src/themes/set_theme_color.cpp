/*
 * Chooses one colour of the theme by type and index and writes it to the node's graphic. Pick does
 * the choosing and can be used without a component; UpdateColor adds the painting and the alpha
 * rule, and start runs it for the current theme before connecting it to ThemeChanged.
 */
#include "themes/set_theme_color.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/node.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// Clamped both ways, so an index past the end takes the last colour and a negative one the first.
const Color* pick(const std::vector<Color>& table, std::int32_t index) {
  // Has to come before the clamp: an empty table would make the upper bound -1, below the lower
  // one, which std::clamp does not allow.
  if (table.empty()) return nullptr;
  // In a table of three, index 7 gives entry 2 and index -1 gives entry 0.
  return &table[static_cast<std::size_t>(
      std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(table.size()) - 1))];
}

}  // namespace

// The pointer leads into the theme itself, so it must not be kept longer than the theme or across
// a change to its tables.
const Color* SetThemeColor::Pick(const ThemePreset& theme, ColorType colorType, std::int32_t index) {
  const Color* color = nullptr;
  switch (colorType) {
    case ColorType::Text:
      color = &theme.text;
      break;
    case ColorType::Background:
      color = &theme.backgroundColor;
      break;
    case ColorType::Field:
      color = &theme.fieldColor;
      break;
    case ColorType::Label:
      color = pick(theme.labelColors, index);
      break;
    case ColorType::Sprite:
      color = pick(theme.spriteColors, index);
      break;
    case ColorType::Empty:
      color = &theme.emptyColor;
      break;
    case ColorType::Button:
      color = pick(theme.buttonColors, index);
      break;
    default:
      throw std::out_of_range("SetThemeColor: colorType " +
                              std::to_string(static_cast<std::int32_t>(colorType)) +
                              " is not a colour of the theme");
  }
  return color;
}

void SetThemeColor::UpdateColor(const ThemePreset& theme) {
  // Picked before the graphic is checked, so a wrong colorType throws even on a node with nothing
  // to paint.
  const Color* color = Pick(theme, colorType, index);
  Graphic* graphic = node().graphic();
  if (!graphic || !color) return;  // nothing to paint, or a table the theme left empty
  // With setAlpha false the graphic's present alpha is read back into the new colour, so a theme
  // change leaves a fade as it was.
  graphic->color = setAlpha ? *color : color->withAlpha(graphic->color.a);
}

void SetThemeColor::start() {
  // Told once here, since UpdateColor passes over a missing graphic silently.
  if (!node().graphic())
    context().log().warning("SetThemeColor on \"" + node().name() + "\" has no graphic to paint");
  auto& themes = ThemeController::Instance(context());
  UpdateColor(*themes.CurrentTheme());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { UpdateColor(theme); }));
}

}  // namespace tb
