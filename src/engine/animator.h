// Small visual state machines driven by named triggers. A state plays keyframed tracks (scale,
// alpha, offset) on its node for a duration, then holds its last values, loops, or moves on to
// its `next` state. A trigger takes the transition defined for it at once; a trigger with no
// transition from the current state stays set until one exists or it is reset. Game logic never
// waits on these lengths: the rules keep their own delays.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

struct AnimKey {
  float time = 0;
  float value = 0;
};

struct AnimTrack {
  enum class Target { Scale, ScaleX, ScaleY, Alpha, OffsetX, OffsetY };
  Target target = Target::Scale;
  std::vector<AnimKey> keys;  // sorted by time; eased smoothly between keys
  float sample(float t) const;
};

struct AnimState {
  std::string name;
  float duration = 0;
  bool loop = false;
  std::string next;  // entered when a non-looping state ends; empty: hold the last values
  std::vector<AnimTrack> tracks;
};

struct AnimTransition {
  std::string trigger;
  std::string from;  // empty: from any state
  std::string to;
};

struct AnimatorController {
  std::string defaultState;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  const AnimState* state(const std::string& name) const;
};

class Animator final : public Behaviour {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Runs on real time, not the scaled clock: the board's display states must still ease while
  // the game's time is frozen (a locked or minimised game).
  bool unscaledTime = false;

  void setTrigger(const std::string& trigger);
  void resetTrigger(const std::string& trigger);
  bool isTriggerSet(const std::string& trigger) const { return triggers_.contains(trigger); }
  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  // A non-looping state is still running (looping ones never count as pending work).
  bool isPlaying() const;

 protected:
  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void enter(const std::string& state);
  void consumeTriggers();
  void apply();

  std::shared_ptr<const AnimatorController> controller_;
  std::set<std::string> triggers_;
  std::string current_;
  float time_ = 0;
};

}  // namespace tb
