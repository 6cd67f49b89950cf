/*
 * Builds tweens and delays and, in most functions, starts them at once on the node they concern. A
 * tween that changes a node reads its starting value in a callback of its own, into a shared cell
 * from which the step callback interpolates. Every step callback switches to the exact target once
 * f reaches 1, so no interpolation rounding stays in the final value.
 */
#include "core/move_helper.h"

#include <cmath>

#include "engine/node.h"

namespace tb {
namespace {
// Multiplying by it turns degrees into radians; NlerpRotation divides by it to come back.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void MoveHelper::LocalMove(Node& rect, Vec2 position, float duration,
                                                std::function<void()> onComplete) {
  // Shared by two separate lambdas: the last one fills it, the step one reads it. Reading the
  // position here instead would fix the start before the tween runs.
  auto start = std::make_shared<Vec2>();
  Node* target = &rect;
  rect.run(std::make_unique<Tween>(
      duration,
      [target, start, position](float f) {
        target->rect().anchoredPosition = f >= 1 ? position : lerp(*start, position, f);
      },
      std::move(onComplete), [target, start] { *start = target->rect().anchoredPosition; }));
}

void MoveHelper::DoLocalMove(Node& rect, Vec2 position,
                                                  std::function<void()> onComplete) {
  LocalMove(rect, position, kMoveDuration, std::move(onComplete));
}

std::unique_ptr<Sequence> MoveHelper::DoLerp(Vec2 start, Vec2 target, std::function<void(Vec2)> onUpdate,
                                             std::function<void()> onComplete) {
  // Everything is captured by value, so the caller's variables may go out of scope while the
  // sequence still runs.
  return std::make_unique<Tween>(
      kMoveDuration, [=](float f) { onUpdate(f >= 1 ? target : lerp(start, target, f)); },
      std::move(onComplete));
}

void MoveHelper::DoLocalScale(Node& transform, Vec3 scale,
                                                   std::function<void()> onComplete) {
  transform.run(LocalScaleTween(transform, scale, std::move(onComplete)));
}

std::unique_ptr<Sequence> MoveHelper::LocalScaleTween(Node& transform, Vec3 scale,
                                                      std::function<void()> onComplete) {
  auto start = std::make_shared<Vec3>();
  Node* target = &transform;
  return std::make_unique<Tween>(
      kMoveDuration,
      [target, start, scale](float f) {
        target->rect().localScale = f >= 1 ? scale : lerp(*start, scale, f);
      },
      std::move(onComplete), [target, start] { *start = target->rect().localScale; });
}

float MoveHelper::NlerpRotation(float fromDegrees, float toDegrees, float t) {
  // A rotation about z by a is the quaternion (w, z) = (cos a/2, sin a/2).
  float w0 = std::cos(fromDegrees * kDegToRad / 2), z0 = std::sin(fromDegrees * kDegToRad / 2);
  float w1 = std::cos(toDegrees * kDegToRad / 2), z1 = std::sin(toDegrees * kDegToRad / 2);
  // A quaternion and its negative are the same rotation, and a negative dot product means the long
  // way round. From 0 to 270 degrees the second is (-0.71, 0.71); flipped to (0.71, -0.71) it
  // stands for -90, so halfway gives -45.
  if (w0 * w1 + z0 * z1 < 0) {
    w1 = -w1;
    z1 = -z1;
  }
  const float w = lerp(w0, w1, t), z = lerp(z0, z1, t);
  // The blended pair needs no scaling to unit length, as atan2 depends only on the ratio. From 350
  // to 10 at one half it gives 360 or -360, and the whole turns added below make either one 360.
  const float angle = 2 * std::atan2(z, w) / kDegToRad;
  // Keep the result in the neighbourhood of the start so a sweep reads continuously.
  return angle + 360.0f * std::round((fromDegrees - angle) / 360.0f);
}

void MoveHelper::DoRotation(Node& transform, float targetRotation,
                                                 std::function<void()> onComplete) {
  auto start = std::make_shared<float>();
  Node* target = &transform;
  transform.run(std::make_unique<Tween>(
      kRotationDuration,
      [target, start, targetRotation](float f) {
        // The last step stores the target as given, so the number may jump by a full turn, from
        // about 370 to 10, with the same orientation.
        target->rect().rotation = f >= 1 ? targetRotation : NlerpRotation(*start, targetRotation, f);
      },
      std::move(onComplete), [target, start] { *start = target->rect().rotation; }));
}

std::unique_ptr<Sequence> MoveHelper::DoDelayedCall(float delay, std::function<void()> onComplete) {
  return std::make_unique<Delay>(delay, std::move(onComplete));
}

void MoveHelper::DelayedCall(Node& host, float delay, std::function<void()> onComplete) {
  host.run(DoDelayedCall(delay, std::move(onComplete)));
}

}  // namespace tb
