// The small library of timed sequences the pieces and games use: moving a rectangle, calling a
// function with an interpolated value, scaling, rotating and delaying. A move, scale or rotation
// runs on the very node it changes, so it can never outlive its target: it ends silently with
// it. DoLerp changes no node and returns its sequence for the caller to host. The fixed durations
// are part of the feel of every game, not settings.
#pragma once

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/sequence.h"

namespace tb {

class Node;

class MoveHelper {
 public:
  static constexpr float kMoveDuration = 0.1f;
  static constexpr float kRotationDuration = 0.15f;

  // The shared stepping rule on a rectangle's anchored position, over `duration` seconds.
  static void LocalMove(Node& rect, Vec2 position, float duration, std::function<void()> onComplete = {});
  static void DoLocalMove(Node& rect, Vec2 position, std::function<void()> onComplete = {});
  static std::unique_ptr<Sequence> DoLerp(Vec2 start, Vec2 target, std::function<void(Vec2)> onUpdate,
                                          std::function<void()> onComplete = {});
  static void DoLocalScale(Node& transform, Vec3 scale, std::function<void()> onComplete = {});
  // DoLocalScale's sequence, for a caller that hosts it itself; it must run on `transform`.
  static std::unique_ptr<Sequence> LocalScaleTween(Node& transform, Vec3 scale,
                                                   std::function<void()> onComplete = {});
  static void DoRotation(Node& transform, float targetRotation, std::function<void()> onComplete);
  static std::unique_ptr<Sequence> DoDelayedCall(float delay, std::function<void()> onComplete);
  static void DelayedCall(Node& host, float delay, std::function<void()> onComplete);

  // Normalised interpolation of two rotations about the view axis (degrees), as unit
  // quaternions: the shorter way round, at fraction t.
  static float NlerpRotation(float fromDegrees, float toDegrees, float t);
};

}  // namespace tb
