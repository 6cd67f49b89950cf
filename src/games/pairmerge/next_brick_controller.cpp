/*
 * Adapts the draggable piece on the same node to one that can be turned. A tap records the turn's
 * end angle in cachedRotation, and both the drop cells and the resting rotation come from that
 * angle rather than from the node's moving one. A release ends the turn and then emits PointerUp;
 * whether bricks are left afterwards decides if the drop counts. awake must run first, as it sets
 * draggable_.
 */
#include "games/pairmerge/next_brick_controller.h"

#include <cmath>

#include "core/base_game_controller.h"
#include "core/draggable_piece.h"
#include "core/move_helper.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"

namespace tb {

void NextBrickController::awake() {
  DraggablePieceConfig config;
  config.lift = DraggablePieceConfig::Lift::OnDragBegin;
  config.verticalOffset = verticalOffset;
  config.board = board_;
  // A pair takes the cells of the turn it is going to, even while that turn still runs.
  config.cellOffsets = [this] {
    const BaseGameController* board = board_ ? board_() : nullptr;
    return board ? BrickCells(board->GetBrickSize()) : std::vector<Vec2i>{};
  };
  config.restingRotation = [this] { return cachedRotation; };
  config.drop = [this](DraggablePiece&) {
    finishTurn();
    PointerUp.emit(*this);
    // The game took the drop when it took the bricks.
    return Bricks().empty();
  };
  draggable_ = &node().addBehaviour<DraggablePiece>(std::move(config));
  cachedRotation = node().rect().rotation;
  track(draggable_->Tapped.connect([this](DraggablePiece&) { Tap(); }));
}

std::vector<MergedBrick*> NextBrickController::Bricks() const {
  std::vector<MergedBrick*> out;
  // The cast holds as long as bricks join through AddBrick, which accepts only a MergedBrick.
  for (NumberedBrick* b : draggable_->Bricks()) out.push_back(static_cast<MergedBrick*>(b));
  return out;
}

void NextBrickController::AddBrick(MergedBrick& brick) { draggable_->AddBrick(brick); }

std::vector<MergedBrick*> NextBrickController::TakeBricks() {
  // The list is copied first, because Bricks() reads the draggable that the next line empties.
  std::vector<MergedBrick*> out = Bricks();
  draggable_->TakeBricks();
  return out;
}

bool NextBrickController::IsDragged() const { return draggable_->IsHeld(); }

void NextBrickController::ResetPosition() {
  // A turn still running from the last piece must not turn the next one.
  node().stopAllSequences();
  // Cleared by hand, as Tap refuses while this is set and the stopped turn can't be relied on to
  // clear it.
  isAnimating = false;
  cachedRotation = 0;
  draggable_->ResetPosition();
  node().rect().rotation = 0;
}

void NextBrickController::ResetBricksRotation() const {
  for (MergedBrick* brick : Bricks()) brick->node().rect().rotation = 0;
}

void NextBrickController::DoRotate() {
  isAnimating = true;
  const std::vector<MergedBrick*> bricks = Bricks();
  // Taken from the node's present angle, so a call in mid-turn would aim off the quarter turns;
  // Tap prevents that. From 0 the piece goes to -90 and its bricks to 90, which cancel out.
  cachedRotation = node().rect().rotation - 90;
  bricksCachedRotation = (bricks.empty() ? 0 : bricks.front()->node().rect().rotation) + 90;
  for (MergedBrick* brick : bricks) brick->DoRotate(bricksCachedRotation);
  MoveHelper::DoRotation(node(), cachedRotation, [this] { isAnimating = false; });
}

bool NextBrickController::Tap() {
  if (Bricks().empty() || isAnimating) return false;
  DoRotate();
  PointerClick.emit(*this);
  return true;
}

std::vector<Vec2i> NextBrickController::BrickCells(Vec2 cellSize) const {
  std::vector<Vec2i> cells;
  const std::vector<MergedBrick*> bricks = Bricks();
  if (bricks.empty() || cellSize.x <= 0 || cellSize.y <= 0) return cells;
  const Affine turn = Affine::rotate(cachedRotation);
  const Vec2 first = turn.apply(bricks.front()->node().rect().anchoredPosition);
  for (const MergedBrick* brick : bricks) {
    const Vec2 d = turn.apply(brick->node().rect().anchoredPosition) - first;
    // Rounding absorbs the float error of the turn: a distance of 99.99 over cells of 100 gives 1,
    // not 0.
    cells.push_back(
        {static_cast<int>(std::lround(d.x / cellSize.x)), static_cast<int>(std::lround(d.y / cellSize.y))});
  }
  return cells;
}

void NextBrickController::finishTurn() {
  if (!isAnimating) return;
  node().rect().rotation = cachedRotation;
}

}  // namespace tb
