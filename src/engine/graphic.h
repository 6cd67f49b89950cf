// The one graphic a node may carry: an image (flat colour, picture or vector shape) or a text.
// Both have a colour and decide whether they catch the pointer (raycast target), and where.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace tb {

class Graphic {
 public:
  virtual ~Graphic() = default;
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Where the pointer is caught: corners in fractions of the node's box (y up), which may reach
  // past it; empty for the whole box. A hexagon names its tile's outline, so the corners of its
  // box, which lie over the neighbouring tiles, leave their taps to them, and the gap round a
  // shape drawn smaller than its tile is still its own.
  std::vector<Vec2> hitArea;
};

class Image final : public Graphic {
 public:
  Shape shape = Shape::Rect;
  std::string picture;       // resource name, for Shape::Picture
  float radius = 0;          // corner radius as a fraction of the shorter side
  float thickness = 0;       // outline and ring width, canvas units
  std::vector<Vec2> points;  // Shape::Polygon, fractions of the box
  Vec2 from, to;             // Shape::Line, fractions of the box
};

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  TextStyle style;
};

}  // namespace tb
