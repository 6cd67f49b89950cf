/*
 * Passes changed or forced frames; any_ admits the first, even an empty one.
 */
#include "engine/redraw_gate.h"

namespace tb {

bool RedrawGate::pass(DrawList frame, bool force) {
  if (any_ && !force && frame == shown_) return false;
  shown_ = std::move(frame);
  any_ = true;
  return true;
}

}  // namespace tb
