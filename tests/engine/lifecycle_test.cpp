// The order in which behaviours hear about their lives — awake, enable, start at their first
// frame, update, disable, destroy — and the three ways of destroying a node.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/frames.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Log = std::vector<std::string>;

// Writes every hook it receives into a shared log; optional actions run inside start and update.
class Recorder : public Behaviour {
 public:
  // Keeps a reference to the log, which must therefore outlive the recorder, including the hooks
  // that run during teardown.
  Recorder(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void(Recorder&)> onStart, onUpdate, onDestroyed;
  using Behaviour::track;

 protected:
  void awake() override { log_.push_back(tag_ + ":awake"); }
  void onEnable() override { log_.push_back(tag_ + ":enable"); }
  void start() override {
    log_.push_back(tag_ + ":start");
    if (auto f = onStart) f(*this);  // a copy: the action may replace itself
  }
  void update(float) override {
    log_.push_back(tag_ + ":update");
    // Copied as in start: actions below set onUpdate to null to act only once, which would
    // otherwise destroy the closure while it runs.
    if (auto f = onUpdate) f(*this);
  }
  void onDisable() override { log_.push_back(tag_ + ":disable"); }
  void onDestroy() override {
    // Logged before the action, so anything the action destroys appears after this entry.
    log_.push_back(tag_ + ":destroy");
    if (auto f = onDestroyed) f(*this);
  }

 private:
  Log& log_;
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Recorder& add(Node& node, const std::string& tag) { return node.addBehaviour<Recorder>(log, tag); }
  // Marks the frame boundary in the log, then runs one frame.
  void frame() {
    // Only this helper writes the bar; tests that call world.frame() directly get a log without
    // frame marks.
    log.push_back("|");
    world.frame();
  }
  // Runs frames until `gone` holds, at most `limit`; returns how many it took.
  int framesUntil(const std::function<bool()>& gone, int limit = 1000) {
    return test::FramesUntil(world, gone, limit);
  }

  Log log;  // outlives the world, whose teardown still reports to it
  // Members are destroyed in reverse order: the world first, then the context it was built on,
  // then the log.
  Context ctx{test::testOptions()};
  World world{ctx};
};

TEST_F(LifecycleTest, AwakeAndEnableAtAddStartAtTheNextFrameBeforeTheFirstUpdate) {
  Node& n = world.root().createChild("n");
  Recorder& r = add(n, "r");
  EXPECT_EQ(log, (Log{"r:awake", "r:enable"}));
  EXPECT_FALSE(r.started());
  frame();
  frame();
  EXPECT_EQ(log, (Log{"r:awake", "r:enable", "|", "r:start", "r:update", "|", "r:update"}));
}

TEST_F(LifecycleTest, BehavioursAddedDuringAFrameStartAtTheBeginningOfTheNextOne) {
  Node& n = world.root().createChild("n");
  Recorder& first = add(n, "first");
  // Added to the node whose behaviour is starting: it wakes at once, but gets neither start nor
  // update in the frame already running.
  first.onStart = [&](Recorder&) { add(n, "fromStart"); };
  first.onUpdate = [&](Recorder& self) {
    add(world.root().createChild("late"), "fromUpdate");
    // Without this, every later frame would add another node called late.
    self.onUpdate = nullptr;
  };
  log.clear();
  frame();
  frame();
  // Both new behaviours start before any update of the second frame, and the updates then follow
  // the tree: the two on n, then the one on late.
  EXPECT_EQ(log, (Log{"|", "first:start", "fromStart:awake", "fromStart:enable", "first:update",
                      "fromUpdate:awake", "fromUpdate:enable",  //
                      "|", "fromStart:start", "fromUpdate:start", "first:update", "fromStart:update",
                      "fromUpdate:update"}));
}

TEST_F(LifecycleTest, AnInactiveNodeGetsNoStartOrUpdateUntilItIsActivated) {
  struct Case {
    const char* what;
    bool deactivateParent;
  };
  for (const Case c : {Case{"node inactive", false}, Case{"parent inactive", true}}) {
    SCOPED_TRACE(c.what);
    world.clear();
    // Must follow world.clear(), which writes the previous case's disable and destroy entries into
    // the log.
    log.clear();
    Node& parent = world.root().createChild("parent");
    Node& n = parent.createChild("n");
    Node& switched = c.deactivateParent ? parent : n;
    switched.setActive(false);
    // Added under an inactive node, the behaviour is woken but not enabled; enable comes with the
    // activation below.
    add(n, "r");
    frame();
    frame();
    EXPECT_EQ(log, (Log{"r:awake", "|", "|"}));
    EXPECT_FALSE(world.busy());  // nothing can happen until someone activates it
    switched.setActive(true);
    frame();
    EXPECT_EQ(log, (Log{"r:awake", "|", "|", "r:enable", "|", "r:start", "r:update"}));
  }
}

// The active state is kept as nodes change rather than looked up the parents, so it must hold
// after every kind of change: a switch high up, a child made under an inactive parent, a node
// switched off below one already off, and destruction.
TEST_F(LifecycleTest, TheActiveStateFollowsEveryAncestorThroughEachChange) {
  Node& a = world.root().createChild("a");
  Node& b = a.createChild("b");
  Node& c = b.createChild("c");
  auto active = [&] {
    return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy()};
  };
  using V = std::vector<bool>;
  EXPECT_EQ(active(), (V{true, true, true}));
  a.setActive(false);
  EXPECT_EQ(active(), (V{false, false, false}));
  Node& late = b.createChild("late");
  EXPECT_FALSE(late.activeInHierarchy()) << "made under an inactive parent";
  // Switched off while a is already off, so nothing visible changes, but c must remember it: when
  // a comes back, c stays inactive and late becomes active.
  c.setActive(false);
  a.setActive(true);
  EXPECT_EQ(active(), (V{true, true, false}));
  EXPECT_TRUE(late.activeInHierarchy());
  c.setActive(true);
  EXPECT_EQ(active(), (V{true, true, true}));

