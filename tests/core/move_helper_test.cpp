// MoveHelper's timed sequences on real nodes and the engine clock: what each one changes, that it
// takes its first step in the starting call, ends exactly on its target in the frame its
// duration is reached and then completes once, stands still while time is frozen, and that a
// rotation takes the short way round.
#include "core/move_helper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "support/frames.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Distance between two angles in degrees, the short way round.
float AngleDistance(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// Gives each test its own engine context, world and host node, so no sequence or clock setting
// carries over from one test to the next. Tests start an operation on the host, or on a child of
// it, then call world.frame() to move time on and compare frame counts and node values. The
// expected figures rest on frames of 1/60 s: 0.1 s is six steps, the first taken in the starting
// call and five by later frames.
class MoveHelperTest : public ::testing::Test {
 protected:
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    return test::FramesUntil(world, done, limit);
  }

  // The order of these three members matters: the world is built from the context and the host
  // from the world's root, and C++ initialises members in declaration order and destroys them in
  // reverse.
  Context ctx{test::testOptions()};
  World world{ctx};
  Node& host = world.root().createChild("host");
};

// One timed operation: how to start it on the host, how far along its value is (0 at the start,
// 1 on the target, read from the node or from what onUpdate was given), and whether it sits
// exactly on the target.
struct Timed {
  const char* what;
  bool tween;  // false for a plain delay, which has no value and whose first frame adds no time
  int frames;  // after the starting call, until the completion
  std::function<void(Node& host, std::function<void()> onComplete)> start;
  std::function<float(Node& host)> progress;
  std::function<bool(Node& host)> onTarget;
};

