/*
 * Runs the shop's cycle of opening, trying on, buying and closing over a fixed set of reusable
 * tiles. The controller's current theme may be one the player does not own, while
 * lastAvailableTheme follows the latest free or owned one. UpdateButtons() keeps that pointer up
 * to date after each change, and Hide() relies on it to undo a try-on.
 */
#include "shell/theme_panel.h"

#include "engine/context.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/theme_preview.h"
#include "shell/unlock_effect.h"
#include "themes/theme_controller.h"

namespace tb {

ThemePanel::ThemePanel(Parts parts)
    : Panel(parts.showToggle, std::move(parts.hideButtons), parts.content),
      previewTemplate_(std::move(parts.previewTemplate)),
      themePreviewParent(parts.themePreviewParent),
      playButton(parts.playButton),
      monetizeButton(parts.monetizeButton) {}

void ThemePanel::CreatePreviews() {
  // Both start() and Show() call this, whichever comes first; the check for existing tiles makes
  // the later call do nothing.
  if (!previews_.empty() || !previewTemplate_ || !themePreviewParent) return;
  for (int i = 0; i < maxPresetsCount; ++i) {
    ThemePreview& preview = previewTemplate_(*themePreviewParent, i);
    track(preview.Click.connect([this](ThemePreview& tile) { OnThemeClick(tile); }));
    preview.node().setActive(false);
    previews_.push_back(&preview);
  }
}

void ThemePanel::Show() {
  // A shop opened in the very frame the screen was built has its tiles already.
  CreatePreviews();
  // The tiles are set before the base class opens the panel, because ThemeSheet counts the active
  // ones to size the sheet.
  UpdatePresets();
  Panel::Show();
}

void ThemePanel::UpdatePresets() {
  const auto themes = ThemeController::Instance(context()).GetThemes();
  if (themes.size() > previews_.size()) {
    context().log().warning("ThemePanel: only the first " + std::to_string(previews_.size()) + " of " +
                            std::to_string(themes.size()) + " themes fit the shop");
  }
  for (std::size_t i = 0; i < previews_.size(); ++i) {
    if (i < themes.size()) {
      previews_[i]->SetTheme(themes[i]);
      previews_[i]->node().setActive(true);
    } else {
      previews_[i]->node().setActive(false);
    }
  }
  // This method runs at every opening, so the flag keeps the signal connected once; a second
  // connection would handle one purchase twice.
  if (!purchaseRegistered_ && monetizeButton) {
    purchaseRegistered_ = true;
    track(monetizeButton->PurchaseComplete.connect([this] { OnPurchaseComplete(); }));
  }
  UpdateButtons();
}

void ThemePanel::UpdateButtons() {
  const auto& cur = ThemeController::Instance(context()).CurrentTheme();
  // Both controls start hidden, so at most one is shown, and neither when there is no current
  // theme.
  if (playButton) playButton->setActive(false);
  if (monetizeButton) monetizeButton->node().setActive(false);
  if (!cur) return;
  // A free or owned theme becomes the one to return to. With an unowned one the pointer stays as
  // it was: after owned A, trying on B still leaves A.
  if (cur->price.value == 0 || UserProgress::Current(context()).IsItemPurchased(cur->name)) {
    lastAvailableTheme = cur;
    if (playButton) playButton->setActive(true);
  } else if (monetizeButton) {
    // The label beside the buy button shows the same amount as the tile.
    if (monetizeButton->priceLabel) monetizeButton->priceLabel->SetPrice(cur->name, cur->price);
    monetizeButton->SetPrice(cur->name, cur->price);
    monetizeButton->node().setActive(true);
  }
}

void ThemePanel::OnThemeClick(ThemePreview& preview) {
  // A theme whose asset could not be read keeps its tile, but there is nothing to try on.
  if (!preview.Theme() || preview.Theme()->broken_) return;
  // The try-on is not saved here; saving is left to a purchase or to Hide().
  ThemeController::Instance(context()).SetCurrentTheme(preview.Theme());
  UpdateButtons();
}

void ThemePanel::OnPurchaseComplete() {
  auto& controller = ThemeController::Instance(context());
  // Held by value, so the theme stays the same object through the calls below, whatever the
  // controller's current theme becomes.
  const auto bought = controller.CurrentTheme();
  controller.OnThemePurchased(bought);
  lastAvailableTheme = bought;
  controller.SaveCurrentTheme();
  UpdateButtons();
  for (ThemePreview* preview : previews_) {
    if (preview->Theme() == bought) UnlockEffect::Play(preview->node());
  }
}

void ThemePanel::Hide() {
  Panel::Hide();
  for (ThemePreview* preview : previews_) preview->node().setActive(false);
  // Without a free or owned theme seen so far there is nothing to go back to, and the current
  // theme is neither changed nor saved.
  if (!lastAvailableTheme) return;
  auto& controller = ThemeController::Instance(context());
  controller.SetCurrentTheme(lastAvailableTheme);
  controller.SaveCurrentTheme();
}

}  // namespace tb
