// Reads the authored theme assets. A theme is the file "Themes/Presets/<id>", its id being its
// asset name; the number pictures of a sprite label are the file "Themes/Sprites/<name>".
//
//   {
//     "price": {"type": "Coins", "value": 50},
//     "label": {"labelType": "Text"},                 // or "Sprite" with "collection": "<name>"
//     "labelColors": ["#1f2a36", ...], "spriteColors": [...], "buttonColors": [...],
//     "emptyColor": "#d9d2c7", "fieldColor": "#c9c0b3", "text": "#3b3631",
//     "backgroundColor": "#f4f0ea", "backgroundSprite": "",
//     "ringMarks": ["dot", "bar", ...]                  // optional, see ThemePreset::ringMarks
//   }
//
// Colours are "#rrggbb" or "#rrggbbaa". "label" (plain text numbers), "backgroundSprite" (no
// picture) and "ringMarks" (none) may be left out; everything else must be there. Authored content can be wrong, so a
// bad asset is rejected with one log line saying what is wrong, never half-used.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "themes/theme_preset.h"

namespace tb {

class Log;
class Resources;

namespace theme_assets {

inline constexpr std::string_view kPresetPrefix = "Themes/Presets/";
inline constexpr std::string_view kSpritesPrefix = "Themes/Sprites/";

// The theme with this id, or nullptr (and a log line) when it is missing or malformed.
std::shared_ptr<ThemePreset> readThemePreset(const Resources& resources, Log& log, const std::string& id);

// The sprite collection with this name, or nullptr (and a log line).
std::shared_ptr<SpritesCollection> readSpritesCollection(const Resources& resources, Log& log,
                                                         const std::string& name);

}  // namespace theme_assets
}  // namespace tb