TEST_F(MoveHelperTest, EveryTimedMoveFollowsTheSteppingRuleAndStandsStillWhileFrozen) {
  // Shared by the three DoLerp lambdas below, which capture the pointer by value, so what onUpdate
  // records is what progress and onTarget read. Clearing it at each start keeps the target of the
  // previous run from passing as a result of the next.
  auto lerped = std::make_shared<std::vector<Vec2>>();
  const Timed cases[] = {
      {"DoLocalMove, 0.1 s", true, 5,
       [](Node& n, std::function<void()> done) {
         n.rect().anchoredPosition = {0, 0};
         MoveHelper::DoLocalMove(n, {60, -30}, std::move(done));
       },
       [](Node& n) { return n.rect().anchoredPosition.x / 60; },
       [](Node& n) {
         // Compared with == rather than a tolerance, because the last step has to leave the target
         // itself and not a value rounded close to it.
         return n.rect().anchoredPosition == Vec2{60, -30};
       }},
      {"DoLerp, 0.1 s", true, 5,
       [lerped](Node& n, std::function<void()> done) {
         lerped->clear();
         // DoLerp touches no node and only returns the sequence, so the caller has to run it on
         // one; the other helpers take the node and start by themselves.
         n.run(MoveHelper::DoLerp(
             {0, 0}, {6, 12}, [lerped](Vec2 v) { lerped->push_back(v); }, std::move(done)));
       },
       [lerped](Node&) { return lerped->empty() ? -1 : lerped->back().y / 12; },
       [lerped](Node&) {
         return !lerped->empty() && lerped->back() == Vec2{6, 12};
       }},
      {"DoLocalScale, 0.1 s", true, 5,
       [](Node& n, std::function<void()> done) {
         n.rect().localScale = {1, 1, 1};
         MoveHelper::DoLocalScale(n, {2, 0.5f, 4}, std::move(done));
       },
       [](Node& n) { return (n.rect().localScale.z - 1) / 3; },
       [](Node& n) {
         return n.rect().localScale == Vec3{2, 0.5f, 4};
       }},
      {"DoRotation, 0.15 s", true, 8,
       [](Node& n, std::function<void()> done) {
         n.rect().rotation = 0;
         MoveHelper::DoRotation(n, 60, std::move(done));
       },
       [](Node& n) { return n.rect().rotation / 60; }, [](Node& n) { return n.rect().rotation == 60; }},
      {"DelayedCall, 0.25 s", false, 15,
       [](Node& n, std::function<void()> done) { MoveHelper::DelayedCall(n, 0.25f, std::move(done)); },
       [](Node&) { return 0.0f; }, [](Node&) { return true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const float scale : {1.0f, 0.0f}) {
      SCOPED_TRACE(scale == 0 ? "started frozen, then thawed" : "time scale 1");
      // Set before the start, because a tween takes its first step inside the starting call and
      // already uses the clock there.
      ctx.clock().setTimeScale(scale);
      int completions = 0;
      bool onTargetAtCompletion = false;
      c.start(host, [&] {
        ++completions;
        // Sampled inside the completion, since a look after the frame could not tell whether the
        // target was set before or after the callback ran.
        onTargetAtCompletion = c.onTarget(host);
      });
      if (c.tween) {
        // With scale 1, a 0.1 s tween shows 1/(5+1) and the 0.15 s rotation 1/(8+1). With scale 0
        // the expected value is 0, which for DoLerp also proves that onUpdate was called, as an
        // empty list gives -1.
        EXPECT_NEAR(c.progress(host), scale / (c.frames + 1), 0.01f) << "one frame's progress at once";
      }
      // After the thaw a 0.1 s tween needs 6 frames instead of 5, while the 0.25 s delay still
      // needs 15: the 100 frozen frames count for nothing in either.
      int frames = c.frames;
      if (scale == 0) {
        for (int i = 0; i < 100; ++i) world.frame();
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(c.progress(host), 0) << "nothing moved";
        ctx.clock().setTimeScale(1);
        if (c.tween) ++frames;  // its first step, in the starting call, made no progress
      }
      EXPECT_EQ(FramesUntil([&] { return completions > 0; }), frames);
      EXPECT_TRUE(onTargetAtCompletion) << "exactly on the target when the completion runs";
      // Further frames would expose a second completion, and the host must be free of sequences
      // before the next run reuses it.
      for (int i = 0; i < 10; ++i) world.frame();
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(host.hasSequences());
    }
  }
}

// No frame is run here, so every value comes from the starting call alone. Each is one sixth of
// the way: 60/6 = 10 for the move, 1 - 0.6/6 = 0.9 for the y scale and 1 + 3/6 = 1.5 for the z
// scale.
TEST_F(MoveHelperTest, TheFirstStepHappensInTheStartingCallWithOneFrameOfProgress) {
  host.rect().anchoredPosition = {0, 0};
  MoveHelper::DoLocalMove(host, {60, 0});
  EXPECT_FLOAT_EQ(host.rect().anchoredPosition.x, 10);

  host.rect().localScale = {1, 1, 1};
  MoveHelper::DoLocalScale(host, {2, 0.4f, 4});
  EXPECT_FLOAT_EQ(host.rect().localScale.x, 1 + 1.0f / 6);
  EXPECT_FLOAT_EQ(host.rect().localScale.y, 1 - 0.1f);
  EXPECT_FLOAT_EQ(host.rect().localScale.z, 1.5f);

  std::vector<Vec2> values;
  host.run(MoveHelper::DoLerp({0, 0}, {6, 12}, [&](Vec2 v) { values.push_back(v); }));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0].x, 1);
  EXPECT_FLOAT_EQ(values[0].y, 2);
}

TEST_F(MoveHelperTest, AMoveScaleOrRotationEndsSilentlyWithTheNodeItChanges) {
  int completions = 0;
  Node& moved = host.createChild("Moved");
  MoveHelper::DoLocalMove(moved, {60, 0}, [&] { ++completions; });
  MoveHelper::DoLocalScale(moved, {2, 2, 2}, [&] { ++completions; });
  MoveHelper::DoRotation(moved, 90, [&] { ++completions; });
  world.frame();
  moved.destroy();
  // Twenty frames outlast even the 0.15 s rotation, so a surviving sequence would have completed
  // by now.
  for (int i = 0; i < 20; ++i) world.frame();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(host.hasSequences()) << "nothing of the moves was left on another node";
}

