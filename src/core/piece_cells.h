// Which board cells a dropped piece takes, for every game that carries a piece onto its board
// (block figures, the pair, the ring piece). The cells come from the piece's shape: the cell its
// first brick lies over plus each brick's own offset from that brick (a figure's table, a pair's
// turn). Bricks that are still moving or growing in the lift never decide a cell on their own, so
// two bricks of one piece can never be counted into one cell.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"

namespace tb {

class BaseGameController;

// The cells of a piece whose first brick lies on `anchor`, in brick order.
std::vector<Vec2i> PieceCellsAt(Vec2i anchor, const std::vector<Vec2i>& offsets);

// Whether a drop onto `cells` is taken: there is at least one, no cell is named twice, every one
// is on the board, and `taken` says of none that it is in use.
bool CanTakeCells(const BaseGameController& board, const std::vector<Vec2i>& cells,
                  const std::function<bool(Vec2i)>& taken);

}  // namespace tb
