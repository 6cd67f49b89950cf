#include "games/falling/brick_glide.h"

#include "engine/node.h"

namespace tb {

void BrickGlide::Move(Node& brick, Vec2 position, float duration) {
  auto* glide = brick.getBehaviour<BrickGlide>();
  if (!glide) glide = &brick.addBehaviour<BrickGlide>();
  // Where the picture is now includes what is left of an earlier glide.
  const Vec2 seen = brick.worldPosition() + brick.visualOffset;
  brick.rect().anchoredPosition = position;
  glide->restart(seen - brick.worldPosition(), duration);
}

void BrickGlide::restart(Vec2 offset, float duration) {
  from_ = offset;
  elapsed_ = 0;
  duration_ = duration;
  offset_ = duration > 0 ? offset : Vec2{};
  node().visualOffset = offset_;
}

void BrickGlide::update(float dt) {
  if (!wantsFrames()) return;
  elapsed_ += dt;
  const float t = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
  if (t >= 1) {
    offset_ = {};
  } else {
    const float rest = (1 - t) * (1 - t);  // ease-out: quick at first, gentle at the end
    offset_ = {from_.x * rest, from_.y * rest};
  }
  node().visualOffset = offset_;
}

}  // namespace tb
