#include "themes/theme_controller.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/printable_text.h"
#include "persistence/user_progress.h"
#include "themes/plain_theme.h"
#include "themes/themes_collection.h"

namespace tb {

ThemeController::ThemeController(Context& context) : context_(context) {
  LoadThemeCollection();
  progressUpdate_ = UserProgress::Current(context_).ProgressUpdate.connect([this] { OnProgressUpdate(); });
}

ThemeController& ThemeController::Instance(Context& context) { return context.service<ThemeController>(); }

void ThemeController::SetCurrentTheme(std::shared_ptr<ThemePreset> theme) {
  if (!theme) {
    context_.log().error("ThemeController: refused to show no theme");
    return;
  }
  currentTheme = std::move(theme);
  // A copy of the pointer keeps the theme alive while a handler sets another one.
  const auto shown = currentTheme;
  ThemeChanged.emit(*shown);
}

void ThemeController::SaveCurrentTheme() {
  UserProgress::Current(context_).SetCurrentThemeId(currentTheme->name);
}

bool ThemeController::IsThemePurchased(const ThemePreset& theme) const {
  return UserProgress::Current(context_).IsItemPurchased(theme.name);
}

bool ThemeController::IsThemeAvailable(const ThemePreset& theme) const {
  return theme.price.value == 0 || IsThemePurchased(theme);
}

// The theme is taken by value so it stays alive while the handlers run.
void ThemeController::OnThemePurchased(
    std::shared_ptr<ThemePreset> theme) {  // NOLINT(performance-unnecessary-value-param)
  if (!theme) return;
  UserProgress::Current(context_).OnItemPurchased(theme->name);
  ThemePurchased.emit(*theme);
}

void ThemeController::LoadThemeCollection() {
  UserProgress& progress = UserProgress::Current(context_);
  currentGameId = progress.CurrentGameId();
  const std::string resource = std::string(ThemesCollection::kResourcePrefix) + currentGameId;
  if (auto collection = ThemesCollection::Load(context_.resources(), context_.log(), resource)) {
    themes = std::move(collection->themes);
  } else {
    // Every game is meant to have a collection; without one the game stays playable in plain
    // greys rather than failing on its first brick.
    context_.log().error("ThemeController: game \"" + currentGameId + "\" uses the built-in plain theme");
    themes = {makePlainTheme()};
  }
  const std::string stored = progress.CurrentThemeId();
  auto found = std::find_if(themes.begin(), themes.end(), [&](const auto& t) { return t->name == stored; });
  if (found != themes.end() && !IsThemeAvailable(**found)) {
    // Only a purchase or the shop's play button stores a paid theme, so this one was never
    // bought (a damaged or edited save): the game shows a theme the player has.
    found = std::find_if(themes.begin(), themes.end(), [&](const auto& t) { return IsThemeAvailable(*t); });
    context_.log().warning("ThemeController: the stored theme \"" + PrintableText(stored) + "\" of game \"" +
                           currentGameId + "\" was never bought; showing \"" +
                           (found != themes.end() ? *found : themes.front())->name + "\"");
  }
  SetCurrentTheme(found != themes.end() ? *found : themes.front());
}

void ThemeController::OnProgressUpdate() {
  if (UserProgress::Current(context_).CurrentGameId() != currentGameId) LoadThemeCollection();
}

}  // namespace tb
