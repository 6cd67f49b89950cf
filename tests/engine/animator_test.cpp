// The animator: named triggers moving a small state machine whose states play visual tracks on
// their node, on the scaled frame clock.
#include "engine/animator.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Target = AnimTrack::Target;

// A brick-like machine: resting, blinking (looping), landing (moves back to rest), merging (holds).
std::shared_ptr<const AnimatorController> brickController() {
  // Each call builds a separate machine. Its states give name, length in seconds, whether it
  // loops, the state that follows and the tracks, whose keys are pairs of time and value. An empty
  // follower means the state stays where it is.
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Idle";
  c->states = {
      {"Idle", 1, true, "", {{Target::Scale, {{0, 1}}}}},
      {"Blink", 0.5f, true, "", {{Target::Alpha, {{0, 1}, {0.25f, 0.4f}, {0.5f, 1}}}}},
      {"Land",
       0.25f,
       false,
       "Idle",
       {{Target::ScaleY, {{0, 1}, {0.125f, 0.8f}, {0.25f, 1}}},
        {Target::OffsetY, {{0, 0}, {0.125f, -10}, {0.25f, 0}}}}},
      {"Merge",
       0.25f,
       false,
       "",
       {{Target::Scale, {{0, 1}, {0.25f, 0}}}, {Target::Alpha, {{0, 1}, {0.25f, 0.5f}}}}},
  };
  // Each entry reads trigger, state it leaves, state it enters; an empty middle field matches any
  // state. "Default" therefore works only from Blink and "Merge" only from Idle, which the tests
  // on pending triggers depend on.
  c->transitions = {
      {"Blink", "", "Blink"},
      {"Default", "Blink", "Idle"},
      {"Land", "", "Land"},
      {"Merge", "Idle", "Merge"},
  };
  return c;
}

// The constructor body runs one frame after the members are built, so each test begins with a
// started animator resting in Idle.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    brick.setGraphic<Image>();
    world.frame();  // the animator starts
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame();
  }

  // Declaration order matters: the world is built on the context, and the node and its animator
  // live inside the world. The two references become invalid once a test clears the world.
  Context ctx{test::testOptions()};
  World world{ctx};
  Node& brick = world.root().createChild("brick");
  Animator& animator = brick.addBehaviour<Animator>(brickController());
};

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAtOnceAndIsUsedUp) {
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.setTrigger("Blink");
  EXPECT_EQ(animator.currentState(), "Blink");
  EXPECT_FALSE(animator.isTriggerSet("Blink"));
  animator.setTrigger("Land");  // from any state
  EXPECT_EQ(animator.currentState(), "Land");
  // No frame has run since the trigger, so the new state must begin at exactly 0 and not inherit
  // time from Blink.
  EXPECT_EQ(animator.stateTime(), 0);
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionFromTheCurrentStateStaysSetUntilReset) {
  animator.setTrigger("Default");  // only leaves Blink
  frames(10);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.isTriggerSet("Default"));
  // Without this reset the waiting "Default" would end Blink as soon as it was entered, and the
  // check ten frames later would find Idle.
  animator.resetTrigger("Default");
  EXPECT_FALSE(animator.isTriggerSet("Default"));
  animator.setTrigger("Blink");
  frames(10);
  EXPECT_EQ(animator.currentState(), "Blink");
  animator.setTrigger("Default");
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, APendingTriggerIsTakenOnceItsStateIsReached) {
  // Reached when a non-looping state moves on by itself…
  animator.setTrigger("Land");
  animator.setTrigger("Merge");  // only from Idle
  EXPECT_EQ(animator.currentState(), "Land");
  // Land ends on the fifteenth frame and leads to Idle, where the waiting "Merge" applies. Both
  // changes happen in that one frame, so Idle is not seen from outside.
  frames(15);
  EXPECT_EQ(animator.currentState(), "Merge");
  EXPECT_FALSE(animator.isTriggerSet("Merge"));

  // …and when another trigger leads there.
  auto& other = world.root().createChild("other").addBehaviour<Animator>(brickController());
  world.frame();
  other.setTrigger("Default");
  // "Default" is set first and finds no transition from Idle. Entering Blink makes it usable, so
  // by the end of the next frame the machine is back in Idle and the trigger is spent.
  other.setTrigger("Blink");
  world.frame();
  EXPECT_EQ(other.currentState(), "Idle");
  EXPECT_FALSE(other.isTriggerSet("Default"));
}

