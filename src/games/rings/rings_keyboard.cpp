// Play without a pointer, and the landing outline. The arrow keys move an outline over the
// cells (the first key only shows it) and Space or Enter drops the piece there, by the same rule
// as a release over that cell. While the piece is held, the same outline marks the cell it would
// land in, when it fits there. A press of the pointer hides the keyboard's outline until the next key,
// which shows it where it was.
#include <algorithm>

#include "core/draggable_piece.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"

namespace tb {

void GameController_Rings::update(float) {
  const Input& input = PlayerInput();
  const Vec2i move = input.arrowStep();
  const bool drop = input.confirmDown();
  if (keys_.PointerPressed(world())) keyboardShown_ = false;
  if (!isAnimating && (move.x != 0 || move.y != 0 || drop)) {
    if (!keyboardShown_) {
      if (!keyboardCell_) keyboardCell_ = Vec2i{bricksCount.x / 2, bricksCount.y / 2};
      keyboardShown_ = true;
    } else {
      keyboardCell_ = Vec2i{std::clamp(keyboardCell_->x + move.x, 0, bricksCount.x - 1),
                            std::clamp(keyboardCell_->y + move.y, 0, bricksCount.y - 1)};
      if (drop && nextRing && !nextRing->Held()) DropPiece(*nextRing, *keyboardCell_);
    }
  }
  PlaceTarget();
}

std::optional<Vec2i> GameController_Rings::TargetCell() const {
  if (!target_ || !target_->activeSelf()) return std::nullopt;
  return BrickPositionToCoords(target_->worldPosition(), target_->rect().pivot);
}

void GameController_Rings::PlaceTarget() {
  if (!target_) return;
  std::optional<Vec2i> cell;
  if (nextRing && nextRing->Held()) {
    // What the drop would take, and the held piece drawn right over it while it fits.
    const auto cells = nextRing->Drag()->CellsOver(*this);
    if (cells.size() == 1 && CanTake(*nextRing, cells.front())) cell = cells.front();
    nextRing->Drag()->SnapToCells(cell ? this : nullptr);
  } else if (!isAnimating) {
    if (keyboardShown_) cell = keyboardCell_;
  }
  target_->setActive(cell.has_value());
  if (!cell) return;
  target_->rect().anchoredPosition = CellCentre(*cell);
  target_->setAsLastSibling();
}

Vec2 GameController_Rings::PointerPointFor(Vec2i cell) const {
  const float scale = nextRingParent ? nextRingParent->worldScale().y : 1.0f;
  const Vec2 centre = CellCentreOnCanvas(cell);
  return {centre.x, centre.y - settings_.verticalOffset * scale};
}

}  // namespace tb
