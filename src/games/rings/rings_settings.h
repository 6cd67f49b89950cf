// The rings game's own preset values, read from the board object as authored. The colour count
// starts at startColorsCount and grows by one at each score threshold, up to colorsCount; each
// colour index is drawn with its weight in colorsProbabilities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board_settings.h"

namespace tb {

class Log;

struct RingsSettings {
  std::int32_t startColorsCount = 3;
  std::int32_t colorsCount = 8;
  std::vector<std::int32_t> scoresForUpgrade;
  std::vector<float> colorsProbabilities;
  // How far above the finger the dragged piece is drawn, in its parent's units.
  float verticalOffset = 120;

  template <class V>
  void visit(V& v) {
    v("startColorsCount", startColorsCount);
    v("colorsCount", colorsCount);
    v("scoresForUpgrade", scoresForUpgrade);
    v("colorsProbabilities", colorsProbabilities);
    v("verticalOffset", verticalOffset);
  }

  // Reads the members present in `board`. A weight table shorter than colorsCount is filled up
  // with equal weights (and logged): a missing weight must not stop the game.
  static RingsSettings FromBoard(const nlohmann::ordered_json& board, Log& log);
  // Why a preset cannot make a rings game (see GameDefinition::presetProblem): without a colour
  // at the start a piece carries no ring, lands anywhere and changes nothing, so the game never
  // ends; and a held piece must float where it can be seen and dropped.
  static std::string PresetProblem(const BoardSettings& settings);
};

}  // namespace tb
