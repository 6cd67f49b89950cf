// Swipes and taps on an area: a drag steers one column for every `moveThreshold` it travels
// sideways; a press and release without such a drag is a short swipe (left or right, when it
// went more than `swipeThreshold` sideways) or else a tap, which drops the brick. Distances are
// in canvas units, the reference layout the whole screen is built in.
#pragma once

#include "engine/math.h"
#include "engine/pointer_handlers.h"
#include "games/falling/input_controller.h"

namespace tb {

class PointerInputController : public InputController,
                               public PointerDownHandler,
                               public PointerClickHandler,
                               public DragHandler {
 public:
  float swipeThreshold = 20;
  float moveThreshold = 80;

  PointerInputController() = default;
  PointerInputController(float swipe, float move) : swipeThreshold(swipe), moveThreshold(move) {}

  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onPointerClick(PointerEventData& e) override;

 private:
  Vec2 lastMoveCallback_;
  bool isMoved_ = false;
};

}  // namespace tb
