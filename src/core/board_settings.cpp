/*
 * Lays a preset's board object over the default settings, member by member, so a missing one
 * leaves the others unaffected.
 */
#include "core/board_settings.h"

#include <algorithm>

namespace tb {

BoardSettings BoardSettings::FromJson(const nlohmann::ordered_json& board) {
  BoardSettings s;
  if (!board.is_object()) return s;
  s.raw = board;
  // One non-integer entry drops the whole pair: [6, 7.5] leaves 5 x 5, while [0, 100] is clamped
  // to 1 x 64.
  if (auto it = board.find("bricksCount"); it != board.end() && it->is_array() && it->size() == 2 &&
                                           (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
    s.bricksCount = {std::clamp((*it)[0].get<int>(), 1, 64), std::clamp((*it)[1].get<int>(), 1, 64)};
  }
  if (auto it = board.find("coinProbability"); it != board.end() && it->is_number()) {
    s.coinProbability = std::clamp(it->get<float>(), 0.0f, 1.0f);
  }
  if (auto it = board.find("brick"); it != board.end()) s.brick = BrickTemplate::FromJson(*it);
  if (auto it = board.find("sounds"); it != board.end() && it->is_object()) {
    for (const auto& [role, clip] : it->items()) {
      // A role skipped here gets no entry, so BoardGame::AddSound uses its fallback clip.
      if (clip.is_string()) s.sounds[role] = clip.get<std::string>();
    }
  }
  return s;
}

}  // namespace tb
