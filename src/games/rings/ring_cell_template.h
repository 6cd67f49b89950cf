// What the rings board copies for every cell and for the body of the piece: a cell-sized view
// with the clear flash at the back, the three rings (big, middle, small) with their marks, and
// the highlight outline on top. Sizes are fractions of the cell, so one template suits any board.
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

namespace tb {

class Node;
class RingsController;
struct AnimatorController;

struct RingCellTemplate {
  Vec2 size{100, 100};

  // A fresh cell under `parent`, anchored at the parent's lower-left corner, all slots empty.
  RingsController& Instantiate(Node& parent, const std::string& name) const;

  // A ring shows itself on "SetColor" and fades on "Fade"; the clear flash plays on "Clear".
  static std::shared_ptr<const AnimatorController> RingAnimations();
  static std::shared_ptr<const AnimatorController> ClearAnimations();
};

}  // namespace tb
