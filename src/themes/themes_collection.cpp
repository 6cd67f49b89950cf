/*
 * Turns a collection document into a list of themes for one game, failing as a whole or repairing
 * entry by entry. A missing or badly shaped document ends the load at once, while a bad entry is
 * logged and the loop goes on. Each theme comes from the preset reader, with the plain theme
 * standing in for one it cannot read. A collection that is returned therefore holds at least one
 * theme that was read, and callers may take its front without a check.
 */
#include "themes/themes_collection.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "themes/plain_theme.h"
#include "themes/theme_asset_reader.h"

namespace tb {

std::optional<ThemesCollection> ThemesCollection::Load(const Resources& resources, Log& log,
                                                       std::string_view resourceName) {
  const std::string name(resourceName);
  if (!resources.has(name)) {
    log.error("Themes: no theme collection \"" + name + "\"");
    return std::nullopt;
  }
  const auto doc = resources.json(name);  // malformed JSON is logged by Resources
  if (!doc) return std::nullopt;
  const auto list = doc->find("themes");  // end() for a document that is not an object
  if (list == doc->end() || !list->is_array()) {
    log.error("Themes: theme collection \"" + name + R"(" needs a "themes" array of theme ids)");
    return std::nullopt;
  }

  ThemesCollection collection;
  for (const auto& entry : *list) {
    if (!entry.is_string()) {
      log.error("Themes: theme collection \"" + name + "\" lists something that is not a theme id");
      continue;
    }
    const auto& id = entry.get_ref<const std::string&>();
    // Names are compared, not entries: a placeholder is given its id as name below, so a second
    // mention of an unreadable theme is caught too.
    const bool repeated = std::any_of(collection.themes.begin(), collection.themes.end(),
                                      [&](const auto& theme) { return theme->name == id; });
    if (repeated) {
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a rare error line
      log.error("Themes: theme collection \"" + name + "\" lists \"" + id + "\" twice");
      continue;
    }
    auto theme = theme_assets::readThemePreset(resources, log, id);
    if (!theme) {
      theme = makePlainTheme();
      theme->name = id;
      theme->broken_ = true;
    }
    collection.themes.push_back(std::move(theme));
  }
  const bool usable = std::any_of(collection.themes.begin(), collection.themes.end(),
                                  [](const auto& theme) { return !theme->broken_; });
  if (!usable) {
    log.error("Themes: theme collection \"" + name + "\" has no usable theme");
    return std::nullopt;
  }
  // The list cannot be empty here, since any_of over no themes is false and has already returned.
  if (collection.themes.front()->price.value != 0) {
    log.warning("Themes: the first theme of \"" + name + "\" (\"" + collection.themes.front()->name +
                "\") is the game's default but is not free");
  }
  return collection;
}

}  // namespace tb
