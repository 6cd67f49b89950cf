// Neighbours and brick positions on a hexagonal board: odd columns sit half a cell higher than
// even ones, so an even column's side neighbours are the cells at rows y and y − 1 of the
// adjacent columns and an odd column's those at rows y and y + 1. The hexagonal controller of
// the path-move game answers its board questions with these.
#pragma once

#include <vector>

#include "engine/math.h"

namespace tb {

// The four orthogonal neighbours (above, below, left, right) followed by the two diagonal ones.
std::vector<Vec2i> HexagonalAdjacentCoords(Vec2i coords, int columns, int rows);

// The pivot position of a brick in cell `coords` inside a board rectangle of `fieldSize`; the
// extra half row in the divisor keeps the raised odd columns inside the rectangle.
Vec2 HexagonalBrickPosition(Vec2 coords, Vec2 fieldSize, Vec2i bricksCount, Vec2 pivot);

// The size of one cell: a column's width by the field's height over rows + ½ (the raised odd
// columns take the extra half row).
Vec2 HexagonalCellSize(Vec2 fieldSize, Vec2i bricksCount);

// Drawn cells and bricks are flat-topped hexagons this many columns wide and one cell high, so
// that neighbouring columns interlock like a honeycomb, slanted side against slanted side.
constexpr float kHexagonWidthInColumns = 4.0f / 3.0f;

// The corners of such a hexagon as fractions of its box (y up), counter-clockwise from the left.
std::vector<Vec2> HexagonOutline();

// The hit area of a hexagon drawn at `drawnSize` inside its tile of `tileSize` (a column and a
// third wide, a cell high): the whole tile's hexagon, as fractions of the drawn box. The tiles
// interlock without overlapping, so a tap anywhere on a tile, gap included, reaches that tile's
// cell and never the neighbour whose box reaches under it.
std::vector<Vec2> HexagonHitArea(Vec2 drawnSize, Vec2 tileSize);

}  // namespace tb
