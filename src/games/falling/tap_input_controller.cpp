/*
 * Finds the touched column by climbing from the hit node to a direct child of this behaviour's
 * node, then raises the move and drop commands.
 */
#include "games/falling/tap_input_controller.h"

#include "engine/node.h"
#include "engine/world.h"

namespace tb {

int TapInputController::ColumnOf(const Node* hit) const {
  for (const Node* n = hit; n; n = n->parent()) {
    if (n->parent() == &node()) return n->siblingIndex();
  }
  return -1;
}

void TapInputController::onPointerDown(PointerEventData& e) {
  if (const int column = ColumnOf(e.hitNode); column >= 0) OnMove(column);
}

void TapInputController::onDrag(PointerEventData& e) {
  // Looks up the strip under the finger again, since sliding may have left the pressed one.
  if (const int column = ColumnOf(world().events().raycast(e.position)); column >= 0) OnMove(column);
}

void TapInputController::onPointerUp(PointerEventData&) { OnDown(); }

}  // namespace tb
