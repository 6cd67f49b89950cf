/*
 * Shows one ring by writing its image colour directly, with animator triggers for the motion. The
 * image and animator are looked up on waking, and whichever is absent is skipped.
 */
#include "games/rings/ring.h"

#include "engine/animator.h"
#include "engine/node.h"

namespace tb {

void Ring::awake() {
  image = node().image();
  animator = node().getBehaviour<Animator>();
}

void Ring::SetColor(Color color) const {
  if (image) image->color = color;
  if (animator) animator->setTrigger(colorTrigger);
}

void Ring::SetMark(std::optional<RingMark> mark, Color markColor) {
  for (Node* m : marks) {
    // Without a mark the nodes keep their last shape and are just hidden.
    if (mark) PaintRingMark(*m, *mark, markColor);
    m->setActive(mark.has_value());
  }
}

void Ring::Clear() {
  if (image) image->color = {0, 0, 0, 0};
  SetMark(std::nullopt, {});
}

void Ring::Fade() const {
  if (animator) animator->setTrigger(fadeTrigger);
}

}  // namespace tb
