/*
 * Draws the two nested rings and tells new pointer presses from old ones by remembering the event
 * system's running press count.
 */
#include "core/keyboard_outline.h"

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/world.h"
#include "themes/control_colors.h"

namespace tb {

void KeyboardOutline::Draw(Node& node, Shape shape, float radius, float thickness, bool setAlpha) {
  const auto ring = [&](Node& n, SetThemeColor::ColorType colour) {
    auto& outline = n.setGraphic<Image>();
    outline.shape = shape;
    outline.radius = radius;
    outline.thickness = thickness;
    outline.raycastTarget = false;
    n.addBehaviour<SetThemeColor>(colour, 0, setAlpha);
  };
  ring(node, control_colors::kHighlightOuter);
  Node& inner = node.createChild("Inner");
  inner.rect().stretch(thickness);
  ring(inner, control_colors::kHighlightInner);
}

void KeyboardOutline::Start(World& world) { pressesSeen_ = world.events().presses(); }

bool KeyboardOutline::PointerPressed(World& world) {
  const std::uint64_t presses = world.events().presses();
  // Several presses between two calls are reported once, since the whole new count is taken over.
  if (presses == pressesSeen_) return false;
  pressesSeen_ = presses;
  return true;
}

// With 7 presses so far this stores 8; the tap then raises the count to 8 and PointerPressed sees
// no change. Without a tap to follow, 7 would differ from 8 and read as a press.
void KeyboardOutline::BeforeOwnTap(World& world) { pressesSeen_ = world.events().presses() + 1; }

}  // namespace tb
