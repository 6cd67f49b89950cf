// What a frame draws: a flat list of primitives in canvas units, in draw order (later on top).
// The scene graph produces it; a render backend (SDL in the game) turns it into pixels, and tests
// read it to check what would be on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace tb {

enum class Shape {
  Rect,         // filled rectangle
  RoundedRect,  // filled, corner radius `radius`
  Circle,       // filled ellipse inscribed in the box
  Ring,         // ellipse outline of width `thickness`
  Outline,      // rounded-rectangle outline of width `thickness`, corner radius `radius`
  Line,         // from `from` to `to`, width `thickness` (canvas points, not boxed)
  Polygon,      // filled convex polygon; `points` are fractions of the box (0…1, y up)
  Picture,      // the picture named `picture`, tinted by `color`
  Text,         // `text`, UTF-8, laid out inside the box
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Bottom, Middle, Top };

struct TextStyle {
  float size = 32;  // canvas units (line height of the em box)
  bool bold = false;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool shrinkToFit = true;  // reduce the size until the text fits the box
  bool wrap = false;        // break lines between words to fit the box's width
  bool legacyFont = false;  // already converted for the legacy Devanagari font: draw it in that font
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct DrawItem {
  Shape shape = Shape::Rect;
  Vec2 center;               // canvas units
  Vec2 size;                 // box size after scale, canvas units
  float rotation = 0;        // degrees, counter-clockwise about `center`
  Color color;               // alpha already multiplied by every ancestor's alpha
  float radius = 0;          // corner radius, canvas units
  float thickness = 0;       // outline, ring and line width, canvas units
  Vec2 from, to;             // Line
  std::vector<Vec2> points;  // Polygon
  std::string picture;       // Picture: resource name
  std::string text;          // Text
  TextStyle textStyle;
  std::string node;  // name of the node that drew it, for tests and debugging
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
  Vec2 canvasSize{720, 1280};
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawItem> items;
  // Equal lists make equal pictures, so a front end can skip showing a frame that changed nothing.
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Turns a frame's draw list into pixels.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void render(const DrawList& frame) = 0;
};

}  // namespace tb
