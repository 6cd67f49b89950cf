/*
 * Reads the rings values from a board's JSON over the built-in defaults and tells why a preset
 * would not make a game. Reading for play mends what it can: negative counts become 0 and a short
 * weight table is filled. The preset check applies no such mending, so it judges and quotes the
 * counts as read.
 */
#include "games/rings/rings_settings.h"

#include <algorithm>
#include <string>

#include "core/preset_limits.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace tb {

RingsSettings RingsSettings::FromBoard(const nlohmann::ordered_json& board, Log& log) {
  RingsSettings s;
  if (board.is_object()) readMembers(s, board);
  s.startColorsCount = std::max(s.startColorsCount, 0);
  s.colorsCount = std::max(s.colorsCount, 0);
  const auto wanted = static_cast<std::size_t>(s.colorsCount);
  if (s.colorsProbabilities.size() < wanted) {
    if (!s.colorsProbabilities.empty()) {
      log.warning("Rings: colorsProbabilities has " + std::to_string(s.colorsProbabilities.size()) +
                  " weights for " + std::to_string(wanted) + " colours; the rest weigh 1");
    }
    // Weights {2, 3} for 4 colours become {2, 3, 1, 1}; a table longer than the colour count keeps
    // its extra entries.
    s.colorsProbabilities.resize(wanted, 1.0f);
  }
  return s;
}

std::string RingsSettings::PresetProblem(const BoardSettings& settings) {
  RingsSettings s;
  readMembers(s, settings.raw);
  if (s.colorsCount < 1 || s.startColorsCount < 1) {
    return "it brings " + std::to_string(std::min(s.startColorsCount, s.colorsCount)) +
           " ring colours into play (startColorsCount " + std::to_string(s.startColorsCount) +
           ", colorsCount " + std::to_string(s.colorsCount) + "); a piece needs at least one";
  }
  return DragOffsetProblem(settings);
}

}  // namespace tb
