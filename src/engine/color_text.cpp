/*
 * Converts a hex colour string to four floats from 0 to 1, rejecting malformed input with nullopt.
 */
#include "engine/color_text.h"

#include <charconv>

namespace tb {

std::optional<Color> ParseColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    unsigned value = 0;
    const char* first = text.data() + 2 * i;
    auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    // A pair such as "1g" parses as 1 but stops one character early, so end rejects it.
    if (ec != std::errc{} || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace tb
