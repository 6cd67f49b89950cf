/*
 * Feeds pointer and key input into a world and steps it by fixed frames, so each input call
 * returns with its frame already run. The last pointer position is kept between calls, because a
 * release needs a place to happen.
 */
#include "core/world_actions.h"

#include "engine/clock.h"
#include "engine/context.h"
#include "engine/world.h"

namespace tb {

// A touch takes effect on the next frame, as it would in the window.
void WorldActions::Down(Vec2 p) {
  pointer_ = p;
  world_.events().pointerDown(p);
  frame();
}
void WorldActions::Drag(Vec2 p) {
  pointer_ = p;
  world_.events().pointerMove(p);
  frame();
}
void WorldActions::Up(Vec2 p) {
  pointer_ = p;
  world_.events().pointerUp(p);
  frame();
}
// Press and release both go in before a single frame, so a tap takes one frame where Down followed
// by Up takes two.
void WorldActions::Tap(Vec2 p) {
  pointer_ = p;
  world_.events().pointerDown(p);
  world_.events().pointerUp(p);
  frame();
}

void WorldActions::PressKey(Key key, unsigned modifiers) {
  world_.context().input().pressKey(key, modifiers);
  frame();
}

void WorldActions::ReleaseHeld() {
  if (world_.events().pressed()) Up(pointer_);
}

void WorldActions::Frames(long count) {
  for (long i = 0; i < count; ++i) frame();
}

void WorldActions::frame() { world_.frame(Clock::kFrameDelta); }

}  // namespace tb
