// Reads a `dump` line's board (entry x · rows + y) for a move: the first cell, by column then
// row, whose brick has an equal neighbour above or to the right.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace tb::test {

inline std::optional<Vec2i> FirstEqualPair(const nlohmann::json& dump) {
  const int columns = dump["columns"], rows = dump["rows"];
  const auto board = dump["board"].get<std::vector<int>>();
  if (board.size() != static_cast<std::size_t>(columns) * rows) return std::nullopt;
  const auto at = [&](int x, int y) { return x < columns && y < rows ? board[x * rows + y] : 0; };
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (at(x, y) > 0 && (at(x, y) == at(x + 1, y) || at(x, y) == at(x, y + 1))) return Vec2i{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace tb::test
