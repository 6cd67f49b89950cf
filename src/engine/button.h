// A clickable control: raises `onClick` when a pointer click lands on its node. While not
// interactable it still catches the pointer (so nothing below reacts) but does nothing.
#pragma once

#include "engine/behaviour.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"

namespace tb {

class Button final : public Behaviour, public PointerClickHandler {
 public:
  Signal<> onClick;
  bool interactable = true;

  void onPointerClick(PointerEventData&) override {
    if (interactable) onClick.emit();
  }
};

}  // namespace tb