  // A handler run as a parent wakes up already sees its whole subtree awake.
  bool childSeenActive = false;
  // b must be inactive when the Watcher is added. Otherwise onEnable would run inside
  // addBehaviour, before child and seen are set, and dereference null.
  b.setActive(false);
  struct Watcher : Behaviour {
    Node* child = nullptr;
    bool* seen = nullptr;
    void onEnable() override { *seen = child->activeInHierarchy(); }
  };
  auto& watcher = b.addBehaviour<Watcher>();
  watcher.child = &c;
  watcher.seen = &childSeenActive;
  b.setActive(true);
  EXPECT_TRUE(childSeenActive);

  // The Watcher has not started yet, so its waiting start has to disappear with it, or the world
  // would still be busy after the next frame.
  b.destroyImmediate();
  EXPECT_TRUE(a.activeInHierarchy());
  frame();
  EXPECT_FALSE(world.busy());
}

// A start that comes while the node is inactive or the behaviour disabled waits aside, and is
// scheduled again when that ends: it then comes at the next frame, once, whichever way it ends
// and however often the node is switched before that frame.
TEST_F(LifecycleTest, AWaitingStartComesAtTheFrameAfterItsNodeOrItselfIsSwitchedOnOnce) {
  struct Case {
    const char* what;
    // hold puts the start on one side before the first frame; release ends that state later, from
    // inside another behaviour's update.
    std::function<void(Node& parent, Node& n, Recorder& r)> hold, release;
  };
  const Case cases[] = {
      {"its node activated", [](Node&, Node& n, Recorder&) { n.setActive(false); },
       [](Node&, Node& n, Recorder&) { n.setActive(true); }},
      {"an ancestor activated", [](Node& parent, Node&, Recorder&) { parent.setActive(false); },
       [](Node& parent, Node&, Recorder&) { parent.setActive(true); }},
      {"itself enabled", [](Node&, Node&, Recorder& r) { r.setEnabled(false); },
       [](Node&, Node&, Recorder& r) { r.setEnabled(true); }},
      {"switched on, off and on again", [](Node&, Node& n, Recorder&) { n.setActive(false); },
       [](Node&, Node& n, Recorder&) {
         // Two activations before the next frame could schedule the start twice; the count below
         // allows one.
         n.setActive(true);
         n.setActive(false);
         n.setActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    Node& parent = world.root().createChild("parent");
    Node& n = parent.createChild("n");
    Recorder& r = add(n, "r");
    c.hold(parent, n, r);
    // Two frames pass while held, so the start has come due and been set aside before the release.
    frame();
    frame();
    EXPECT_FALSE(r.started());
    // Released by another behaviour's update: the start comes at the frame after.
    Recorder& switcher = add(world.root().createChild("switcher"), "switcher");
    switcher.onUpdate = [&](Recorder& self) {
      c.release(parent, n, r);
      // Releases once only; the case with several switches would otherwise disable and enable r
      // again in every frame.
      self.onUpdate = nullptr;
    };
    log.clear();
    frame();  // the switcher starts, and its first update releases r
    EXPECT_FALSE(r.started());
    frame();
    frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:start"), 1) << ::testing::PrintToString(log);
    // One update in the frame of the start and one in the frame after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:update"), 2);
  }

  // One that waits and is destroyed never starts.
  world.clear();
  Node& n = world.root().createChild("n");
  n.setActive(false);
  add(n, "gone");
  // Lets the start be set aside first, so that the activation below schedules it again and the
  // destruction has to cancel it.
  frame();
  log.clear();
  n.setActive(true);
  n.destroyImmediate();
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "gone:start"), 0) << ::testing::PrintToString(log);
}

