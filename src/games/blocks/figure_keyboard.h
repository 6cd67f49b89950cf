// Block-puzzle play without a pointer: keys 1 to 5 pick a slot's figure, the arrow keys move its
// outline over the board (the lower-left cell of its bounding box stays on the board), Space or
// Enter drops it there as a release would, Escape puts it back. The picked figure stands out in
// its slot; picking up a figure with the pointer, or any press of it, puts the keyboard's figure back.
#pragma once

#include "core/keyboard_outline.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class GameController1010;

class FigureKeyboard final : public Behaviour {
 public:
  static constexpr float kPickedScale = 1.2f;  // of the rest scale

  explicit FigureKeyboard(GameController1010& board) : board_(board) {}

  int Picked() const { return picked_; }
  Vec2i Cell() const { return cell_; }

 protected:
  void start() override;
  void update(float dt) override;

 private:
  void Pick(int slot, bool fresh);
  void PutBack();
  void Show();

  GameController1010& board_;
  int picked_ = -1;
  Vec2i cell_{0, 0};
  KeyboardOutline keys_;
};

}  // namespace tb
