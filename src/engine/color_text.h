// Colours written in assets as "#rrggbb" or "#rrggbbaa".
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace tb {

std::optional<Color> ParseColor(std::string_view text);

}  // namespace tb
