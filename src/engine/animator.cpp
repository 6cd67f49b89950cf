/*
 * Plays keyframed tracks onto a node while moving between named states. Each update first takes a
 * waiting trigger, then advances the state's time, and at the end of the state wraps, moves on or
 * holds. Sampled values are written to the node last. Setting a trigger can also change the state
 * at once, between updates. The controller is only read here; the current state, its time and the
 * waiting triggers belong to each animator.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"

namespace tb {

float AnimTrack::sample(float t) const {
  if (keys.empty()) return 0;
  // Times before the first key take its value, just as times after the last key take that one's,
  // so a track need not span its whole state.
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const AnimKey& a = keys[i - 1];
      const AnimKey& b = keys[i];
      const float span = b.time - a.time;
      float f = span > 0 ? (t - a.time) / span : 1;
      // With keys 0 at time 0 and 10 at time 1, t = 0.25 gives f = 0.0625 * 2.5 = 0.15625, so
      // about 1.56 rather than 2.5.
      f = f * f * (3 - 2 * f);  // smoothstep: motion starts and stops softly
      return lerp(a.value, b.value, f);
    }
  }
  return keys.back().value;
}

const AnimState* AnimatorController::state(const std::string& name) const {
  for (const auto& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

void Animator::awake() {
  world().trackAnimator(*this);
  enter(controller_ ? controller_->defaultState : std::string{});
}

void Animator::onDestroy() { world().untrackAnimator(*this); }

void Animator::setTrigger(const std::string& trigger) {
  triggers_.insert(trigger);
  consumeTriggers();
}

void Animator::resetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

// Takes at most one transition per call, the first in the controller's order that fits, and clears
// only that trigger; the others stay set for a later call.
void Animator::consumeTriggers() {
  if (!controller_) return;
  for (const auto& t : controller_->transitions) {
    if (!triggers_.contains(t.trigger)) continue;
    if (!t.from.empty() && t.from != current_) continue;
    triggers_.erase(t.trigger);
    enter(t.to);
    return;
  }
}

bool Animator::isPlaying() const {
  const AnimState* s = controller_ ? controller_->state(current_) : nullptr;
  return s && !s->loop && time_ < s->duration;
}

// Writes the values for time 0 straight away, so the node does not keep the old state's look until
// the next update. A name the controller lacks leaves the node untouched.
void Animator::enter(const std::string& state) {
  current_ = state;
  time_ = 0;
  apply();
}

void Animator::update(float scaledDt) {
  const float dt = unscaledTime ? context().clock().unscaledDeltaTime() : scaledDt;
  // A trigger left pending is taken as soon as its state has been reached, however it was.
  consumeTriggers();
  const AnimState* s = controller_ ? controller_->state(current_) : nullptr;
  if (!s) return;
  time_ += dt;
  if (time_ >= s->duration) {
    if (s->loop && s->duration > 0) {
      // Keeps the overshoot so the loop does not drift: with duration 0.5, a time of 0.6 goes on
      // from 0.1.
      time_ = std::fmod(time_, s->duration);
    } else if (!s->next.empty()) {
      enter(s->next);
      // The state just entered may be the one a waiting trigger needs, so it is taken in this same
      // frame.
      consumeTriggers();
      return;
    } else {
      // A finished state has set its last values once; holding them is leaving them alone,
      // so other motion (a scale tween, say) may drive the same node afterwards.
      const bool alreadyHeld = time_ - dt >= s->duration;
      time_ = s->duration;
      if (alreadyHeld) return;
    }
  }
  apply();
}

// Tracks are applied in list order, so a later one wins over an earlier one with the same target;
// properties without a track keep their values.
void Animator::apply() {
  const AnimState* s = controller_ ? controller_->state(current_) : nullptr;
  if (!s) return;
  Node& n = node();
  for (const auto& track : s->tracks) {
    const float v = track.sample(time_);
    switch (track.target) {
      case AnimTrack::Target::Scale:
        n.rect().localScale = {v, v, 1};
        break;
      case AnimTrack::Target::ScaleX:
        n.rect().localScale.x = v;
        break;
      case AnimTrack::Target::ScaleY:
        n.rect().localScale.y = v;
        break;
      case AnimTrack::Target::Alpha:
        n.alpha = v;
        break;
      case AnimTrack::Target::OffsetX:
        n.visualOffset.x = v;
        break;
      case AnimTrack::Target::OffsetY:
        n.visualOffset.y = v;
        break;
    }
  }
}

}  // namespace tb
