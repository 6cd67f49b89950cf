// The piece on offer: one or two rings in a cell view of their own, waiting at home beside the
// board. Pressing it lifts it to full size above the finger (by verticalOffset, so the finger
// does not hide it), dragging carries it, and releasing it tells the game, which either uses it
// (and clears it) or refuses it, in which case it slides home.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"
#include "games/rings/rings_controller.h"

namespace tb {

class Node;
struct RingCellTemplate;

class NextRingController final : public Behaviour,
                                 public PointerDownHandler,
                                 public PointerUpHandler,
                                 public DragHandler {
 public:
  Signal<NextRingController&> PointerUp;
  Signal<NextRingController&> PointerDown;
  float verticalOffset = 0;
  RingsController* ringsController = nullptr;
  Node* rectTransform = nullptr;
  Vec2 cachedPosition{0, 0};
  // The piece's scale at home; it is shown at full cell size while held.
  float homeScale = 1;

  void Init(const RingCellTemplate& cell);
  void SetState(int index, int value);
  void Clear();
  Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;

  const RingSlots& Slots() const { return ringsController->ringStates; }
  bool Held() const { return held_; }

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

 protected:
  void start() override;

 private:
  bool held_ = false;
};

}  // namespace tb
