// The keeper of the current game's themes and of the theme every view shows. It loads the
// collection of the game the progress record names, follows game switches, and announces every
// change of theme so the views repaint. One per context (Instance); it outlives screen reloads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/signal.h"
#include "themes/theme_preset.h"

namespace tb {

class Context;

class ThemeController {
 public:
  // Loads the current game's collection (use Instance rather than constructing one).
  explicit ThemeController(Context& context);
  ThemeController(const ThemeController&) = delete;
  ThemeController& operator=(const ThemeController&) = delete;

  // The context's single controller, created on the first call.
  static ThemeController& Instance(Context& context);

  // Never null: a game without a usable collection shows the built-in plain theme.
  const std::shared_ptr<ThemePreset>& CurrentTheme() const { return currentTheme; }
  // Makes `theme` current and raises ThemeChanged with it, also when it already was. Stores
  // nothing; SaveCurrentTheme does. A null theme is refused (logged).
  void SetCurrentTheme(std::shared_ptr<ThemePreset> theme);
  // Makes the current theme the current game's saved theme.
  void SaveCurrentTheme();

  // A new array each call; the themes themselves are shared.
  std::vector<std::shared_ptr<ThemePreset>> GetThemes() const { return themes; }
  // Whether the theme's id is among the bought items; the price is not looked at.
  bool IsThemePurchased(const ThemePreset& theme) const;
  // Whether the player may show the theme: it is free (a price of 0) or bought.
  bool IsThemeAvailable(const ThemePreset& theme) const;
  // Records the purchase (stored, notified), then raises ThemePurchased.
  void OnThemePurchased(std::shared_ptr<ThemePreset> theme);

  // The game whose collection is loaded.
  const std::string& CurrentGameId() const { return currentGameId; }

  Signal<const ThemePreset&> ThemeChanged;
  Signal<const ThemePreset&> ThemePurchased;

 private:
  void LoadThemeCollection();
  void OnProgressUpdate();

  Context& context_;
  std::vector<std::shared_ptr<ThemePreset>> themes;
  std::shared_ptr<ThemePreset> currentTheme;
  std::string currentGameId;
  Connection progressUpdate_;
};

}  // namespace tb
