// The path-move merge game on a hexagonal board: odd columns sit half a cell higher, so every
// inner cell has six neighbours. Selection, routes, groups, walks, merges, refills and saving are
// the square game's; only the neighbours and the cell positions differ.
#pragma once

#include "games/pathmove/game_controller.h"

namespace tb {

class GameControllerHexagonal final : public GameController {
 public:
  static constexpr const char* kController = "GameControllerHexagonal";

  using GameController::GameController;

  std::vector<Vec2i> GetAdjacentCoords(Vec2i coords) const override;
  Vec2 GetBrickPosition(Vec2 coords) const override;
};

}  // namespace tb
