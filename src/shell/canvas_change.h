// Moves the screen onto the canvas of a window that changed shape (portrait to landscape or
// back). The board plays on in the old canvas until it is between moves, so a rebuild never
// cuts a move short; then the canvas takes its new size and the screen is built again for it,
// the game resuming from its save as it does at a launch.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class MainScreen;

class CanvasChange : public Behaviour {
 public:
  explicit CanvasChange(MainScreen& screen) : screen_(screen) {}

 protected:
  void update(float dt) override;
  // A waiting change needs the frames in which the move ends.
  bool wantsFrames() const override;

 private:
  MainScreen& screen_;
};

}  // namespace tb
