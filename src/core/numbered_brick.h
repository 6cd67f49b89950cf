// A board cell view that carries a number: shown as text or as a picture, coloured from the
// current theme by its colour index, able to move itself (to a point or along a path) and to
// play its four animations. It repaints whenever the theme changes, from its first frame until
// it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/brick.h"
#include "engine/math.h"

namespace tb {

class Animator;
class ThemePreset;

class NumberedBrick : public Brick {
 public:
  static constexpr float kAnimationCompletion = 0.25f;

  Node* label = nullptr;       // optional: a node with a Text graphic showing the number
  Node* labelImage = nullptr;  // optional: a node with an Image graphic showing it as a picture
  float moveDuration = 0.1f;

  int Number() const { return number_; }
  void SetNumber(int number);
  int ColorIndex() const { return colorIndex_; }
  void SetColorIndex(int colorIndex);
  bool IsDestroyed() const { return isDestroyed_; }

  void DoLocalMove(Vec2 position, std::function<void()> onComplete = {});
  // Walks through the points of `path`, one move each, consuming the list as it goes.
  void DoLocalPath(std::shared_ptr<std::vector<Vec2>> path, std::function<void()> onComplete = {});
  void DoLandingAnimation(std::function<void()> onComplete = {});
  void DoMergingAnimation(std::function<void()> onComplete = {});
  void DoBlinkingAnimation();
  void DoStopBlinking();

 protected:
  void start() override;
  void onDestroy() override;
  virtual void UpdateColors(const ThemePreset& theme);

 private:
  void fire(const char* trigger);

  int number_ = 0;
  int colorIndex_ = 0;
  bool isDestroyed_ = false;
};

}  // namespace tb
