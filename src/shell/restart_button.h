// Starts the current game over: marks its saved state over, stores it and the progress record,
// and reloads the whole screen, whose game then finds its state over and deals a new board with
// the best score kept.
#pragma once

#include <functional>

#include "engine/behaviour.h"

namespace tb {

class RestartButton final : public Behaviour {
 public:
  // `reload` rebuilds the screen from scratch (at the end of the frame).
  explicit RestartButton(std::function<void()> reload) : reload_(std::move(reload)) {}

  void OnClick();

 protected:
  void start() override;

 private:
  std::function<void()> reload_;
};

}  // namespace tb
