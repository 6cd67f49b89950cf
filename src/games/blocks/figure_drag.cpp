#include "games/blocks/figure_drag.h"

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

Vec2 CellPointOnCanvas(const BaseGameController& board, Vec2i cell, Vec2 pivot) {
  const auto corners = board.fieldTransform->worldCorners();
  const Vec2 c0 = corners[0], c2 = corners[2];
  const Vec2 size{(c2.x - c0.x) / static_cast<float>(board.bricksCount.x),
                  (c2.y - c0.y) / static_cast<float>(board.bricksCount.y)};
  return {c0.x + (static_cast<float>(cell.x) + pivot.x) * size.x,
          c0.y + (static_cast<float>(cell.y) + pivot.y) * size.y};
}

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
