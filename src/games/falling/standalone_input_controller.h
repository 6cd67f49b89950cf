// The arrow keys: left and right move the brick one column, down drops it. Each key that went
// down this frame raises its command, in that order. The keys are the board's player input, so
// they go quiet with every other game's keyboard while a card or panel covers the board.
#pragma once

#include "games/falling/input_controller.h"

namespace tb {

class BaseGameController;

class StandaloneInputController : public InputController {
 public:
  explicit StandaloneInputController(const BaseGameController& board) : board_(board) {}

 protected:
  void update(float dt) override;

 private:
  const BaseGameController& board_;
};

}  // namespace tb
