// The rectangle transform every node carries: anchors and pivot as fractions of the parent's and
// its own rectangle, an anchored position and a size delta in parent units, a three-component
// local scale and a rotation about the view axis (degrees, counter-clockwise positive).
#pragma once

#include "engine/math.h"

namespace tb {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  // size = parent size × (anchorMax − anchorMin) + sizeDelta
  Vec2 sizeDelta{100, 100};
  Vec3 localScale{1, 1, 1};
  float rotation = 0;

  // Anchors both corners at one point of the parent (fractions), with a fixed size.
  void anchorAt(Vec2 point, Vec2 size) {
    anchorMin = anchorMax = point;
    sizeDelta = size;
  }
  // Stretches with the parent, inset by `margin` on every side.
  void stretch(float margin = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * margin, -2 * margin};
  }
};

}  // namespace tb
