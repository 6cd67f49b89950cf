// Marks on board cells: the cells a dragged piece would take, or the keyboard's outline of the
// piece. A few rounded shapes under the board rectangle in the theme's text colour, reused from
// move to move.
#pragma once

#include <vector>

#include "engine/graphic.h"
#include "engine/math.h"

namespace tb {

class BaseGameController;
class Node;

class CellMarks {
 public:
  CellMarks(BaseGameController& board, Shape shape, float alpha, const char* name);

  // Marks exactly these cells (drawn above the bricks when `onTop`), dimmed when `dim`.
  void Show(const std::vector<Vec2i>& cells, bool onTop, bool dim = false);
  void Hide();
  // The cells marked now.
  const std::vector<Vec2i>& Cells() const { return shown_; }

 private:
  BaseGameController& board_;
  Shape shape_;
  float alpha_;
  const char* name_;
  std::vector<Node*> marks_;
  std::vector<Vec2i> shown_;
};

}  // namespace tb