TEST_F(AnimatorTest, ANonLoopingStatePlaysKeepsTheWorldBusyAndMovesOnToItsNext) {
  // Idle loops, and looping states are not counted, so a resting brick does not keep the world
  // busy.
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_FALSE(world.busy());
  animator.setTrigger("Land");
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_TRUE(world.busy());
  frames(14);
  EXPECT_EQ(animator.currentState(), "Land");
  world.frame();  // 0.25 s
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_FALSE(world.busy());
}

TEST_F(AnimatorTest, ALoopingStateNeverCountsAsPlaying) {
  animator.setTrigger("Blink");
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_FALSE(world.busy());
  // One 0.6 s frame overshoots the 0.5 s loop; the remainder of 0.1 s is carried into the next
  // round instead of being dropped.
  world.frame(0.6f);
  EXPECT_EQ(animator.currentState(), "Blink");
  EXPECT_NEAR(animator.stateTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, TracksDriveScaleAlphaAndOffset) {
  animator.setTrigger("Land");
  EXPECT_FLOAT_EQ(brick.rect().localScale.y, 1);
  world.frame(0.125f);
  EXPECT_FLOAT_EQ(brick.rect().localScale.y, 0.8f);
  EXPECT_FLOAT_EQ(brick.rect().localScale.x, 1);
  EXPECT_FLOAT_EQ(brick.visualOffset.y, -10);
  // The state time is now 0.1875 s, midway between the keys at 0.125 and 0.25, so the offset is
  // midway between -10 and 0. An easing curve that was not symmetric would fail here.
  world.frame(0.0625f);  // halfway between keys, eased
  EXPECT_FLOAT_EQ(brick.visualOffset.y, -5);

  animator.setTrigger("Blink");
  world.frame(0.25f);
  EXPECT_FLOAT_EQ(brick.alpha, 0.4f);

  world.clear();
  Node& merging = world.root().createChild("merging");
  auto& m = merging.addBehaviour<Animator>(brickController());
  // A frame of zero length starts the new animator without using up any animation time, so the
  // following steps land exactly on the key times.
  world.frame(0);
  m.setTrigger("Merge");
  // Halfway through the 0.25 s tracks, scale has gone from 1 to 0.5 and alpha from 1 to 0.75.
  world.frame(0.125f);
  EXPECT_FLOAT_EQ(merging.rect().localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(merging.alpha, 0.75f);
  world.frame(0.125f);
  world.frame(1);  // a state without a next holds its last values
  EXPECT_EQ(m.currentState(), "Merge");
  EXPECT_FLOAT_EQ(merging.rect().localScale.y, 0);
  EXPECT_FLOAT_EQ(merging.alpha, 0.5f);
  EXPECT_FALSE(m.isPlaying());
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheAnimation) {
  animator.setTrigger("Land");
  // One frame puts the state time above zero, so the comparison after the freeze tells a held time
  // from one that was reset.
  world.frame();
  const float t = animator.stateTime();
  ctx.clock().setTimeScale(0);
  frames(100);
  EXPECT_EQ(animator.currentState(), "Land");
  EXPECT_EQ(animator.stateTime(), t);
  EXPECT_TRUE(world.busy());
  ctx.clock().setTimeScale(1);
  // With the frame played before the freeze this makes fifteen, Land's full length, so the frozen
  // frames added nothing.
  frames(14);
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, AFinishedStateLeavesItsNodeToOtherMotion) {
  animator.setTrigger("Merge");
  frames(20);  // past the end: the last values are set once
  EXPECT_FLOAT_EQ(brick.rect().localScale.x, 0);
  // Written after the end of Merge. If the finished state kept applying its last values, the next
  // frame would put the scale back to 0.
  brick.rect().localScale = {2, 2, 1};  // a tween (say) drives the node from now on
  frames(5);
  EXPECT_FLOAT_EQ(brick.rect().localScale.x, 2);
  EXPECT_FALSE(animator.isPlaying());
}

}  // namespace
}  // namespace tb
