#include "games/blocks/figure_drag.h"

#include "core/draggable_piece.h"
#include "core/piece_carry.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/game_controller_1010.h"

namespace tb {

bool DragFigureTo(GameController1010& board, int slot, Vec2i cell, ScriptActions& actions) {
  const auto cells = board.FigureCells(slot);
  if (cells.empty()) return false;
  DraggablePiece& piece = board.FigureControllers()[static_cast<std::size_t>(slot)]->Piece();
  // The figure's first brick is the one whose cell the offsets count from.
  const Vec2i first{cell.x + cells.front().x, cell.y + cells.front().y};
  if (const auto finger = CarryPiece(board, piece, first, actions)) actions.Up(*finger);
  return true;
}

}  // namespace tb
