/*
 * Stores the new value before emitting, so listeners read the current state.
 */
#include "shell/toggle.h"

namespace tb {

void Toggle::setIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged.emit(value);
}

}  // namespace tb
