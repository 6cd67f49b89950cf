#include "games/pairmerge/next_brick_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/move_helper.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"

namespace tb {

// The rest place is read as the piece is added, after its node has been laid out, so that a
// board can deal into it in its own first frame.
void NextBrickController::awake() {
  offset = {0, verticalOffset};
  cachedPosition = node().rect().anchoredPosition;
  cachedScale = node().rect().localScale;
  cachedRotation = node().rect().rotation;
  targetPosition = cachedPosition;
}

void NextBrickController::update(float) { node().rect().anchoredPosition = targetPosition + currentOffset; }

void NextBrickController::ResetPosition() {
  cachedRotation = 0;
  node().rect().anchoredPosition = cachedPosition;
  node().rect().localScale = cachedScale;
  node().rect().rotation = 0;
}

void NextBrickController::ResetBricksRotation() {
  for (MergedBrick* brick : bricks) brick->node().rect().rotation = 0;
}

void NextBrickController::DoRotate() {
  isAnimating = true;
  cachedRotation = node().rect().rotation - 90;
  bricksCachedRotation = (bricks.empty() ? 0 : bricks.front()->node().rect().rotation) + 90;
  for (MergedBrick* brick : bricks) MoveHelper::DoRotation(brick->node(), bricksCachedRotation, {});
  MoveHelper::DoRotation(node(), cachedRotation, [this] {
    isAnimating = false;
    isRotating = false;
  });
}

bool NextBrickController::Tap() {
  if (bricks.empty() || isAnimating) return false;
  DoRotate();
  PointerClick.emit(*this);
  return true;
}

Vec2 NextBrickController::ScreenPointToAnchoredPosition(Vec2 canvasPoint) const {
  Vec2 local = canvasPoint;
  if (const Node* parent = node().parent()) parent->screenPointToLocal(canvasPoint, local);
  const Affine turn = Affine::rotate(node().rect().rotation);
  float lowest = std::numeric_limits<float>::max();
  for (const MergedBrick* brick : bricks) lowest = std::min(lowest, turn.apply(brick->node().rect().anchoredPosition).y);
  if (bricks.empty()) lowest = 0;
  return {local.x, local.y - lowest};
}

std::vector<Vec2i> NextBrickController::BrickCells(Vec2 cellSize) const {
  std::vector<Vec2i> cells;
  if (bricks.empty() || cellSize.x <= 0 || cellSize.y <= 0) return cells;
  const Affine turn = Affine::rotate(cachedRotation);
  const Vec2 first = turn.apply(bricks.front()->node().rect().anchoredPosition);
  for (const MergedBrick* brick : bricks) {
    const Vec2 d = turn.apply(brick->node().rect().anchoredPosition) - first;
    cells.push_back({static_cast<int>(std::lround(d.x / cellSize.x)), static_cast<int>(std::lround(d.y / cellSize.y))});
  }
  return cells;
}

void NextBrickController::onPointerDown(PointerEventData&) { isRotating = true; }

// The lift starts only once the press has become a drag, so a tap leaves the piece in place.
void NextBrickController::onBeginDrag(PointerEventData& e) {
  isRotating = false;
  isDragged_ = true;
  targetPosition = ScreenPointToAnchoredPosition(e.position);
  node().run(MoveHelper::DoLerp(cachedPosition - targetPosition, offset, [this](Vec2 v) { currentOffset = v; }));
  MoveHelper::DoLocalScale(node(), {1, 1, 1});
}

void NextBrickController::onDrag(PointerEventData& e) { targetPosition = ScreenPointToAnchoredPosition(e.position); }

void NextBrickController::onPointerUp(PointerEventData&) {
  if (!bricks.empty()) {
    if (isRotating) {
      Tap();
      return;
    }
    finishTurn();
    PointerUp.emit(*this);
  }
  node().stopAllSequences();
  currentOffset = targetPosition - cachedPosition + currentOffset;
  targetPosition = cachedPosition;
  node().run(MoveHelper::DoLerp(currentOffset, {0, 0}, [this](Vec2 v) { currentOffset = v; }));
  MoveHelper::DoLocalScale(node(), cachedScale);
  isRotating = false;
  isDragged_ = false;
}

void NextBrickController::finishTurn() {
  if (!isAnimating) return;
  // The bricks' own turns run on the bricks and reach their target by themselves.
  node().rect().rotation = cachedRotation;
  isAnimating = false;
  isRotating = false;
}

}  // namespace tb
