// Timed sequences hosted by nodes: the stepping rule every move follows (first step at once with
// one frame's progress, exactly on the target in the frame where the duration is reached), the
// time scale, delays and waits, and sequences ending silently with their host.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/frames.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Runs an action from inside its update, once: for starting things "during a frame".
class Hook : public Behaviour {
 public:
  std::function<void()> once;

 protected:
  void update(float) override {
    // The action is moved out before it is called, so the member is already empty while it runs.
    // Later updates then do nothing, and the action could even set a new one for the next update.
    if (auto f = std::exchange(once, {})) f();
  }
};

// A tween whose steps and completion are recorded.
struct Recording {
  std::vector<float> values;
  int completions = 0;
  // Both callbacks hold a pointer to this Recording, so it must not move and must outlive the
  // tween it hands out.
  std::unique_ptr<Sequence> tween(float duration) {
    return std::make_unique<Tween>(
        duration, [this](float f) { values.push_back(f); }, [this] { ++completions; });
  }
};

class SequenceTest : public ::testing::Test {
 public:
  // Runs `start` from inside a frame's update.
  void runInAFrame(std::function<void()> start) {
    // Every call adds another hook node that stays until the world is cleared. Its action is spent
    // after one update, so the frames counted afterwards are not affected by it.
    world.root().createChild("hook").addBehaviour<Hook>().once = std::move(start);
    world.frame();  // the hook starts and updates in the same frame
  }
  // The limit keeps a sequence that never finishes from hanging the test; the count then fails the
  // comparison instead.
  int framesUntil(const std::function<bool()>& done, int limit = 1000) {
    return test::FramesUntil(world, done, limit);
  }

  // The world is built on the context, so the context is declared first and destroyed last.
  Context ctx{test::testOptions()};
  World world{ctx};
};

