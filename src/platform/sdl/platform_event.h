// What the window reports to the app, already in the game's terms: pointer positions in canvas
// units (y up), keys as the engine's keys. Mouse and touch both act as the one pointer.
#pragma once

#include "engine/input.h"
#include "engine/math.h"

namespace tb {

struct PlatformEvent {
  enum class Kind {
    Quit,           // the window was closed (or the system asked the game to stop)
    PointerDown,    // left button or first finger pressed
    PointerMove,    // the pointer moved (pressed or not: see `pressed`)
    PointerUp,      // released
    KeyDown,        // one of the engine's keys
    WindowChanged,  // resized or exposed: draw again
    // The player can no longer see the game (the window hidden, minimised or out of focus, the
    // page's tab hidden), or can again; both draw again.
    PlayerAway,
    PlayerBack,
  };
  Kind kind = Kind::Quit;
  Vec2 canvas;           // pointer events: canvas units, y up
  bool pressed = false;  // PointerMove: whether the pointer is held down
  Key key = Key::Space;  // KeyDown
  bool repeat = false;   // KeyDown: an automatic repeat of a held key
  unsigned modifiers = kNoModifier;  // KeyDown: the KeyModifier bits held with it
};

}  // namespace tb
