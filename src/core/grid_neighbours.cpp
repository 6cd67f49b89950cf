#include "core/grid_neighbours.h"

namespace tb {

std::vector<Vec2i> OrthogonalAdjacentCoords(Vec2i c, int w, int h) {
  std::vector<Vec2i> out;
  out.reserve(6);  // room for the hexagonal board's two more
  if (c.y + 1 < h) out.push_back({c.x, c.y + 1});
  if (c.y - 1 >= 0) out.push_back({c.x, c.y - 1});
  if (c.x - 1 >= 0) out.push_back({c.x - 1, c.y});
  if (c.x + 1 < w) out.push_back({c.x + 1, c.y});
  return out;
}

}  // namespace tb
