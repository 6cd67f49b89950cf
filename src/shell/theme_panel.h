// The theme shop: an overlay with one tile per theme of the current game. Tapping a tile puts
// that theme on the whole screen as a try-on, owned or not; beside the tiles is either the play
// button (the tried theme is free or owned) or the buy control. Buying records the theme and
// makes it the game's theme; closing the shop goes back to the last available theme, so an
// unbought try-on never stays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shell/panel.h"

namespace tb {

class MonetizeButton;
class ThemePreset;
class ThemePreview;

class ThemePanel final : public Panel {
 public:
  // Makes one tile (a configured ThemePreview) under the parent; `index` names it.
  using PreviewTemplate = std::function<ThemePreview&(Node& parent, int index)>;

  struct Parts {
    Toggle* showToggle = nullptr;
    std::vector<Button*> hideButtons;
    Node* content = nullptr;
    PreviewTemplate previewTemplate;
    Node* themePreviewParent = nullptr;
    Node* playButton = nullptr;
    MonetizeButton* monetizeButton = nullptr;
  };
  explicit ThemePanel(Parts parts);

  void Show() override;
  void Hide() override;

  const std::vector<ThemePreview*>& previews() const { return previews_; }
  const std::shared_ptr<ThemePreset>& LastAvailableTheme() const { return lastAvailableTheme; }

  static constexpr std::int32_t maxPresetsCount = 8;

 protected:
  void start() override { CreatePreviews(); }

 private:
  void CreatePreviews();
  void UpdatePresets();
  void UpdateButtons();
  void OnThemeClick(ThemePreview& preview);
  void OnPurchaseComplete();

  PreviewTemplate previewTemplate_;
  Node* themePreviewParent;
  Node* playButton;
  MonetizeButton* monetizeButton;
  std::vector<ThemePreview*> previews_;
  std::shared_ptr<ThemePreset> lastAvailableTheme;
  bool purchaseRegistered_ = false;
};

}  // namespace tb
