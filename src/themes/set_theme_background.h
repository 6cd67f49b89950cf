// Shows the current theme's background picture, tinted with its background colour, on the image
// of its node, and follows theme changes.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class Image;
class ThemePreset;

class SetThemeBackground : public Behaviour {
 public:
  Image* image = nullptr;  // the image of this node, taken when the component starts

  void UpdateColor(const ThemePreset& theme) const;

 protected:
  void start() override;
};

}  // namespace tb
