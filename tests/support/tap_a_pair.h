// A move on a full board of numbered bricks (Dad 11's): a click on the first brick, column by
// column, that has an equal neighbour above it or to its right, so its group merges. Tests
// start one to catch the screen while a move is under way.
#pragma once

#include "core/base_game_controller.h"
#include "core/numbered_brick.h"
#include "engine/scene_queries.h"
#include "engine/world.h"

namespace tb::test {

// False when no two neighbours are equal.
inline bool TapAPair(World& world, const BaseGameController& board) {
  const Vec2i count = board.bricksCount;
  const auto number = [&](int x, int y) {
    const NumberedBrick* brick = x < count.x && y < count.y ? board.Field().at(x, y) : nullptr;
    return brick ? brick->Number() : 0;
  };
  for (int x = 0; x < count.x; ++x) {
    for (int y = 0; y < count.y; ++y) {
      if (number(x, y) != 0 && (number(x, y) == number(x, y + 1) || number(x, y) == number(x + 1, y))) {
        ClickAt(world, board.CellCentreOnCanvas({x, y}));
        return true;
      }
    }
  }
  return false;
}

}  // namespace tb::test
