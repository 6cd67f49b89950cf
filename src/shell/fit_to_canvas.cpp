/*
 * Works in two passes over the panel's direct children: the first records their pivots and common
 * bounds in portrait coordinates, the second moves them about the centre of those bounds with a
 * single scale. Nothing is touched until the bounds are complete, since every part's new place
 * depends on them.
 */
#include "shell/fit_to_canvas.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/node.h"
#include "engine/world.h"
#include "shell/screen_layout.h"

namespace tb {

void FitToCanvas::start() {
  const Vec2 canvas = world().canvasSize();
  constexpr Vec2 portrait = ScreenLayout::kPortraitCanvas;
  if (canvas == portrait) return;

  // Each part's pivot and box where its builder meant them: in the portrait canvas.
  struct Part {
    RectTransform* rect;
    Vec2 pivotAt;
  };
  std::vector<Part> parts;
  Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (std::size_t i = 0; i < node().childCount(); ++i) {
    RectTransform& r = node().child(i).rect();
    // Equal anchors mark a part fixed to a point; differing anchors mean it stretches.
    if (!(r.anchorMin == r.anchorMax)) continue;
    const Vec2 pivotAt = r.anchorMin * portrait + r.anchoredPosition;
    const Vec2 size{r.sizeDelta.x * r.localScale.x, r.sizeDelta.y * r.localScale.y};
    const Vec2 lowerLeft = pivotAt - r.pivot * size;
    low = {std::min(low.x, lowerLeft.x), std::min(low.y, lowerLeft.y)};
    high = {std::max(high.x, lowerLeft.x + size.x), std::max(high.y, lowerLeft.y + size.y)};
    parts.push_back({&r, pivotAt});
  }
  if (parts.empty()) return;

  const Vec2 extent = high - low;
  const Vec2 room = canvas - Vec2{2 * ScreenLayout::kEdge, 2 * ScreenLayout::kEdge};
  // The leading 1 stops parts from being enlarged, and an extent of zero is not divided by. Parts
  // spanning 600x1200 in a room of 1200x680 get min(1, 2, 0.567) = 0.567.
  const float scale =
      std::min({1.0f, extent.x > 0 ? room.x / extent.x : 1.0f, extent.y > 0 ? room.y / extent.y : 1.0f});
  const Vec2 from = (low + high) * 0.5f;
  const Vec2 to = canvas * 0.5f;
  for (const Part& part : parts) {
    RectTransform& r = *part.rect;
    // With the anchor at the lower-left corner, the position below can be given directly in canvas
    // units.
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = to + (part.pivotAt - from) * scale;
    r.localScale = {r.localScale.x * scale, r.localScale.y * scale, r.localScale.z};
  }
}

}  // namespace tb
