// How the canvas (reference units, y up, origin lower-left) sits in an output of pixels (y down):
// scaled uniformly to fit and centred, with bars on the two sides that are left over.
#pragma once

#include "engine/math.h"

namespace tb {

struct Viewport {
  float scale = 1;    // output pixels per canvas unit
  float offsetX = 0;  // output pixels from the output's left edge to the canvas's left edge
  float offsetY = 0;  // output pixels from the output's top edge to the canvas's top edge
  Vec2 canvasSize{720, 1280};

  static Viewport fit(Vec2 canvasSize, int outputWidth, int outputHeight);

  // An output pixel position (y down) to canvas units (y up), and back.
  Vec2 toCanvas(float pixelX, float pixelY) const;
  Vec2 toPixel(Vec2 canvas) const;
  // Canvas lengths in output pixels.
  float pixels(float canvasUnits) const { return canvasUnits * scale; }
};

}  // namespace tb
