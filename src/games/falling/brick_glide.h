// The falling brick's smooth motion on screen. The rules step the brick a whole cell at a time
// and put its view on the new cell at once; this behaviour lets the picture catch up, easing
// out from where the brick was seen. It only offsets the drawing, so the brick's rectangle
// always stands on its cell, and it is not timed work anyone waits on: it asks for frames
// while it glides but never keeps the board busy.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class Node;

class BrickGlide final : public Behaviour {
 public:
  // Puts `brick`'s rectangle at `position` (parent units) at once; its picture follows from
  // where it was drawn and arrives in `duration` seconds.
  static void Move(Node& brick, Vec2 position, float duration);

  bool wantsFrames() const override { return offset_.x != 0 || offset_.y != 0; }

 protected:
  void update(float dt) override;

 private:
  void restart(Vec2 offset, float duration);

  Vec2 from_;
  Vec2 offset_;
  float elapsed_ = 0;
  float duration_ = 0;
};

}  // namespace tb
