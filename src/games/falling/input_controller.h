// The four commands that steer the falling brick — one column left, one column right, drop, and
// straight to a column — as class-wide notifications: every input controller raises the same
// ones and the board listens to them, not to a controller. They live in the application
// context, so each run (and each test) has exactly one set and nothing outlives it.
#pragma once

#include "engine/behaviour.h"
#include "engine/signal.h"

namespace tb {

class Context;

class InputController : public Behaviour {
 public:
  struct Commands {
    explicit Commands(Context&) {}
    Signal<> Left;
    Signal<> Right;
    Signal<> Down;
    Signal<int> Move;
  };

  // The one set of commands of this context.
  static Commands& Of(Context& context);

 protected:
  void OnLeft() const;
  void OnRight() const;
  void OnDown() const;
  void OnMove(int value) const;
};

}  // namespace tb