// The frame's walk is kept from frame to frame: a change to the tree made between frames is
// followed by the next one, in the tree's order.
TEST_F(LifecycleTest, TheNextFrameFollowsEveryChangeMadeToTheTreeBetweenFrames) {
  struct Case {
    const char* what;
    std::function<void(Node& root, std::vector<Node*>& nodes)> change;
    // The update entries expected from the one frame that follows the change, in order.
    Log updates;
  };
  const Case cases[] = {
      {"nothing", [](Node&, std::vector<Node*>&) {}, {"a:update", "b:update", "c:update"}},
      {"a node moved first", [](Node&, std::vector<Node*>& n) { n[2]->setSiblingIndex(0); },
       {"c:update", "a:update", "b:update"}},
      {"a node destroyed", [](Node&, std::vector<Node*>& n) { n[1]->destroyImmediate(); },
       {"a:update", "c:update"}},
      {"a node deactivated", [](Node&, std::vector<Node*>& n) { n[0]->setActive(false); },
       {"b:update", "c:update"}},
      {"a node added between", [](Node&, std::vector<Node*>& n) { n[0]->createChild("inner"); },
       {"a:update", "b:update", "c:update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    std::vector<Node*> nodes;
    for (const char* tag : {"a", "b", "c"}) {
      nodes.push_back(&world.root().createChild(tag));
      add(*nodes.back(), tag);
    }
    // The first frame starts the three behaviours and the second walks an unchanged tree, so the
    // change meets a walk already in use.
    frame();
    frame();
    c.change(world.root(), nodes);
    log.clear();
    frame();
    Log updates;
    // Leaves out the frame mark, so the comparison sees update entries only.
    std::copy_if(log.begin(), log.end(), std::back_inserter(updates),
                 [](const std::string& line) { return line.ends_with(":update"); });
    EXPECT_EQ(updates, c.updates);
  }
}

TEST_F(LifecycleTest, DeactivatingDisablesTheSubtreeAndEndsItsSequencesSilently) {
  Node& parent = world.root().createChild("parent");
  Node& child = parent.createChild("child");
  add(parent, "p");
  add(child, "c");
  // Starts both behaviours now, so any start entry found later would be a second one.
  frame();
  int completions = 0, steps = 0;
  parent.run<Delay>(1.0f, [&] { ++completions; });
  child.run<Tween>(
      0.5f, [&](float) { ++steps; }, [&] { ++completions; });
  // The baseline is taken after run, so a step made by run itself does not count against the test.
  const int stepsBefore = steps;
  log.clear();

  parent.setActive(false);
  // Disabling goes from parent to child, whereas destruction, in the tests below, takes the
  // children first.
  EXPECT_EQ(log, (Log{"p:disable", "c:disable"}));
  EXPECT_FALSE(parent.hasSequences());
  EXPECT_FALSE(child.hasSequences());
  // At 60 frames a second this is about 1.67 s, longer than both the 1 s delay and the 0.5 s
  // tween, so either would have finished had it survived.
  for (int i = 0; i < 100; ++i) world.frame();
  parent.setActive(true);
  for (int i = 0; i < 100; ++i) world.frame();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(steps, stepsBefore);
  // Back on: enabled again, never started twice.
  EXPECT_EQ(log[2], "p:enable");
  EXPECT_EQ(log[3], "c:enable");
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:start"), 0);
  // Entries 0 and 1 are the disables and 2 and 3 the enables. These frames write no mark, so the
  // first update is entry 4.
  EXPECT_EQ(log[4], "p:update");
}

TEST_F(LifecycleTest, DisablingABehaviourStopsOnlyItsOwnUpdates) {
  Node& n = world.root().createChild("n");
  Recorder& a = add(n, "a");
  add(n, "b");
  frame();
  log.clear();
  a.setEnabled(false);
  frame();
  a.setEnabled(true);
  frame();
  // Both switches are heard at once, outside the frame, and enabling again brings no second start.
  EXPECT_EQ(log, (Log{"a:disable", "|", "b:update", "a:enable", "|", "a:update", "b:update"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameHappensAfterEveryUpdateAndSequenceStepOfThatFrame) {
  Node& killer = world.root().createChild("killer");
  Node& victim = world.root().createChild("victim");
  Node& victimChild = victim.createChild("victimChild");
  Recorder& k = add(killer, "k");
  add(victim, "v");
  add(victimChild, "vc");
  add(world.root().createChild("bystander"), "by");
  frame();
  victim.run<Tween>(1.0f, [&](float) { log.push_back("v:step"); });
  k.onUpdate = [&](Recorder& self) {
    // Inside a frame destroy only marks the node. It and its child still get this frame's update,
    // and its tween still steps, before the hooks run.
    victim.destroy();
    EXPECT_FALSE(victim.isDestroyed());
    EXPECT_TRUE(victim.destroyPending());
    self.onUpdate = nullptr;
  };
  log.clear();
  frame();
  // The subtree goes last, children before parents, each with disable before destroy.
  EXPECT_EQ(log, (Log{"|", "k:update", "v:update", "vc:update", "by:update", "v:step", "vc:disable",
                      "vc:destroy", "v:disable", "v:destroy"}));
  EXPECT_EQ(world.find("victim"), nullptr);
  EXPECT_EQ(world.root().childCount(), 2u);
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"|", "k:update", "by:update"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsTheHooksNowAndTakesTheNodeOutOfTheTree) {
  Node& killer = world.root().createChild("killer");
  Node& victim = world.root().createChild("victim");
  Recorder& k = add(killer, "k");
  add(victim, "v");
  add(victim.createChild("victimChild"), "vc");
  frame();
  k.onUpdate = [&](Recorder& self) {
    // The hooks run before this call returns, which is why "after" comes last in the log. The
    // victim follows the killer in the tree, so its own update for this frame never comes.
    victim.destroyImmediate();
    log.push_back("after");
    // The reference may still be read here: within the frame, the destroyed node's memory is kept.
    EXPECT_TRUE(victim.isDestroyed());
    EXPECT_EQ(world.find("victim"), nullptr);
    EXPECT_EQ(world.find("victimChild"), nullptr);
    EXPECT_EQ(world.root().childCount(), 1u);
    self.onUpdate = nullptr;
  };
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"|", "k:update", "vc:disable", "vc:destroy", "v:disable", "v:destroy", "after"}));
}

TEST_F(LifecycleTest, DestroyOutsideAFrameIsImmediate) {
  Node& n = world.root().createChild("n");
  add(n, "r");
  n.destroy();
  EXPECT_EQ(log, (Log{"r:awake", "r:enable", "r:disable", "r:destroy"}));
  EXPECT_EQ(world.root().childCount(), 0u);
  frame();
  EXPECT_EQ(log.back(), "|");  // it never started
}

TEST_F(LifecycleTest, DestroyAfterCountsScaledSecondsFromTheCall) {
  struct Case {
    const char* what;
    float seconds;
    float timeScale;
    bool calledInAFrame;
    int frames;  // frames after the call until the node is gone
  };
  // A frame is 1/60 s, so 0.25 s takes 0.25 × 60 = 15 frames, and 30 at half speed because each
  // frame then counts for half.
  const Case cases[] = {
      {"0.25 s", 0.25f, 1, false, 15},
      {"0.25 s from an update", 0.25f, 1, true, 15},
      {"0.25 s at half speed", 0.25f, 0.5f, false, 30},
      {"0.25 s at half speed from an update", 0.25f, 0.5f, true, 30},
      {"one frame", 1.0f / 60, 1, false, 1},
      {"one frame from an update", 1.0f / 60, 1, true, 1},
      {"zero", 0, 1, false, 1},
      {"zero from an update: the end of that frame", 0, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    // Set in every case, since the clock belongs to the context and keeps its scale through
    // world.clear().
    ctx.clock().setTimeScale(c.timeScale);
    Node& n = world.root().createChild("n");
    bool destroyed = false;
    Recorder& r = add(n, "r");
    r.onDestroyed = [&](Recorder&) { destroyed = true; };
    world.frame();
    if (c.calledInAFrame) {
      r.onUpdate = [&](Recorder& self) {
        self.node().destroyAfter(c.seconds);
        self.onUpdate = nullptr;
      };
      // The frame that makes the call is not counted. With zero seconds the node is gone by the
      // end of it, so framesUntil returns 0.
      world.frame();
    } else {
      n.destroyAfter(c.seconds);
    }
    EXPECT_EQ(framesUntil([&] { return destroyed; }), c.frames);
    EXPECT_EQ(world.find("n"), nullptr);
  }
}

TEST_F(LifecycleTest, DestroyAfterIsFrozenAtTimeScaleZeroAndHappensEvenWhenInactive) {
  Node& n = world.root().createChild("n");
  bool destroyed = false;
  add(n, "r").onDestroyed = [&](Recorder&) { destroyed = true; };
  n.destroyAfter(0.25f);
  // Deactivation ends a node's sequences, but the countdown to its destruction has to survive it.
  n.setActive(false);
  ctx.clock().setTimeScale(0);
  for (int i = 0; i < 100; ++i) world.frame();
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(world.busy());
  ctx.clock().setTimeScale(1);
  // All 15 frames are still to run, so the 100 frozen ones took nothing off the delay.
  EXPECT_EQ(framesUntil([&] { return destroyed; }), 15);
  EXPECT_FALSE(world.busy());
}

TEST_F(LifecycleTest, TrackedConnectionsAreCutWhenTheBehaviourIsDestroyed) {
  Signal<> changed;
  int heard = 0;
  Node& killer = world.root().createChild("killer");
  Node& listener = world.root().createChild("listener");
  Recorder& k = add(killer, "k");
  // The connection is made in start, so a frame has to pass before the first emit can be heard.
  // Tracking it ties it to the behaviour's life.
  add(listener, "l").onStart = [&](Recorder& self) { self.track(changed.connect([&] { ++heard; })); };
  frame();
  changed.emit();
  EXPECT_EQ(heard, 1);
  k.onUpdate = [&](Recorder& self) {
    listener.destroyImmediate();
    changed.emit();  // same frame, the node's memory still around: nobody listens any more
    self.onUpdate = nullptr;
  };
  frame();
  changed.emit();
  EXPECT_EQ(heard, 1);
  // The connection itself is gone from the signal, not merely silent.
  EXPECT_TRUE(changed.empty());
}

TEST_F(LifecycleTest, ABehaviourDestroyedBeforeItsFirstFrameNeverStarts) {
  Node& spawner = world.root().createChild("spawner");
  Node& dormant = world.root().createChild("dormant");
  dormant.setActive(false);
  add(dormant, "dormant");  // waits, unstarted, for an activation that never comes
  Recorder& s = add(spawner, "s");
  frame();
  s.onUpdate = [&](Recorder& self) {
    Node& shortLived = world.root().createChild("shortLived");
    add(shortLived, "short");
    // Called inside a frame, so the node lasts until the end of it. Its behaviour has been woken
    // and enabled, but its start was due only in the next frame.
    shortLived.destroy();
    dormant.destroy();
    self.onUpdate = nullptr;
  };
  frame();
  frame();
  frame();
  // Neither the set-aside start nor the scheduled one may remain counted as pending work once its
  // node is gone.
  EXPECT_FALSE(world.busy());
  EXPECT_EQ(std::count(log.begin(), log.end(), "short:start"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dormant:start"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "short:destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dormant:destroy"), 1);
  EXPECT_EQ(world.root().childCount(), 1u);
}

TEST_F(LifecycleTest, AnOnDestroyThatDestroysASiblingDestroysEachNodeOnce) {
  for (bool viaClear : {false, true}) {
    SCOPED_TRACE(viaClear ? "world.clear()" : "destroyImmediate of the parent");
    world.clear();
    log.clear();
    Node& board = world.root().createChild("board");
    Node& controller = board.createChild("controller");
    Node& pieces = board.createChild("pieces");
    add(pieces.createChild("piece"), "piece");
    // The controller comes before pieces under board, so its hook destroys a sibling while the
    // parent's own teardown is under way. That teardown must then cope with pieces already being
    // gone.
    add(controller, "controller").onDestroyed = [&](Recorder&) { pieces.destroyImmediate(); };
    add(pieces, "pieces");
    frame();
    if (viaClear) {
      world.clear();
    } else {
      board.destroyImmediate();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "controller:destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pieces:destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "piece:destroy"), 1);
    EXPECT_EQ(world.root().childCount(), 0u);
    // Runs a frame on the emptied tree, where a leftover reference to a destroyed node would be
    // used.
    frame();
  }
}

TEST_F(LifecycleTest, ClearDestroysTheTreeAndANewOneStartsAtTheNextFrame) {
  Node& old = world.root().createChild("old");
  Recorder& r = add(old, "old");
  add(old.createChild("oldChild"), "oldChild");
  frame();
  r.onUpdate = [&](Recorder& self) {
    // Must come before world.clear(), which destroys this very recorder.
    self.onUpdate = nullptr;
    world.clear();  // "reload the screen" from inside a frame
    add(world.root().createChild("new"), "new");
  };
  log.clear();
  frame();
  frame();
  // Built by hand during an update, the new node wakes in that frame but starts only in the next,
  // unlike the requested reload in the next test.
  EXPECT_EQ(log, (Log{"|", "old:update", "oldChild:disable", "oldChild:destroy", "old:disable", "old:destroy",
                      "new:awake", "new:enable", "|", "new:start", "new:update"}));
  EXPECT_EQ(world.root().childCount(), 1u);
  EXPECT_EQ(world.root().child(0).name(), "new");
}

TEST_F(LifecycleTest, AReloadRequestedBetweenFramesRebuildsAtTheEndOfTheNextFrame) {
  add(world.root().createChild("old"), "old");
  frame();
  int builds = 0;
  // The callback is kept, not run. The old tree gets one more update, is destroyed at the end of
  // that frame, and only then is the callback called.
  world.requestReload([&] {
    ++builds;
    add(world.root().createChild("new"), "new");
  });
  EXPECT_TRUE(world.busy());
  EXPECT_EQ(builds, 0);  // the control that asked is not destroyed under its own click
  log.clear();
  frame();
  frame();
  // Still one after a second frame, so the request is used up by the frame that serves it.
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(world.reloadPending());
  // The new screen starts in the frame that built it, so the first picture of it is painted.
  EXPECT_EQ(log, (Log{"|", "old:update", "old:disable", "old:destroy", "new:awake", "new:enable", "new:start",
                      "|", "new:update"}));
}

TEST_F(LifecycleTest, BusyWhileAnythingTimedIsPending) {
  EXPECT_FALSE(world.busy());
  Node& n = world.root().createChild("n");
  add(n, "r");
  EXPECT_TRUE(world.busy()) << "an unstarted behaviour";
  world.frame();
  // The behaviour is still updated in every frame, but a plain update does not count as pending
  // work.
  EXPECT_FALSE(world.busy());
  n.run<Delay>(0.1f, [] {});
  EXPECT_TRUE(world.busy()) << "a sequence";
  // 0.1 s at 60 frames a second is 6 frames.
  for (int i = 0; i < 6; ++i) world.frame();
  EXPECT_FALSE(world.busy());
  n.destroyAfter(0.1f);
  EXPECT_TRUE(world.busy()) << "a delayed destruction";
}

}  // namespace
}  // namespace tb
