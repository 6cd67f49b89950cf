/*
 * Maps between canvas units and output pixels, using the scale and offsets that `fit` works out.
 */
#include "platform/sdl/viewport.h"

namespace tb {

Viewport Viewport::fit(Vec2 canvasSize, int outputWidth, int outputHeight) {
  Viewport v;
  v.canvasSize = canvasSize;
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return v;
  // The smaller ratio lets both sides fit: a 720x1280 canvas in 1080x1280 pixels gives min(1.5, 1)
  // = 1 and offsetX 180.
  v.scale = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
  v.offsetX = (outputWidth - canvasSize.x * v.scale) * 0.5f;
  v.offsetY = (outputHeight - canvasSize.y * v.scale) * 0.5f;
  return v;
}

Vec2 Viewport::toCanvas(float pixelX, float pixelY) const {
  return {(pixelX - offsetX) / scale, canvasSize.y - (pixelY - offsetY) / scale};
}

Vec2 Viewport::toPixel(Vec2 canvas) const {
  return {offsetX + canvas.x * scale, offsetY + (canvasSize.y - canvas.y) * scale};
}

}  // namespace tb
