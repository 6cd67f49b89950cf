// The frame clock. The global time scale is applied here and nowhere else: every update, timed
// sequence, delayed call and animation reads the scaled delta of the current frame.
//
// The scale has three sources. The screen sets its own (1, or 0 for a locked or minimised game);
// a card or panel over the game pauses it while shown; and the front end says when the player
// is not looking (the window hidden, minimised or out of focus, the browser tab hidden). While
// anything pauses or the player is away time stands still, and it goes on at the screen's scale
// afterwards, so a falling brick neither falls behind a card nor runs out while nobody looks.
#pragma once

#include <cstdint>

namespace tb {

class Clock {
 public:
  static constexpr float kFrameRate = 60.0f;
  static constexpr float kFrameDelta = 1.0f / kFrameRate;

  float timeScale() const { return stopped() ? 0 : timeScale_; }
  // The screen's own scale, which holds again once nothing pauses time.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Panels nest (a card over a shop, say), so each pause is resumed once.
  void pause() { ++pauses_; }
  void resume() {
    if (pauses_ > 0) --pauses_;
  }
  // The front end's "the player is not looking" and "back"; repeats change nothing.
  void setPlayerAway(bool away) { playerAway_ = away; }
  bool playerAway() const { return playerAway_; }
  bool stopped() const { return pauses_ > 0 || playerAway_; }

  // Scaled delta of the current frame; before the first frame, one nominal frame's worth.
  float deltaTime() const { return unscaledDelta_ * timeScale(); }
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
  int pauses_ = 0;
  bool playerAway_ = false;
  float unscaledDelta_ = kFrameDelta;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace tb
