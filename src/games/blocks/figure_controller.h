// One figure slot beside the block puzzle's board: the draggable panel that carries the slot's
// figure (laid out on a 4 × 4 grid of board-sized cells) and which slot it is. The panel shrinks
// to fit its slot at rest and grows to board size when the player picks it up.
#pragma once

#include "core/draggable_piece.h"
#include "engine/behaviour.h"

namespace tb {

class FigureController final : public Behaviour {
 public:
  FigureController(int slot, DraggablePiece& piece) : slot_(slot), piece_(piece) {}

  int Slot() const { return slot_; }
  DraggablePiece& Piece() const { return piece_; }
  bool HasFigure() const { return piece_.HasBricks(); }
  // The colour index of the figure (its first brick's number); 0 for an empty slot.
  int ColorIndex() const;

 private:
  int slot_;
  DraggablePiece& piece_;
};

}  // namespace tb
