// Runs whole frames until a condition holds, so a test can say how long something took.
#pragma once

#include <functional>

#include "engine/world.h"

namespace tb::test {

// Frames run until `done` holds, at most `limit`; returns how many it took.
inline int FramesUntil(World& world, const std::function<bool()>& done, int limit = 1000) {
  int n = 0;
  while (!done() && n < limit) {
    world.frame();
    ++n;
  }
  return n;
}

}  // namespace tb::test
