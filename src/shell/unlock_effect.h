// The moment of success when a game or a theme is bought: a ring in the theme's button colour
// swells out of the middle of what opened and fades, with a rising chime. It takes no touch and
// removes itself when done.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class Node;

class UnlockEffect final : public Behaviour {
 public:
  static constexpr float kSeconds = 0.6f;

  // Plays the effect centred on `over` (drawn above its children) and its sound.
  static UnlockEffect& Play(Node& over);

  bool wantsFrames() const override { return true; }

 protected:
  void update(float dt) override;

 private:
  float elapsed_ = 0;
};

}  // namespace tb
