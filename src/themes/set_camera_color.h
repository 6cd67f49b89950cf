// Clears the screen with the current theme's background colour, following theme changes.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class ThemePreset;

class SetCameraColor : public Behaviour {
 public:
  void UpdateColor(const ThemePreset& theme);

 protected:
  void start() override;
};

}  // namespace tb
