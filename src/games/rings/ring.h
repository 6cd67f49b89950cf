// One ring of a ring cell: its image (an outline circle of the slot's size), its own animation
// controller ("SetColor" shows it, "Fade" hides it) and the marks around it that name its colour
// without hue. The cell decides colours; the ring only shows them.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "games/rings/ring_mark.h"

namespace tb {

class Animator;
class Image;
class Node;

class Ring final : public Behaviour {
 public:
  static constexpr const char* fadeTrigger = "Fade";
  static constexpr const char* colorTrigger = "SetColor";

  Image* image = nullptr;        // found when the view wakes
  Animator* animator = nullptr;  // found at the same time
  std::vector<Node*> marks;      // the mark nodes around the ring, hidden until painted

  void SetColor(Color color) const;
  // The mark of the colour just set, in `markColor`; none hides the marks.
  void SetMark(std::optional<RingMark> mark, Color markColor);
  // Fully transparent black, marks hidden; no animation.
  void Clear();
  void Fade() const;

 protected:
  void awake() override;
};

}  // namespace tb
