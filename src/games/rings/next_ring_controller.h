// The piece on offer: one or two rings in a cell view of their own, waiting at home beside the
// board. It is carried by the core's draggable piece: pressing lifts it to full size above the
// finger (by verticalOffset, so the finger does not hide it), dragging carries it, and releasing
// it tells the game (PointerUp), which either uses it and clears it, or refuses it, in which case
// it glides home.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "games/rings/rings_controller.h"

namespace tb {

class BaseGameController;
class DraggablePiece;
class Node;
struct RingCellTemplate;

class NextRingController final : public Behaviour {
 public:
  Signal<NextRingController&> PointerUp;
  Signal<NextRingController&> PointerDown;
  float verticalOffset = 0;  // set before Init
  RingsController* ringsController = nullptr;
  Node* rectTransform = nullptr;
  Vec2 cachedPosition{0, 0};

  // Builds the piece's cell view from the board's cell template, and the drag that carries it
  // over `board` (none once that has gone).
  void Init(const RingCellTemplate& cell, std::function<const BaseGameController*()> board);
  void SetState(int index, int value) const;
  // The game used the piece: it goes at the end of the frame, cell view and all.
  void Clear();
  Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;

  const RingSlots& Slots() const { return ringsController->ringStates; }
  bool Held() const;
  DraggablePiece* Drag() const { return drag_; }

 protected:
  void start() override;

 private:
  DraggablePiece* drag_ = nullptr;
  bool used_ = false;
};

}  // namespace tb
