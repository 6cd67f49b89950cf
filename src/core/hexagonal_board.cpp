#include "core/hexagonal_board.h"

#include <cmath>

#include "core/grid_neighbours.h"
#include "engine/polygon.h"

namespace tb {

std::vector<Vec2i> HexagonalAdjacentCoords(Vec2i c, int w, int h) {
  std::vector<Vec2i> out = OrthogonalAdjacentCoords(c, w, h);
  if (c.x % 2 == 0) {
    if (c.x - 1 >= 0 && c.y - 1 >= 0) out.push_back({c.x - 1, c.y - 1});
    if (c.y - 1 >= 0 && c.x + 1 < w) out.push_back({c.x + 1, c.y - 1});
  } else {
    if (c.x - 1 >= 0 && c.y + 1 < h) out.push_back({c.x - 1, c.y + 1});
    if (c.x + 1 < w && c.y + 1 < h) out.push_back({c.x + 1, c.y + 1});
  }
  return out;
}

Vec2 HexagonalCellSize(Vec2 fieldSize, Vec2i bricksCount) {
  return {fieldSize.x / static_cast<float>(bricksCount.x),
          fieldSize.y / (static_cast<float>(bricksCount.y) + 0.5f)};
}

std::vector<Vec2> HexagonOutline() {
  // The top and bottom edges span the middle half of the box: a column's hexagon then reaches a
  // sixth of a column into each neighbour, exactly where the neighbour's slanted sides recede.
  return {{0, 0.5f}, {0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}};
}

std::vector<Vec2> HexagonHitArea(Vec2 drawnSize, Vec2 tileSize) {
  return OutlineInBox(HexagonOutline(), tileSize, drawnSize);
}

Vec2 HexagonalBrickPosition(Vec2 c, Vec2 fieldSize, Vec2i bricksCount, Vec2 pivot) {
  const Vec2 cell = HexagonalCellSize(fieldSize, bricksCount);
  const float w = cell.x;
  const float h = cell.y;
  // Nearest integer with halves to even; only a remainder of exactly 1 marks a raised column.
  const long column = std::lrint(c.x);
  const float cy = column % 2 == 1 ? c.y + 0.5f : c.y;
  return {c.x * w + w * pivot.x, cy * h + h * pivot.y};
}

}  // namespace tb
