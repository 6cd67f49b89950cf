// The in-bounds orthogonal neighbours of a cell, in the order every board's searches visit them:
// above, below, left, right. That order decides which of several equally short paths is found.
#pragma once

#include <vector>

#include "engine/math.h"

namespace tb {

std::vector<Vec2i> OrthogonalAdjacentCoords(Vec2i coords, int columns, int rows);

}  // namespace tb
