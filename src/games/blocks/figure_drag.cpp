#include "games/blocks/figure_drag.h"

#include "core/draggable_piece.h"
#include "core/game_registry.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/game_controller_1010.h"

namespace tb {
namespace {

// Frames for the lift to reach the finger (0.1 s at 60 frames a second, and one to spare).
constexpr long kLiftFrames = 7;

}  // namespace

bool DragFigureTo(GameController1010& board, int slot, Vec2i cell, ScriptActions& actions) {
  const auto cells = board.FigureCells(slot);
  if (cells.empty()) return false;
  DraggablePiece& piece = board.FigureControllers()[static_cast<std::size_t>(slot)]->Piece();
  const Vec2 from = piece.node().worldPosition();
  const Vec2 over = CellPointOnCanvas(board, cell, {0.5f, 0.5f});
  actions.Down(from);
  actions.Drag(lerp(from, over, 0.5f));
  actions.Drag(over);
  actions.Frames(kLiftFrames);
  const auto bricks = piece.Bricks();
  if (bricks.empty()) {  // the game ended meanwhile, say
    actions.Up(over);
    return true;
  }
  const Node& first = bricks.front()->node();
  const Vec2 wanted =
      CellPointOnCanvas(board, {cell.x + cells.front().x, cell.y + cells.front().y}, first.rect().pivot);
  const Vec2 finger = over + (wanted - first.worldPosition());
  actions.Drag(finger);
  actions.Up(finger);
  return true;
}

}  // namespace tb
