// Anti-aliased coverage masks for the vector shapes. SDL's renderer draws hard pixel edges, so
// each shape is rasterised here once per pixel size: the signed distance of every pixel centre to
// the shape's edge becomes its alpha (half a pixel either side of the edge is partly covered).
// The renderer uploads a mask as a white texture and tints it with the item's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace tb {

// A shape in output pixels, centred in its mask.
struct ShapeSpec {
  Shape shape = Shape::RoundedRect;  // Rect, RoundedRect, Circle, Ring, Outline or Polygon
  float width = 0;
  float height = 0;
  float radius = 0;
  float thickness = 0;
  std::vector<Vec2> points;  // Polygon: fractions of the box, y up

  // The same shape to a quarter pixel, for caching masks: sizes that round alike share one mask.
  std::string cacheKey() const;
};

struct ShapeMask {
  int width = 0;  // the shape's box plus a pixel of margin on every side for the soft edge
  int height = 0;
  std::vector<std::uint8_t> alpha;  // row-major, top row first
};

ShapeMask rasterizeShape(const ShapeSpec& spec);

// One corner of a rounded rectangle whose straight edges lie on pixel boundaries, `size` pixels
// square: the renderer fills the straight parts with plain rectangles and draws only the four
// corners from masks, so a panel of any size needs four small masks. `thickness` 0 is a filled
// corner; otherwise an outline of that width.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
ShapeMask rasterizeCorner(Corner corner, int size, float radius, float thickness);

}  // namespace tb
