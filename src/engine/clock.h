// The frame clock. The global time scale is applied here and nowhere else: every update, timed
// sequence, delayed call and animation reads the scaled delta of the current frame.
#pragma once

#include <cstdint>

namespace tb {

class Clock {
 public:
  static constexpr float kFrameRate = 60.0f;
  static constexpr float kFrameDelta = 1.0f / kFrameRate;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Scaled delta of the current frame; before the first frame, one nominal frame's worth.
  float deltaTime() const { return unscaledDelta_ * timeScale_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  void beginFrame(float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    time_ += deltaTime();
    unscaledTime_ += unscaledDelta;
    ++frameCount_;
  }

 private:
  float timeScale_ = 1.0f;
  float unscaledDelta_ = kFrameDelta;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace tb
