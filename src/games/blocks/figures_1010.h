// The fixed table of block figures, and where the bricks of a figure lie once it is turned. Each
// shape is indexed [row][column] with row 0 the top row of the unturned figure; 1 marks a brick.
// The cells of a turned figure are counted from the lower-left cell of its bounding box, in the
// order its bricks are laid out (bottom row first, left to right), so a panel's brick i and
// cell i always belong together.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace tb {

class Figures1010 {
 public:
  using Shape = std::vector<std::vector<int>>;

  static const std::vector<Shape>& Figures();
  static int Count() { return static_cast<int>(Figures().size()); }
  static bool IsShape(int index) { return index >= 0 && index < Count(); }

  // The quarter turn of a rotation in degrees (0, 90, 180, 270 → 0 … 3), or none when it is not a
  // whole multiple of 90.
  static std::optional<int> QuarterTurns(float rotation);
  // The cells of shape `index` turned by `rotation` degrees (counter-clockwise), relative to the
  // lower-left cell of its bounding box, in brick order. Empty for an index outside the table.
  static std::vector<Vec2i> Cells(int index, float rotation);
  // The size of that bounding box in cells.
  static Vec2i BoundingBox(int index, float rotation);
};

}  // namespace tb
