#include "themes/plain_theme.h"

namespace tb {
namespace {

constexpr Color rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

std::shared_ptr<ThemePreset> makePlainTheme() {
  auto theme = std::make_shared<ThemePreset>();
  theme->price = {PriceType::Coins, 0};
  // Three greys, light to dark, each with a label that stays above 4.5:1 against it.
  theme->spriteColors = {rgb(224, 224, 224), rgb(158, 158, 158), rgb(97, 97, 97)};
  theme->labelColors = {rgb(33, 33, 33), rgb(33, 33, 33), rgb(255, 255, 255)};
  theme->buttonColors = theme->spriteColors;
  theme->emptyColor = rgb(238, 238, 238);
  theme->fieldColor = rgb(214, 214, 214);
  theme->text = rgb(33, 33, 33);
  theme->backgroundColor = rgb(250, 250, 250);
  theme->name = kPlainThemeName;
  return theme;
}

}  // namespace tb
