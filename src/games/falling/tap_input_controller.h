// Touching the column strips: a press moves the brick to the touched column, sliding moves it
// with the finger, lifting drops it. It sits on the strips' container, whose children are the
// strips in column order, so a strip's child index is its column.
#pragma once

#include "engine/pointer_handlers.h"
#include "games/falling/input_controller.h"

namespace tb {

class Node;

class TapInputController : public InputController,
                           public PointerDownHandler,
                           public DragHandler,
                           public PointerUpHandler {
 public:
  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

 private:
  // The column of the strip that `hit` is or lies in; -1 for anything else.
  int ColumnOf(const Node* hit) const;
};

}  // namespace tb
