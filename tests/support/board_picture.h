// A board as text, top row first: a brick's number, or "." for an empty cell — so a test can
// compare a whole board with a picture of it.
#pragma once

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

}  // namespace tb::test
