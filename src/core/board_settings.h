// The settings a board is created with, read from its game preset: size in cells, coin
// chance, the brick template and the names of its sound clips.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/brick_template.h"
#include "engine/math.h"

namespace tb {

struct BoardSettings {
  Vec2i bricksCount{5, 5};
  float coinProbability = 0.1f;
  BrickTemplate brick;
  std::map<std::string, std::string> sounds;  // role ("merging", "landing", "click") → clip name
  // The board object as authored, for the settings only one game has (read with readMembers).
  nlohmann::ordered_json raw = nlohmann::ordered_json::object();

  // Missing or malformed members keep the defaults; sizes are kept at least 1 × 1 and the coin
  // chance within 0 … 1.
  static BoardSettings FromJson(const nlohmann::ordered_json& board);
};

}  // namespace tb
