// Play without a pointer: the arrow keys move a highlighted cell over the board and Space or
// Enter taps it, through the same pointer path as a touch (so whatever covers the board, the
// game-over card say, still catches it). The highlight appears with the first key press and
// hides at the next press of the pointer, until a key is used again.
#pragma once

#include "core/keyboard_outline.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class BaseGameController;
class Node;

class BoardCursor final : public Behaviour {
 public:
  explicit BoardCursor(BaseGameController& board) : board_(board) {}

  Vec2i cell() const { return cell_; }
  bool visible() const;

 protected:
  void start() override;
  void update(float dt) override;

 private:
  void place();

  BaseGameController& board_;
  Node* highlight_ = nullptr;
  Vec2i cell_{0, 0};
  KeyboardOutline outline_;
};

}  // namespace tb
