/*
 * Builds and paints the small symbols around a ring. AddRingMarkNode makes a hidden node with two
 * stroke children, and PaintRingMark later reshapes those same children, so repainting adds no
 * nodes. The two functions share the order of the children and the node's width, which carries the
 * mark's size. Painting leaves the node's own active state alone, so the caller has to show it.
 */
#include "games/rings/ring_mark.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/node.h"

namespace tb {
namespace {

constexpr std::pair<std::string_view, RingMark> kNames[] = {
    {"dot", RingMark::Dot},           {"square", RingMark::Square}, {"diamond", RingMark::Diamond},
    {"triangle", RingMark::Triangle}, {"bar", RingMark::Bar},       {"plus", RingMark::Plus},
    {"cross", RingMark::Cross},       {"hollow", RingMark::Hollow}};

// Each mark node has two strokes: most marks use the first, the plus and the cross both.
void setStroke(Node& stroke, bool shown, Shape shape, Color color, Vec2 size, float rotation,
               std::vector<Vec2> points = {}) {
  stroke.setActive(shown);
  // A hidden stroke keeps its old look, so the shape, colour and size passed with false have no
  // effect.
  if (!shown) return;
  auto* image = stroke.image();
  image->shape = shape;
  image->color = color;
  image->points = std::move(points);
  // Strokes are reused, so a thickness left by an earlier Hollow has to be reset here.
  image->thickness = 0;
  stroke.rect().sizeDelta = size;
  stroke.rect().rotation = rotation;
}

}  // namespace

std::optional<RingMark> RingMarkNamed(std::string_view name) {
  for (const auto& [n, mark] : kNames) {
    if (n == name) return mark;
  }
  // Names match exactly, case included; anything else gives no mark.
  return std::nullopt;
}

Node& AddRingMarkNode(Node& ring, float radius, float angleDegrees, float size) {
  Node& mark = ring.createChild("Mark");
  const float a = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  mark.rect().anchorAt({0.5f, 0.5f}, {size, size});
  mark.rect().anchoredPosition = {radius * std::cos(a), radius * std::sin(a)};
  // At 90 degrees and radius 40 the mark sits at (0, 40) unturned; at 0 degrees it sits at (40,
  // 0), turned by -90.
  mark.rect().rotation = angleDegrees - 90.0f;
  for (const char* name : {"StrokeA", "StrokeB"}) {
    Node& stroke = mark.createChild(name);
    stroke.rect().anchorAt({0.5f, 0.5f}, {size, size});
    stroke.setGraphic<Image>().raycastTarget = false;
  }
  mark.setActive(false);
  return mark;
}

void PaintRingMark(Node& markNode, RingMark mark, Color color) {
  // Child 0 is StrokeA and child 1 StrokeB, in the order AddRingMarkNode created them.
  Node& a = markNode.child(0);
  Node& b = markNode.child(1);
  const float s = markNode.rect().sizeDelta.x;
  const Vec2 full{s, s};
  // For a mark of size 10 the bar is 3.4 wide and 11 long, slightly longer than its node.
  const Vec2 bar{s * 0.34f, s * 1.1f};
  switch (mark) {
    case RingMark::Dot:
      setStroke(a, true, Shape::Circle, color, full * 0.9f, 0);
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
    case RingMark::Square:
      setStroke(a, true, Shape::Rect, color, full * 0.78f, 0);
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
    case RingMark::Diamond:
      setStroke(a, true, Shape::Polygon, color, Vec2{s * 0.8f, s * 1.1f}, 0,
                {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}});
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
    case RingMark::Triangle:
      setStroke(a, true, Shape::Polygon, color, full, 0, {{0.5f, 1}, {1, 0.08f}, {0, 0.08f}});
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
    case RingMark::Bar:
      setStroke(a, true, Shape::Rect, color, bar, 0);
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
    case RingMark::Plus:
      setStroke(a, true, Shape::Rect, color, bar, 0);
      setStroke(b, true, Shape::Rect, color, bar, 90);
      break;
    case RingMark::Cross:
      setStroke(a, true, Shape::Rect, color, bar, 45);
      setStroke(b, true, Shape::Rect, color, bar, -45);
      break;
    case RingMark::Hollow:
      setStroke(a, true, Shape::Ring, color, full * 0.9f, 0);
      // Has to follow setStroke, which sets the thickness to 0.
      a.image()->thickness = s * 0.22f;
      setStroke(b, false, Shape::Rect, color, full, 0);
      break;
  }
}

}  // namespace tb