TEST_F(MoveHelperTest, DoLerpEndsWithOneCallOfExactlyTheTarget) {
  std::vector<Vec2> values;
  int completions = 0;
  host.run(MoveHelper::DoLerp(
      {1, 1}, {0.3f, 0.7f}, [&](Vec2 v) { values.push_back(v); }, [&] { ++completions; }));
  for (int i = 0; i < 20; ++i) world.frame();
  ASSERT_EQ(values.size(), 6u) << "one call per step";
  EXPECT_EQ(values.back(), (Vec2{0.3f, 0.7f}));
  // The target may appear only as the last step's value: a second call with it on completion would
  // make the count 2.
  EXPECT_EQ(std::count(values.begin(), values.end(), Vec2{0.3f, 0.7f}), 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(MoveHelperTest, ARotationTakesTheShortWayRound) {
  struct Case {
    const char* what;
    float from;
    float to;
    float halfway;  // mod 360
  };
  const Case cases[] = {
      {"350° to 10° through 0°", 350, 10, 0},         {"10° to 350° through 0°", 10, 350, 0},
      {"0° to 270° through 315°", 0, 270, 315},       {"0° to 90°", 0, 90, 45},
      {"-170° to 170° through 180°", -170, 170, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These three checks accept any equivalent angle, such as -10 for 350; the completion below
    // demands c.to as it was given.
    EXPECT_LT(AngleDistance(MoveHelper::NlerpRotation(c.from, c.to, 0.5f), c.halfway), 0.01f);
    EXPECT_LT(AngleDistance(MoveHelper::NlerpRotation(c.from, c.to, 0), c.from), 0.01f);
    EXPECT_LT(AngleDistance(MoveHelper::NlerpRotation(c.from, c.to, 1), c.to), 0.01f);

    host.rect().rotation = c.from;
    std::vector<float> seen;
    bool done = false;
    MoveHelper::DoRotation(host, c.to, [&] {
      done = true;
      EXPECT_EQ(host.rect().rotation, c.to) << "exactly the target, then the completion";
    });
    // The step made by the starting call is recorded too, so a wrong turn at the very start is
    // seen.
    seen.push_back(host.rect().rotation);
    while (!done) {
      world.frame();
      seen.push_back(host.rect().rotation);
    }
    // On the short arc no point is further from either end than the ends are from each other. From
    // 0° to 270° the span is 90°, while the long way would pass 135°, which is 135° from both.
    const float span = AngleDistance(c.from, c.to);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_LE(AngleDistance(seen[i], c.from), span + 0.01f) << "step " << i;
      EXPECT_LE(AngleDistance(seen[i], c.to), span + 0.01f) << "step " << i;
      if (i > 0) {
        // Nine steps average span/9, so span/4 leaves room for uneven steps but not for a leap:
        // for 350° to 10° the limit is 5°.
        EXPECT_LT(AngleDistance(seen[i], seen[i - 1]), span / 4) << "no jumps, step " << i;
      }
    }
  }
}

TEST_F(MoveHelperTest, DelayedCallWaitsItsSecondsAndRunsWithoutACompletionToo) {
  int fired = 0;
  MoveHelper::DelayedCall(host, 0.1f, [&] { ++fired; });
  MoveHelper::DelayedCall(host, 0.1f, nullptr);
  // Six frames, not the five of a 0.1 s move, because a delay gains no time in the starting call.
  EXPECT_EQ(FramesUntil([&] { return fired > 0; }), 6);
  world.frame();
  EXPECT_FALSE(host.hasSequences());

  MoveHelper::DelayedCall(host, 0, [&] { ++fired; });
  EXPECT_EQ(fired, 2) << "no delay: in the call";
}

TEST_F(MoveHelperTest, AHostThatIsDestroyedNeverCompletesItsMoves) {
  int completions = 0;
  MoveHelper::DoLocalMove(host, {100, 0}, [&] { ++completions; });
  // Due after three frames, so both operations are still pending when the host is destroyed after
  // one.
  MoveHelper::DelayedCall(host, 0.05f, [&] { ++completions; });
  world.frame();
  host.destroy();
  for (int i = 0; i < 30; ++i) world.frame();
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tb
