/*
 * Measures the active children along the axis, then places them one after another about the
 * parent's centre.
 */
#include "engine/layout_group.h"

#include <vector>

#include "engine/node.h"

namespace tb {

void LayoutGroup::arrange() {
  Node& n = node();
  std::vector<Node*> items;
  float total = 0;
  for (std::size_t i = 0; i < n.childCount(); ++i) {
    Node& c = n.child(i);
    if (!c.activeSelf()) continue;
    items.push_back(&c);
    const Vec2 s = c.size();
    total += axis == Axis::Horizontal ? s.x : s.y;
  }
  if (items.empty()) return;
  total += spacing * static_cast<float>(items.size() - 1);
  // Horizontal rows run left to right; vertical columns run top to bottom, as read.
  float cursor = -total / 2;
  for (Node* c : items) {
    const Vec2 s = c->size();
    const float extent = axis == Axis::Horizontal ? s.x : s.y;
    RectTransform& r = c->rect();
    // With both anchors at the parent's centre, anchoredPosition is the pivot's offset from that
    // centre.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    if (axis == Axis::Horizontal) {
      // Two children 100 wide with spacing 20 total 220: the cursor starts at -110, and centred
      // pivots land at -60 and 60.
      r.anchoredPosition = {cursor + extent * r.pivot.x, (r.pivot.y - 0.5f) * s.y};
    } else {
      r.anchoredPosition = {(r.pivot.x - 0.5f) * s.x, -(cursor + extent * (1 - r.pivot.y))};
    }
    cursor += extent + spacing;
  }
}

}  // namespace tb
