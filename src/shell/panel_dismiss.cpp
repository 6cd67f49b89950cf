#include "shell/panel_dismiss.h"

#include "engine/context.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/world.h"
#include "shell/toggle.h"

namespace tb {

void PanelDismiss::onPointerClick(PointerEventData& e) {
  // The fresh raycast finds what lies under the pointer now: a press on the veil let go over the
  // card hits the card and closes nothing.
  if (e.hitNode == &node() && world().events().raycast(e.position) == &node()) showToggle_.setIsOn(false);
}

void PanelDismiss::update(float) {
  if (context().input().keyDown(Key::Escape)) showToggle_.setIsOn(false);
}

}  // namespace tb
