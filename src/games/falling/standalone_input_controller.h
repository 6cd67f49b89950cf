// The arrow keys: left and right move the brick one column, down drops it. Each key that went
// down this frame raises its command, in that order.
#pragma once

#include "games/falling/input_controller.h"

namespace tb {

class StandaloneInputController : public InputController {
 protected:
  void update(float dt) override;
};

}  // namespace tb
