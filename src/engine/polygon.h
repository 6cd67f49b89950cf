// Polygons given as corners in fractions of a box (y up), as vector shapes and hit areas are:
// whether a point lies inside one, and the same outline expressed in a smaller box centred in the
// first, for a drawn shape inset from the tile that should still catch the whole tile.
#pragma once

#include <span>
#include <vector>

#include "engine/math.h"

namespace tb {

// Even-odd rule; a point on an edge may fall either way, which only matters where two tiles meet.
inline bool PolygonContains(std::span<const Vec2> corners, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// `corners` are fractions of a box of `outer` size; the result is the same polygon as fractions
// of a box of `inner` size with the same centre (reaching past 0 and 1 when inner is smaller).
inline std::vector<Vec2> OutlineInBox(std::span<const Vec2> corners, Vec2 outer, Vec2 inner) {
  std::vector<Vec2> out;
  out.reserve(corners.size());
  for (const Vec2 c : corners) {
    out.push_back({(c.x - 0.5f) * outer.x / inner.x + 0.5f, (c.y - 0.5f) * outer.y / inner.y + 0.5f});
  }
  return out;
}

}  // namespace tb
