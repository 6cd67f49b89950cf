// The settings only the falling-brick board has, read from its preset's board object: the
// normal and the fast falling rate (rows a second), whether the column strips are made, and the
// swipe distances (canvas units). Missing members keep these defaults.
#pragma once

#include "engine/json_record.h"

namespace tb {

struct FallingSettings {
  float speed = 1.2f;
  float fallSpeed = 24;
  bool spawnColumns = true;
  float swipeThreshold = 20;
  float moveThreshold = 80;

  template <class V>
  void visit(V& v) {
    v("speed", speed);
    v("fallSpeed", fallSpeed);
    v("spawnColumns", spawnColumns);
    v("swipeThreshold", swipeThreshold);
    v("moveThreshold", moveThreshold);
  }
};

}  // namespace tb
