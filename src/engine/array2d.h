// A two-dimensional array indexed [x, y]: dimension 0 is the column count, dimension 1 the row
// count. Boards are grids of these; the neighbour queries read their bounds from it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace tb {

template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int width, int height, const T& fill = T{})
      : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(Vec2i c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }

  T& operator[](Vec2i c) { return cells_[index(c)]; }
  const T& operator[](Vec2i c) const { return cells_[index(c)]; }
  T& at(int x, int y) { return cells_[index({x, y})]; }
  const T& at(int x, int y) const { return cells_[index({x, y})]; }

  void fill(const T& value) { std::fill(cells_.begin(), cells_.end(), value); }

 private:
  std::size_t index(Vec2i c) const {
    assert(contains(c));
    return static_cast<std::size_t>(c.x) * height_ + c.y;
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

}  // namespace tb
