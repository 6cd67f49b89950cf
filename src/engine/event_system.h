// Routes the pointer. At a press the topmost active raycast target under the pointer is the hit
// node; for each kind of event the first node from the hit node up its ancestors that handles
// it receives it: the press handler gets the press; the drag handler found then gets begin-drag
// (once the pointer has moved past the threshold), every drag and end-drag; the release goes to
// the pressed node wherever the pointer is; a click fires on release when the click handler found
// from the release point is the pressed node. Beginning a drag cancels the pending click only
// when another node handles the drag. A raycast target with no handlers blocks what lies below.
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "engine/pointer_handlers.h"

namespace tb {

class Node;
class World;

class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}

  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);

  // Topmost active raycast target whose hit area (its box unless its graphic names one) holds
  // the point, or none.
  Node* raycast(Vec2 canvasPoint) const;
  bool pressed() const { return pressed_; }
  // How many presses there have been: a part that shows only while the keyboard is in use (the
  // keyboard highlight) hides when it changes.
  std::uint64_t presses() const { return presses_; }

  // Movement (canvas units) before a press becomes a drag; the front end sets it from ~10 pixels.
  float dragThreshold = 10;

  // Forgets a press whose nodes are being destroyed.
  void forget(const Node& node);

 private:
  void pressMoveTo(Vec2 p);

  World& world_;
  bool pressed_ = false;
  std::uint64_t presses_ = 0;
  bool eligibleForClick_ = false;
  Node* press_ = nullptr;
  Node* drag_ = nullptr;
  PointerEventData data_;
};

}  // namespace tb
