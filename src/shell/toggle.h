// An on/off control: a click flips it and raises onValueChanged with the new value. Setting the
// value from code raises the event only when the value really changes, so switching an open
// panel's toggle off closes it once and switching a closed one off does nothing.
#pragma once

#include "engine/behaviour.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"

namespace tb {

class Toggle final : public Behaviour, public PointerClickHandler {
 public:
  explicit Toggle(bool isOn = false) : isOn_(isOn) {}

  bool isOn() const { return isOn_; }
  void setIsOn(bool value);
  // A display-only toggle (a page indicator) ignores clicks.
  bool interactable = true;

  Signal<bool> onValueChanged;

  void onPointerClick(PointerEventData&) override {
    if (interactable) setIsOn(!isOn_);
  }

 private:
  bool isOn_;
};

}  // namespace tb
