// The pair-merge game's brick: a numbered brick that, at the highest number the board keeps,
// shows the xBrick picture instead of its number, in the theme's last label colour on the
// theme's last brick colour, so a brick about to explode reads at a glance.
#pragma once

#include <functional>
#include <string>

#include "core/numbered_brick.h"

namespace tb {

class MergedBrick : public NumberedBrick {
 public:
  static constexpr const char* kXBrickPicture = "Icons/xbrick";

  std::string xBrick = kXBrickPicture;
  int maxNumber = 7;

  bool IsMaxNumber() const { return Number() == maxNumber; }
  // Turns the brick to `targetRotation` (degrees) in 0.15 s, on the brick itself.
  void DoRotate(float targetRotation, std::function<void()> onComplete = {});

 protected:
  void UpdateColors(const ThemePreset& theme) override;
};

}  // namespace tb