TEST_F(SequenceTest, TweenFollowsTheSteppingRule) {
  struct Case {
    const char* what;
    float duration;
    float timeScale;
    bool startedInAFrame;
    float firstValue;  // right after the call that starts it
    int frames;        // frames after that call until the completion
  };
  // The starting call already takes one step, so a tween of n steps completes n - 1 frames later.
  // At 60 fps 0.1 s is 6 steps: the first value is 1/6 and 5 frames remain. At half speed the same
  // tween takes 12 steps of 1/12, leaving 11 frames. A duration that one step covers, or a zero
  // duration even with time frozen, gives the value 1 and the completion before the call returns.
  const Case cases[] = {
      {"0.1 s at 60 fps", 0.1f, 1, false, 1.0f / 6, 5},
      {"0.1 s started from an update", 0.1f, 1, true, 1.0f / 6, 5},
      {"0.1 s at half speed", 0.1f, 0.5f, false, 1.0f / 12, 11},
      {"0.1 s at a tenth of the speed", 0.1f, 0.1f, false, 1.0f / 60, 59},
      {"0.15 s", 0.15f, 1, false, 1.0f / 9, 8},
      {"0.25 s from an update", 0.25f, 1, true, 1.0f / 15, 14},
      {"zero: done in the starting call", 0, 1, false, 1, 0},
      {"zero while frozen: done in the starting call", 0, 0, false, 1, 0},
      {"shorter than a frame", 0.01f, 1, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    world.frame();
    ctx.clock().setTimeScale(c.timeScale);
    Node& host = world.root().createChild("host");
    Recording rec;
    if (c.startedInAFrame) {
      runInAFrame([&] { host.run(rec.tween(c.duration)); });
    } else {
      host.run(rec.tween(c.duration));
    }
    // For a tween started from an update, a whole frame has passed by now. A single value shows
    // that the frame did not step it a second time after its starting step. The assertion also
    // guards the index below.
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_NEAR(rec.values[0], c.firstValue, 1e-5f);
    EXPECT_EQ(rec.completions, c.frames == 0 ? 1 : 0);

    EXPECT_EQ(framesUntil([&] { return rec.completions > 0; }), c.frames);
    EXPECT_EQ(rec.values.size(), static_cast<std::size_t>(c.frames) + 1) << "one step per frame";
    // Compared without a tolerance: summing frame times in floats could stop just short of 1 or
    // pass it, and the last step must do neither.
    EXPECT_EQ(rec.values.back(), 1.0f) << "exactly on the target";
    for (std::size_t i = 1; i < rec.values.size(); ++i) EXPECT_LT(rec.values[i - 1], rec.values[i]);
    // Frames past the end show that a finished tween neither steps again nor repeats its
    // completion, and that the host has let go of it.
    for (int i = 0; i < 10; ++i) world.frame();
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(rec.values.size(), static_cast<std::size_t>(c.frames) + 1);
    EXPECT_FALSE(host.hasSequences());
  }
}

TEST_F(SequenceTest, TimeScaleZeroFreezesTweensAndDelaysUntilItReturns) {
  Node& host = world.root().createChild("host");
  Recording rec;
  bool delayed = false;
  host.run(rec.tween(0.1f));
  host.run<Delay>(0.25f, [&] { delayed = true; });
  ctx.clock().setTimeScale(0);
  // Started while time stands still, this tween still takes its first step at once, but with no
  // progress: its only value is 0, not 1/6.
  Recording startedFrozen;
  host.run(startedFrozen.tween(0.1f));
  EXPECT_EQ(startedFrozen.values, (std::vector<float>{0}));

  for (int i = 0; i < 100; ++i) world.frame();
  EXPECT_NEAR(rec.values.back(), 1.0f / 6, 1e-5f);
  EXPECT_EQ(startedFrozen.values.back(), 0);
  EXPECT_FALSE(delayed);
  EXPECT_EQ(rec.completions + startedFrozen.completions, 0);
  // Frozen sequences still count as work in progress, although nothing moves.
  EXPECT_TRUE(world.busy());

  ctx.clock().setTimeScale(1);
  EXPECT_EQ(framesUntil([&] { return rec.completions > 0; }), 5);
  // This tween stood at 0 and needs all 6 steps, one more than the first tween, which had 1/6
  // before the freeze. The 5 frames just run served both, so one is left.
  EXPECT_EQ(framesUntil([&] { return startedFrozen.completions > 0; }), 1);
  // The delay needs 15 frames in all, and the two counts above used 5 + 1 of them. The 100 frozen
  // frames count for nothing.
  EXPECT_EQ(framesUntil([&] { return delayed; }), 15 - 6);
}

TEST_F(SequenceTest, DelayFiresAfterItsScaledSeconds) {
  struct Case {
    const char* what;
    float delay;
    float timeScale;
    bool startedInAFrame;
    int frames;
  };
  // Unlike a tween, a delay gets no credit for the moment it starts: 0.1 s takes 6 full frames
  // here but only 5 for a tween. Starting from an update makes no difference, because the starting
  // frame is not counted. Frames are seconds × 60 / time scale, so 0.25 s at half speed is 30.
  const Case cases[] = {
      {"0.25 s: 15 frames despite float rounding", 0.25f, 1, false, 15},
      {"0.25 s from an update", 0.25f, 1, true, 15},
      {"0.1 s", 0.1f, 1, false, 6},
      {"one second", 1.0f, 1, false, 60},
      {"one frame", 1.0f / 60, 1, false, 1},
      {"0.25 s at half speed", 0.25f, 0.5f, false, 30},
      {"0.25 s at a tenth of the speed", 0.25f, 0.1f, false, 150},
      {"zero: in the starting call", 0, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    ctx.clock().setTimeScale(c.timeScale);
    Node& host = world.root().createChild("host");
    int fired = 0;
    auto start = [&] { host.run<Delay>(c.delay, [&] { ++fired; }); };
    if (c.startedInAFrame) {
      runInAFrame(start);
    } else {
      start();
    }
    EXPECT_EQ(framesUntil([&] { return fired > 0; }), c.frames);
    for (int i = 0; i < 5; ++i) world.frame();
    EXPECT_EQ(fired, 1);
  }
}

TEST_F(SequenceTest, WaitUntilChecksAtItsStartAndOncePerFrame) {
  Node& host = world.root().createChild("host");
  int checks = 0, done = 0;
  bool ready = false;
  host.run<WaitUntil>(
      [&] {
        ++checks;
        return ready;
      },
      [&] { ++done; });
  EXPECT_EQ(checks, 1);
  for (int i = 0; i < 3; ++i) world.frame();
  // One check in the starting call plus one in each of three frames.
  EXPECT_EQ(checks, 4);
  ready = true;
  world.frame();
  EXPECT_EQ(done, 1);
  for (int i = 0; i < 3; ++i) world.frame();
  // The fifth check saw the condition hold and ended the wait; the three frames after it do not
  // ask again.
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(done, 1);

  host.run<WaitUntil>([] { return true; }, [&] { ++done; });
  EXPECT_EQ(done, 2) << "already true: in the starting call";
}

TEST_F(SequenceTest, AHostThatGoesAwayEndsItsSequencesSilently) {
  struct Case {
    const char* what;
    std::function<void(SequenceTest&, Node& host)> end;
  };
  const Case cases[] = {
      {"destroy() during a frame",
       [](SequenceTest& t, Node& host) { t.runInAFrame([&] { host.destroy(); }); }},
      {"destroyImmediate()", [](SequenceTest&, Node& host) { host.destroyImmediate(); }},
      {"deactivated", [](SequenceTest&, Node& host) { host.setActive(false); }},
      {"parent deactivated", [](SequenceTest&, Node& host) { host.parent()->setActive(false); }},
      {"parent destroyed", [](SequenceTest&, Node& host) { host.parent()->destroyImmediate(); }},
      {"stopAllSequences()", [](SequenceTest&, Node& host) { host.stopAllSequences(); }},
      {"the screen reloaded", [](SequenceTest& t, Node&) { t.world.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    Node& host = world.root().createChild("parent").createChild("host");
    Recording rec;
    bool delayed = false;
    host.run(rec.tween(0.1f));
    host.run<Delay>(0.25f, [&] { delayed = true; });
    world.frame();
    c.end(*this, host);
    // Read after the host has gone, so a step taken in the frame that ends it is allowed. The 30
    // frames that follow would be enough for both the 6-step tween and the 15-frame delay to
    // finish if either had survived.
    const std::size_t steps = rec.values.size();
    for (int i = 0; i < 30; ++i) world.frame();
    EXPECT_EQ(rec.values.size(), steps);
    EXPECT_EQ(rec.completions, 0);
    EXPECT_FALSE(delayed);
  }
}

TEST_F(SequenceTest, AnInactiveHostRunsNothing) {
  Node& host = world.root().createChild("host");
  host.setActive(false);
  Recording rec;
  // A zero-length tween on an active host would complete inside this call, so an empty record
  // shows that the request was dropped. Activating the host afterwards does not bring it back.
  host.run(rec.tween(0));
  host.setActive(true);
  world.frame();
  EXPECT_TRUE(rec.values.empty());
  EXPECT_EQ(rec.completions, 0);
  EXPECT_FALSE(host.hasSequences());
}

TEST_F(SequenceTest, ACompletionMayStartTheNextSequenceOnTheSameHost) {
  Node& host = world.root().createChild("host");
  Recording first, second;
  int frame = 0, secondStartedIn = -1;
  host.run(std::make_unique<Tween>(
      0.1f, [&](float f) { first.values.push_back(f); },
      [&] {
        ++first.completions;
        secondStartedIn = frame;
        host.run(second.tween(0.1f));
      }));
  while (second.completions == 0 && frame < 100) {
    ++frame;
    world.frame();
  }
  // The first tween steps once before frame 1 and completes in frame 5. The second takes its first
  // step inside that completion and the other five in frames 6 to 10, which makes 6 values each.
  EXPECT_EQ(secondStartedIn, 5);
  EXPECT_EQ(frame, 10);
  EXPECT_EQ(first.values.size(), 6u);
  EXPECT_EQ(second.values.size(), 6u) << "the first step in its starting frame, none twice";
  EXPECT_EQ(second.values.back(), 1.0f);
}

TEST_F(SequenceTest, ASequenceStartedOnALaterNodeDuringTheSequencePassStepsOnceThatFrame) {
  Node& early = world.root().createChild("early");
  Node& late = world.root().createChild("late");
  Recording rec;
  // The delay fires in the very next frame, while sequences are being stepped, and starts a tween
  // on a node created after its own. If the pass went on to step that new tween too, it would hold
  // two values after this frame.
  early.run<Delay>(1.0f / 60, [&] { late.run(rec.tween(0.1f)); });
  world.frame();
  EXPECT_EQ(rec.values.size(), 1u);
  EXPECT_EQ(framesUntil([&] { return rec.completions > 0; }), 5);
}

TEST_F(SequenceTest, ACompletionThatDestroysItsHostEndsTheHostsOtherSequences) {
  Node& host = world.root().createChild("host");
  Recording other;
  // Due after 3 frames, long before the 30 steps of the other tween, so the 40 frames below would
  // be enough to see that one complete if it lived on.
  host.run<Delay>(0.05f, [&] { host.destroyImmediate(); });
  host.run(other.tween(0.5f));
  for (int i = 0; i < 40; ++i) world.frame();
  EXPECT_EQ(other.completions, 0);
  EXPECT_EQ(world.root().childCount(), 0u);

  Node& self = world.root().createChild("self");
  // The tween completes before run() returns, so the node is destroyed while its own member
  // function is still on the stack. The frame afterwards checks that nothing of it is left to
  // step.
  self.run(std::make_unique<Tween>(
      0, [](float) {}, [&] { self.destroyImmediate(); }));  // in the starting call
  EXPECT_EQ(world.root().childCount(), 0u);
  world.frame();
}

}  // namespace
}  // namespace tb
