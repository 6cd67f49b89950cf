// One complete line of a move: its cells in the order they were collected, and the colours
// that every one of them holds.
#pragma once

#include <vector>

namespace tb {

class RingsController;

struct RingsLine {
  std::vector<RingsController*> rings;
  std::vector<int> colors;
};

}  // namespace tb
