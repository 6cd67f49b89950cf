/*
 * Turns a piece's anchor and brick offsets into board cells, then accepts or refuses the whole set
 * as one landing place.
 */
#include "core/piece_cells.h"

#include <algorithm>

#include "core/draggable_piece.h"

namespace tb {

std::vector<Vec2i> PieceCellsAt(Vec2i anchor, const std::vector<Vec2i>& offsets) {
  std::vector<Vec2i> cells;
  cells.reserve(offsets.size());
  for (const Vec2i d : offsets) cells.push_back({anchor.x + d.x, anchor.y + d.y});
  return cells;
}

bool CanTakeCells(const BaseGameController& board, const std::vector<Vec2i>& cells,
                  const std::function<bool(Vec2i)>& taken) {
  if (cells.empty()) return false;
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    // Each cell is compared only with those before it, so {2, 3} named twice fails at its second
    // entry. An off-board cell returns here, before `taken` is asked about it.
    if (!IsOnBoard(board, *it) || std::find(cells.begin(), it, *it) != it) return false;
    if (taken && taken(*it)) return false;
  }
  return true;
}

}  // namespace tb
