// Lets a frame reach the screen only when its picture differs from the one shown last. The scene
// may run every frame (a falling brick steps a few times a second, a notice waits for its time)
// while what it draws stays the same; drawing and presenting that again costs the machine far more
// than the frame itself.
#pragma once

#include "engine/draw_list.h"

namespace tb {

class RedrawGate {
 public:
  // True when `frame` differs from the last frame let through, or when `force` (the window was
  // exposed or resized, so the old picture is gone); the frame is then kept as the one shown.
  bool pass(DrawList frame, bool force = false);
  // The last frame let through.
  const DrawList& shown() const { return shown_; }

 private:
  DrawList shown_;
  bool any_ = false;
};

}  // namespace tb
