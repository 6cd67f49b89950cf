/*
 * Keeps one tile in step with its theme by repainting all of it in UpdateTheme(), whether a theme
 * is set, the tile is enabled, or the controller reports a change or purchase.
 */
#include "shell/theme_preview.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

void paint(Node* node, const Color& color) {
  // Accepts a null node or one without a graphic, so optional parts need no check by the caller.
  if (Graphic* g = node ? node->graphic() : nullptr) g->color = color;
}

}  // namespace

void ThemePreview::awake() {
  if (parts_.button) track(parts_.button->onClick.connect([this] { OnClick(); }));
  auto& controller = ThemeController::Instance(context());
  // The theme passed along is ignored: the tile that loses the check mark must repaint as well as
  // the one that gains it.
  track(controller.ThemeChanged.connect([this](const ThemePreset&) { UpdateTheme(); }));
  track(controller.ThemePurchased.connect([this](const ThemePreset&) { UpdateTheme(); }));
}

void ThemePreview::SetTheme(std::shared_ptr<ThemePreset> value) {
  theme = std::move(value);
  UpdateTheme();
}

void ThemePreview::UpdateTheme() {
  if (!theme) return;
  auto& controller = ThemeController::Instance(context());
  const auto& colors = theme->buttonColors;
  for (std::size_t i = 0; i < parts_.bricks.size() && !colors.empty(); ++i) {
    // Bricks beyond the last colour repeat it: four bricks with three colours use 0, 1, 2, 2. The
    // loop's empty check keeps size() - 1 from wrapping.
    paint(parts_.bricks[i], colors[std::min(i, colors.size() - 1)]);
  }
  for (Node* node : parts_.background) paint(node, theme->fieldColor);

  const bool owned = theme->price.value < 1 || controller.IsThemePurchased(*theme);
  paint(parts_.price, theme->text);
  if (Text* text = parts_.price ? parts_.price->text() : nullptr) {
    const auto progress = UserProgress::Current(context()).GetItemPurchaseProgress(theme->name);
    // What is left to pay: a price of 500 with 200 paid in shows "300".
    text->text =
        owned ? std::string{} : std::to_string(static_cast<std::int64_t>(theme->price.value) - progress);
  }
  paint(parts_.ads, theme->text);
  if (parts_.ads) parts_.ads->setActive(!owned && theme->price.type == PriceType::Ads);
  // Compares pointers, so the mark needs the very same theme object, not an equal one.
  const bool current = controller.CurrentTheme() == theme;
  for (Node* mark : parts_.checkMarks) {
    if (mark) mark->setActive(current);
  }
  if (parts_.unavailable) parts_.unavailable->setActive(theme->broken_);
}

}  // namespace tb
