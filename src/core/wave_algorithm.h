// Breadth-first searches ("waves" spreading out from a cell) over a board: the connected group of
// cells that pass a test, and a shortest path between two cells. The games find merge groups,
// check for moves left and walk bricks with these; the board's own neighbour function decides the
// order of discovery, and with it which of several equally short paths wins.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/array2d.h"
#include "engine/math.h"

namespace tb {

class WaveAlgorithm {
 public:
  // The start cell and every cell connected to it through cells that pass `predicate`, in order
  // of discovery. The start cell itself is not tested, so the result is never empty.
  // `adjacent(c)` yields c's neighbours, all inside `field`; a neighbour that fails `predicate`
  // is tested again each time another cell of the wave reaches it.
  template <class T, class Adjacent, class Predicate>
  requires std::invocable<Adjacent&, Vec2i> && std::predicate<Predicate&, const T&>
  static std::vector<Vec2i> GetArea(const Array2D<T>& field, Vec2i start, Adjacent&& adjacent,
                                    Predicate&& predicate) {
    assert(field.contains(start));
    Visited visited(field.width(), field.height());
    // The result list is also the queue: cells are taken out in the order they were appended.
    std::vector<Vec2i> area{start};
    visited.mark(start);
    for (std::size_t head = 0; head < area.size(); ++head) {
      const Vec2i cell = area[head];
      for (const Vec2i n : std::invoke(adjacent, cell)) {
        assert(field.contains(n));
        if (visited.test(n) || !std::invoke(predicate, field[n])) continue;
        visited.mark(n);
        area.push_back(n);
      }
    }
    return area;
  }

  // A shortest path from `start` to `end`, both included, through cells that pass `predicate`;
  // empty when `end` cannot be reached. The start cell is not tested, and `end` is recognised when
  // it is taken out of the queue, so start == end gives just that cell whatever it holds. Among
  // equally short paths the one found first in `adjacent`'s order wins.
  template <class T, class Adjacent, class Predicate>
  requires std::invocable<Adjacent&, Vec2i> && std::predicate<Predicate&, const T&>
  static std::vector<Vec2i> GetPath(const Array2D<T>& field, Vec2i start, Vec2i end, Adjacent&& adjacent,
                                    Predicate&& predicate) {
    assert(field.contains(start));
    Visited visited(field.width(), field.height());
    // The discovered nodes are also the queue; a node names the one it was reached from by index,
    // so the whole wave lives in one growing array.
    std::vector<PathNode> nodes{PathNode{start, PathNode::kNone}};
    visited.mark(start);
    for (std::size_t head = 0; head < nodes.size(); ++head) {
      const Vec2i cell = nodes[head].coords;
      if (cell == end) return Trace(nodes, head);
      for (const Vec2i n : std::invoke(adjacent, cell)) {
        assert(field.contains(n));
        if (visited.test(n) || !std::invoke(predicate, field[n])) continue;
        visited.mark(n);
        nodes.push_back(PathNode{n, static_cast<std::int32_t>(head)});
      }
    }
    return {};
  }

 private:
  struct PathNode {
    static constexpr std::int32_t kNone = -1;
    Vec2i coords;
    std::int32_t previous;  // index of the node this one was reached from; kNone for the start
  };

  // One flag per cell, laid out like the board, so a membership test costs the same on any board.
  class Visited {
   public:
    Visited(int width, int height)
        : height_(height), flags_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}
    bool test(Vec2i c) const { return flags_[index(c)] != 0; }
    void mark(Vec2i c) { flags_[index(c)] = 1; }

   private:
    std::size_t index(Vec2i c) const {
      return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(height_) +
             static_cast<std::size_t>(c.y);
    }
    int height_;
    std::vector<char> flags_;
  };

  // The coordinates from the start node to nodes[last], following the `previous` links back.
  static std::vector<Vec2i> Trace(const std::vector<PathNode>& nodes, std::size_t last) {
    std::vector<Vec2i> path;
    for (std::int32_t i = static_cast<std::int32_t>(last); i != PathNode::kNone;) {
      const PathNode& node = nodes[static_cast<std::size_t>(i)];
      path.push_back(node.coords);
      i = node.previous;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }
};

}  // namespace tb
