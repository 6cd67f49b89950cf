// Lets a card be put away the ways players expect of any card: a tap outside it (on the veil
// around it) or Escape closes it, as its close control does, by switching its toggle off.
#pragma once

#include "engine/behaviour.h"
#include "engine/pointer_handlers.h"

namespace tb {

class Toggle;

// Sits on the card's veil.
class PanelDismiss final : public Behaviour, public PointerClickHandler {
 public:
  explicit PanelDismiss(Toggle& showToggle) : showToggle_(showToggle) {}

  // Pressed and let go on the veil itself: a press that began or ended on the card is the card's.
  void onPointerClick(PointerEventData& e) override;

 protected:
  void update(float dt) override;

 private:
  Toggle& showToggle_;
};

}  // namespace tb
