/*
 * Passes the board's dimensions to the shared hexagonal helpers, so the inherited game gets its
 * neighbours and brick positions through two overrides.
 */
#include "games/pathmove/game_controller_hexagonal.h"

#include "core/hexagonal_board.h"
#include "engine/node.h"

namespace tb {

std::vector<Vec2i> GameControllerHexagonal::GetAdjacentCoords(Vec2i coords) const {
  return HexagonalAdjacentCoords(coords, field.width(), field.height());
}

Vec2 GameControllerHexagonal::GetBrickPosition(Vec2 coords) const {
  // With no field set, the position is worked out for a zero size.
  const Vec2 size = fieldTransform ? fieldTransform->size() : Vec2{};
  return HexagonalBrickPosition(coords, size, bricksCount, brickTemplate.pivot);
}

}  // namespace tb
