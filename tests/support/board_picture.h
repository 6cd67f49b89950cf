// A board as text, top row first: a brick's number, or "." for an empty cell — so a test can
// compare a whole board with a picture of it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/numbered_brick.h"
#include "engine/array2d.h"

namespace tb::test {

inline std::vector<std::string> BoardPicture(const Array2D<NumberedBrick*>& field) {
  std::vector<std::string> out;
  for (int y = field.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < field.width(); ++x) {
      if (x > 0) row += ' ';
      const NumberedBrick* b = field.at(x, y);
      row += b ? std::to_string(b->Number()) : ".";
    }
    out.push_back(row);
  }
  return out;
}

// The other way round: a picture (top row first, "." or 0 for an empty cell) as a saved board,
// cell (x, y) at x · rows + y.
inline std::vector<int> SavedBoardFromPicture(const std::vector<std::string>& picture) {
  std::vector<std::vector<int>> rows;
  for (const auto& line : picture) {
    std::istringstream in(line);
    std::vector<int> row;
    for (std::string cell; in >> cell;) row.push_back(cell == "." ? 0 : std::stoi(cell));
    rows.push_back(std::move(row));
  }
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  std::vector<int> out(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(x) * height + y] = rows[height - 1 - y][x];
  }
  return out;
}

}  // namespace tb::test
