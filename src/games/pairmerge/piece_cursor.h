// Play without a pointer: the arrow keys move an outline of the piece, as it is turned, over the
// board; R turns the piece as a tap would, and Space or Enter drops it on the outlined cells. The
// outline shows with the first key press (which moves nothing, except that R turns at once),
// dimmed where the piece cannot go; a press of the pointer hides it until the next key.
#pragma once

#include "core/keyboard_outline.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "games/pairmerge/cell_marks.h"

namespace tb {

class GameController_Merged;

class PieceCursor final : public Behaviour {
 public:
  explicit PieceCursor(GameController_Merged& board);

  bool visible() const { return visible_; }
  // The cell the piece's first brick is outlined on.
  Vec2i cell() const { return cell_; }

 protected:
  void start() override;
  void update(float dt) override;

 private:
  // Keeps every outlined cell on the board, then shows the outline (if the piece has bricks).
  void refresh();

  GameController_Merged& board_;
  CellMarks outline_;
  KeyboardOutline keys_;
  Vec2i cell_{0, 0};
  bool visible_ = false;
};

}  // namespace tb
