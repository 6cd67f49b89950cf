// One game's themes in shop order, read from "Themes/ThemesCollection" + the game's id:
//
//   {"themes": ["dad11_classic", "dad11_night", "dad11_clear"]}
//
// Each entry is a theme id, read from "Themes/Presets/<id>" (see theme_asset_reader.h); ids are
// item ids for purchases, so one flat folder of presets keeps them unique across games. The first
// theme is the game's default and must be free.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "themes/theme_preset.h"

namespace tb {

class Log;
class Resources;

struct ThemesCollection {
  static constexpr std::string_view kResourcePrefix = "Themes/ThemesCollection";

  std::vector<std::shared_ptr<ThemePreset>> themes;

  // The collection in its authored order. A theme that cannot be read keeps its place as a plain
  // placeholder marked broken_ (with a log line), so the order and the default do not shift; an
  // id listed twice is left out after its first place. None when the collection is missing,
  // malformed or has no usable theme at all.
  static std::optional<ThemesCollection> Load(const Resources& resources, Log& log,
                                              std::string_view resourceName);
};

}  // namespace tb
