// A game's caption for its own controls beside the board (the preview's "Next"), in the
// interface language. It stands just left of what the controls draw, or above it where the room
// at the left is too narrow, and follows the controls as they are laid out and dealt.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace tb {

class Node;

class ControlsCaption final : public Behaviour {
 public:
  static constexpr float kGap = 12;
  static constexpr float kHeight = 40;
  static constexpr float kMinWidth = 110;
  static constexpr float kMaxWidth = 170;

  static Node& Add(Node& controlsArea, const std::string& identifier);

 protected:
  void start() override { place(); }
  void update(float) override { place(); }

 private:
  void place();
};

}  // namespace tb
