/*
 * Turns each window event into at most one call on the event system, the input or the clock; only
 * Quit tells the loop to stop.
 */
#include "app/event_delivery.h"

#include "app/application.h"

namespace tb {

bool DeliverEvent(Application& app, const PlatformEvent& e) {
  EventSystem& events = app.world().events();
  switch (e.kind) {
    case PlatformEvent::Kind::Quit:
      return false;
    case PlatformEvent::Kind::PointerDown:
      events.pointerDown(e.canvas);
      break;
    case PlatformEvent::Kind::PointerMove:
      // Moves with nothing pressed are dropped, so hovering does not reach the event system from
      // here.
      if (e.pressed) events.pointerMove(e.canvas);
      break;
    case PlatformEvent::Kind::PointerUp:
      events.pointerUp(e.canvas);
      break;
    case PlatformEvent::Kind::KeyDown:
      // A held key's repeats are ignored: one press counts once.
      if (!e.repeat) app.context().input().pressKey(e.key, e.modifiers);
      break;
    case PlatformEvent::Kind::WindowChanged:
      break;
    case PlatformEvent::Kind::PlayerAway:
      app.context().clock().setPlayerAway(true);
      break;
    case PlatformEvent::Kind::PlayerBack:
      app.context().clock().setPlayerAway(false);
      break;
  }
  return true;
}

}  // namespace tb
