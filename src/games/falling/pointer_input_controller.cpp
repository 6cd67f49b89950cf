/*
 * Reduces one press to steering commands: a drag that steers sets a flag, and the click that ends
 * the press then raises nothing.
 */
#include "games/falling/pointer_input_controller.h"

namespace tb {

void PointerInputController::onPointerDown(PointerEventData& e) {
  isMoved_ = false;
  lastMoveCallback_ = e.position;
}

void PointerInputController::onDrag(PointerEventData& e) {
  const float dx = e.position.x - lastMoveCallback_.x;
  if (dx >= moveThreshold) {
    OnRight();
  } else if (dx <= -moveThreshold) {
    OnLeft();
  } else {
    return;
  }
  isMoved_ = true;
  // Distance restarts from here, so a single 200-unit jump with moveThreshold 80 gives one
  // command, not two.
  lastMoveCallback_ = e.position;
}

void PointerInputController::onPointerClick(PointerEventData& e) {
  if (isMoved_) return;  // the drag has already steered
  const float dx = e.position.x - e.pressPosition.x;
  if (dx > swipeThreshold) {
    OnRight();
  } else if (dx < -swipeThreshold) {
    OnLeft();
  } else {
    OnDown();
  }
}

}  // namespace tb
