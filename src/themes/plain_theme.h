// The theme used when a game's collection cannot be read: plain greys that keep every number
// readable, so broken content shows a working game instead of none.
#pragma once

#include <memory>

#include "themes/theme_preset.h"

namespace tb {

inline constexpr const char* kPlainThemeName = "builtin_plain";

std::shared_ptr<ThemePreset> makePlainTheme();

}  // namespace tb
