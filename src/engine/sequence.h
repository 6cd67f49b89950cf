// Timed sequences. A sequence is hosted by a node, takes its first step at once in the call that
// starts it (already with the current frame's delta), then one step per frame with the scaled
// delta. It ends silently — its completion never called — when the host is destroyed or
// deactivated, or when the host stops all of its sequences.
#pragma once

#include <functional>
#include <memory>

namespace tb {

class Sequence {
 public:
  virtual ~Sequence() = default;
  // Advances by `dt` scaled seconds; true when the sequence has ended.
  virtual bool step(float dt) = 0;
};

// Durations are compared with this slack so that, say, 15 frames of 1/60 s do reach 0.25 s
// despite float rounding.
inline constexpr double kTimeEpsilon = 1e-6;

// The shared stepping rule of every timed move: the first step starts with one frame's delta of
// progress; while the elapsed time is below the duration the value is interpolated; in the frame
// where it reaches the duration the value is set exactly to the target and the completion runs.
class Tween : public Sequence {
 public:
  Tween(float duration, std::function<void(float fraction)> apply, std::function<void()> onComplete = {},
        std::function<void()> begin = {})
      : duration_(duration),
        apply_(std::move(apply)),
        onComplete_(std::move(onComplete)),
        begin_(std::move(begin)) {}

  bool step(float dt) override {
    if (!started_) {
      started_ = true;
      if (begin_) begin_();
      elapsed_ = dt;
    } else {
      elapsed_ += dt;
    }
    if (elapsed_ + kTimeEpsilon < duration_) {
      const double f = duration_ > 0 ? elapsed_ / duration_ : 1.0;
      apply_(static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f));
      return false;
    }
    apply_(1.0f);
    if (onComplete_) onComplete_();
    return true;
  }

 private:
  float duration_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;
  std::function<void()> begin_;
  bool started_ = false;
  double elapsed_ = 0;
};

// Waits `delay` scaled seconds from its start, then calls the completion if it is set.
class Delay final : public Sequence {
 public:
  Delay(float delay, std::function<void()> onComplete) : delay_(delay), onComplete_(std::move(onComplete)) {}
  bool step(float dt) override {
    if (!started_) {
      started_ = true;  // the frame that starts the wait adds no time to it
    } else {
      elapsed_ += dt;
    }
    if (elapsed_ + kTimeEpsilon < delay_) return false;
    if (onComplete_) onComplete_();
    return true;
  }

 private:
  float delay_;
  std::function<void()> onComplete_;
  bool started_ = false;
  double elapsed_ = 0;
};

// Checks a condition at its start and then once per frame; runs `then` the first time it holds.
class WaitUntil final : public Sequence {
 public:
  WaitUntil(std::function<bool()> condition, std::function<void()> then)
      : condition_(std::move(condition)), then_(std::move(then)) {}
  bool step(float) override {
    if (!condition_()) return false;
    if (then_) then_();
    return true;
  }

 private:
  std::function<bool()> condition_;
  std::function<void()> then_;
};

}  // namespace tb
