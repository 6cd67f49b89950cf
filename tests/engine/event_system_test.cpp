// Pointer routing: which node a press hits, who handles each kind of event, when a click or a
// drag happens, and what happens when the nodes involved go away mid-gesture.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/context.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Log = std::vector<std::string>;

// Base of the handlers below: logs "<node>:<event>", keeps the event data, then runs `then`.
class Logged : public Behaviour {
 public:
  // The log is held by reference and must outlive the handler. The fixture ensures this by
  // declaring its log before the world that owns the nodes.
  explicit Logged(Log& log) : log_(log) {}
  std::function<void(PointerEventData&)> then;
  // Copies of the event data in order of arrival, so a test can look at an earlier event after
  // later ones have changed the position and delta.
  std::vector<PointerEventData> seen;

 protected:
  void record(const char* what, PointerEventData& e) {
    log_.push_back(node().name() + ":" + what);
    seen.push_back(e);
    // The callback is copied before it runs because it may destroy its own handler, as the test
    // that clears the world on a click does. For the same reason nothing of the handler is touched
    // afterwards.
    if (auto f = then) f(e);
  }

 private:
  Log& log_;
};

class Clicks : public Logged, public PointerClickHandler {
 public:
  using Logged::Logged;
  void onPointerClick(PointerEventData& e) override { record("click", e); }
};

class Presses : public Logged, public PointerDownHandler, public PointerUpHandler {
 public:
  using Logged::Logged;
  void onPointerDown(PointerEventData& e) override { record("down", e); }
  void onPointerUp(PointerEventData& e) override { record("up", e); }
};

// The three drag stages are logged under separate names, so the expected logs can fix their order
// relative to presses and clicks on the same node.
class Drags : public Logged, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  using Logged::Logged;
  void onBeginDrag(PointerEventData& e) override { record("begin", e); }
  void onDrag(PointerEventData& e) override { record("drag", e); }
  void onEndDrag(PointerEventData& e) override { record("end", e); }
};

// Canvas point relative to the canvas centre.
Vec2 at(float x, float y) { return {360 + x, 640 + y}; }

class EventSystemTest : public ::testing::Test {
 protected:
  // A raycast-target box centred `offset` from its parent's centre.
  Node& box(Node& parent, const std::string& name, Vec2 offset, Vec2 size) {
    Node& n = parent.createChild(name);
    n.rect().anchorAt({0.5f, 0.5f}, size);
    n.rect().anchoredPosition = offset;
    // The image is what makes the box catch the pointer; a node with just a text would be passed
    // over.
    n.setGraphic<Image>();
    return n;
  }
  Node& box(const std::string& name, Vec2 offset, Vec2 size) { return box(world.root(), name, offset, size); }
  template <class H>
  H& handle(Node& n) {
    // Handlers are tried from the hit node upwards, so the node chosen here decides who receives
    // an event. Several handlers may be put on one node.
    return n.addBehaviour<H>(log);
  }
  void tap(Vec2 p) {
    events().pointerDown(p);
    events().pointerUp(p);
  }
  EventSystem& events() { return world.events(); }

  Log log;
  Context ctx{test::testOptions()};
  World world{ctx};
};

TEST_F(EventSystemTest, TheHitNodeIsTheTopmostActiveRaycastTarget) {
  Node& back = box("back", {0, 0}, {200, 200});
  Node& front = box("front", {0, 0}, {100, 100});
  Node& corner = box(front, "corner", {30, 30}, {40, 40});
  // It spans x from 50 to 90 while its parent ends at 50, so a press at 85 shows that children are
  // not clipped to their parent's box.
  Node& overhang = box(front, "overhang", {70, 0}, {40, 20});  // reaches past its parent
  // This box and the two nodes after it are added last and are larger than the rest, so any of
  // them would win every case below if inactive nodes, non-targets or texts were counted.
  box("hidden", {0, 0}, {400, 400}).setActive(false);
  box("ghost", {0, 0}, {400, 400}).image()->raycastTarget = false;
  Node& label = world.root().createChild("label");
  label.rect().anchorAt({0.5f, 0.5f}, {400, 400});
  label.setGraphic<Text>().text = "texts do not catch the pointer";

  const struct {
    Vec2 point;
    Node* hit = nullptr;
  } cases[] = {
      {at(0, 0), &front},     {at(30, 30), &corner},   {at(80, 80), &back},
      {at(85, 0), &overhang}, {at(150, 150), nullptr},
  };
  for (const auto& c : cases) {
    Node* hit = events().raycast(c.point);
    EXPECT_EQ(hit, c.hit) << c.point << " hit " << (hit ? hit->name() : "nothing");
  }
}

TEST_F(EventSystemTest, AGraphicsHitAreaDecidesWhereItCatchesThePointer) {
  Node& back = box("back", {0, 0}, {400, 400});
  // The lower-left half of a 200 × 200 box, and a diamond that reaches 25 past a 100 × 100 box.
  Node& half = box("half", {-100, 0}, {200, 200});
  // The area's corners are fractions of the box, with (0, 0) at its lower left. The point (-150,
  // -50) becomes (0.25, 0.25), inside the triangle; (-50, 50) becomes (0.75, 0.75), beyond its
  // slanted edge.
  half.image()->hitArea = {{0, 0}, {1, 0}, {0, 1}};
  Node& diamond = box("diamond", {100, 0}, {100, 100});
  // The corners may lie outside 0 to 1, which lets the area extend past the box. The point (170,
  // 0) is (1.2, 0.5), just short of the corner at 1.25, while (145, 45) is (0.95, 0.95), inside
  // the box but outside the diamond.
  diamond.image()->hitArea = {{0.5f, -0.25f}, {1.25f, 0.5f}, {0.5f, 1.25f}, {-0.25f, 0.5f}};
  const struct {
    const char* what;
    Vec2 point;
    Node* hit;
  } cases[] = {
      {"inside the half", at(-150, -50), &half},
      {"in the half's box, outside its area", at(-50, 50), &back},
      {"the diamond's middle", at(100, 0), &diamond},
      {"past the diamond's box, inside its area", at(170, 0), &diamond},
      {"in the diamond's box corner, outside its area", at(145, 45), &back},
  };
  for (const auto& c : cases) {
    Node* hit = events().raycast(c.point);
    EXPECT_EQ(hit, c.hit) << c.what << ": hit " << (hit ? hit->name() : "nothing");
  }
}

TEST_F(EventSystemTest, EachKindOfEventGoesToTheFirstNodeUpTheAncestorsThatHandlesIt) {
  // Bit flags, so one number per node can ask for either handler, both or neither.
  enum : int { P = 1, C = 2 };  // press+release handler, click handler
  struct Case {
    const char* what;
    int grandparent, parent, child;
    Log expected;
  };
  const Case cases[] = {
      {"click on the hit node", 0, 0, C, {"child:click"}},
      {"click on an ancestor", 0, C, 0, {"parent:click"}},
      {"press and click on one ancestor", 0, P | C, 0, {"parent:down", "parent:up", "parent:click"}},
      // The release's click search finds the parent, which was not pressed: no click.
      {"press handled above the click", P, C, 0, {"grandparent:down", "grandparent:up"}},
      {"the nearest handler wins", P | C, P | C, P | C, {"child:down", "child:up", "child:click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    log.clear();
    Node& gp = box("grandparent", {0, 0}, {300, 300});
    Node& parent = box(gp, "parent", {0, 0}, {200, 200});
    Node& child = box(parent, "child", {0, 0}, {100, 100});
    const std::pair<Node*, int> handlers[] = {{&gp, c.grandparent}, {&parent, c.parent}, {&child, c.child}};
    for (auto [node, flags] : handlers) {
      if (flags & P) handle<Presses>(*node);
      if (flags & C) handle<Clicks>(*node);
    }
    // This point lies in all three boxes and the child is on top, so the child is the hit node in
    // each case and only the handlers' places differ.
    tap(at(10, 10));
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(EventSystemTest, TheReleaseGoesToThePressedNodeAndClicksOnlyBackOverIt) {
  Node& a = box("a", {-100, 0}, {100, 100});
  Node& b = box("b", {100, 0}, {100, 100});
  for (Node* n : {&a, &b}) {
    handle<Presses>(*n);
    handle<Clicks>(*n);
  }
  // The press is remembered: `a` receives the release although the pointer is over `b`, which
  // hears nothing because it was not pressed.
  events().pointerDown(at(-100, 0));
  events().pointerUp(at(100, 0));
  EXPECT_EQ(log, (Log{"a:down", "a:up"}));

  log.clear();
  events().pointerDown(at(-100, 0));
  events().pointerMove(at(100, 0));
  // Leaving and coming back does not spoil the click. Nobody here handles drags, so what counts is
  // that the release at (-90, 10) is over `a` again.
  events().pointerMove(at(-90, 10));
  events().pointerUp(at(-90, 10));
  EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, ADragBeginsOnlyPastTheThreshold) {
  Node& pad = box("pad", {0, 0}, {400, 400});
  auto& drags = handle<Drags>(pad);
  events().pointerDown(at(0, 0));
  // Distances of 5 and 8 from the press both stay below the threshold, and no drag event is sent
  // for them.
  events().pointerMove(at(5, 0));
  events().pointerMove(at(0, -8));
  EXPECT_TRUE(log.empty());
  events().pointerMove(at(9, 9));  // about 12.7 from the press
  events().pointerMove(at(20, 9));
  events().pointerUp(at(20, 9));
  EXPECT_EQ(log, (Log{"pad:begin", "pad:drag", "pad:drag", "pad:end"}));
  // Entry 0 is the begin event, sent by the same move as this first drag. The delta runs from (0,
  // -8) to (9, 9), so the small moves before the threshold are not added to it.
  EXPECT_EQ(drags.seen[1].delta, (Vec2{9, 17}));  // from the last position, not from the press
  EXPECT_EQ(drags.seen[2].delta, (Vec2{11, 0}));
}

TEST_F(EventSystemTest, DragEventsGoToTheDragHandlerFoundAtThePressAndCancelItsClick) {
  Node& list = box("list", {0, 0}, {300, 300});
  Node& item = box(list, "item", {0, 0}, {100, 100});
  Node& other = box("other", {0, 300}, {200, 200});
  handle<Drags>(list);
  handle<Presses>(item);
  handle<Clicks>(item);
  handle<Drags>(other);
  handle<Clicks>(other);

  events().pointerDown(at(0, 0));
  // The move passes the threshold, and the drag belongs to the list and not to the pressed item.
  // The item therefore gets its release first, and then the list's drag begins.
  events().pointerMove(at(0, 300));  // over `other`, which never hears of it
  events().pointerMove(at(0, 0));
  events().pointerUp(at(0, 0));  // back over the item: still no click, the drag took the gesture
  EXPECT_EQ(log, (Log{"item:down", "item:up", "list:begin", "list:drag", "list:drag", "list:end"}));
}

TEST_F(EventSystemTest, OneNodeHandlingBothClickAndDragGetsBoth) {
  const struct {
    const char* what;
    Vec2 release;
    Log expected;
  } cases[] = {
      {"released over the node", at(30, 0), {"swipe:begin", "swipe:drag", "swipe:click", "swipe:end"}},
      {"released elsewhere", at(300, 0), {"swipe:begin", "swipe:drag", "swipe:drag", "swipe:end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    log.clear();
    Node& swipe = box("swipe", {0, 0}, {100, 100});
    handle<Clicks>(swipe);
    handle<Drags>(swipe);
    events().pointerDown(at(0, 0));
    events().pointerMove(at(30, 0));
    // Releasing at a new position first counts as a movement, which is why the second case has two
    // drags. The first case releases where the last move ended and gets no extra one. The click,
    // if there is one, comes before the end of the drag.
    events().pointerUp(c.release);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(EventSystemTest, ABlockerAboveSwallowsInput) {
  Node& button = box("button", {0, 0}, {100, 100});
  handle<Clicks>(button);
  handle<Drags>(button);
  // The blocker covers the whole canvas and has no handlers. The search for a handler climbs from
  // the hit node to its ancestors and does not fall through to a sibling beneath, so the button
  // stays silent.
  Node& blocker = box("blocker", {0, 0}, {720, 1280});
  events().pointerDown(at(0, 0));
  events().pointerMove(at(40, 0));
  events().pointerUp(at(40, 0));
  EXPECT_TRUE(log.empty());

  blocker.setActive(false);
  tap(at(0, 0));
  EXPECT_EQ(log, (Log{"button:click"}));
}

TEST_F(EventSystemTest, EventDataCarriesTheHitNodePressPositionPositionAndDelta) {
  Node& card = box("card", {0, 0}, {200, 200});
  Node& face = box(card, "face", {0, 0}, {100, 100});
  auto& presses = handle<Presses>(card);
  auto& clicks = handle<Clicks>(card);
  auto& drags = handle<Drags>(card);
  // The press lands on the face, but the card is the nearest handler. That is why hitNode and
  // pressNode differ in the data checked below.
  events().pointerDown(at(10, 10));
  events().pointerMove(at(25, 10));
  events().pointerMove(at(25, 30));
  events().pointerUp(at(25, 30));
  // A fatal check, because the indexes into the recorded events below are valid only if exactly
  // these events arrived.
  ASSERT_EQ(log,
            (Log{"card:down", "card:begin", "card:drag", "card:drag", "card:up", "card:click", "card:end"}));

  const PointerEventData& down = presses.seen[0];
  EXPECT_EQ(down.hitNode, &face);
  EXPECT_EQ(down.pressNode, &card);
  EXPECT_EQ(down.pressPosition, at(10, 10));
  EXPECT_EQ(down.position, at(10, 10));
  EXPECT_EQ(down.delta, (Vec2{0, 0}));
  EXPECT_EQ(drags.seen[1].position, at(25, 10));
  EXPECT_EQ(drags.seen[1].delta, (Vec2{15, 0}));
  // From (25, 10) to (25, 30): each drag reports its own step, not the total since the press.
  EXPECT_EQ(drags.seen[2].delta, (Vec2{0, 20}));
  EXPECT_EQ(clicks.seen[0].hitNode, &face);
  EXPECT_EQ(clicks.seen[0].pressPosition, at(10, 10));
  EXPECT_EQ(clicks.seen[0].position, at(25, 30));
}

TEST_F(EventSystemTest, ANodeThatGoesAwayMidGestureGetsNothingMore) {
  struct Case {
    const char* what;
    std::function<void(Node& card)> end;
  };
  const Case cases[] = {
      {"destroyImmediate", [](Node& card) { card.destroyImmediate(); }},
      {"destroyed at the end of a frame", [](Node& card) { card.destroyAfter(0); }},
      {"deactivated", [](Node& card) { card.setActive(false); }},
      {"parent destroyed", [](Node& card) { card.parent()->destroyImmediate(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    // Nodes left from the previous case are released by this frame, before the log is emptied and
    // the next table is built.
    world.frame();
    log.clear();
    Node& card = box(box("table", {0, 0}, {400, 400}), "card", {0, 0}, {100, 100});
    handle<Presses>(card);
    handle<Clicks>(card);
    handle<Drags>(card);
    events().pointerDown(at(0, 0));
    // The drag is under way before the card goes, so both the press and the drag have a receiver
    // that must be forgotten.
    events().pointerMove(at(30, 0));
    c.end(card);
    // Running a frame here matters twice: it carries out destroyAfter(0), and it frees the memory,
    // so the events that follow would reach a dead node if a pointer to it had been kept.
    world.frame();  // the node's memory is released now
    events().pointerMove(at(40, 0));
    events().pointerUp(at(0, 0));
    EXPECT_EQ(log, (Log{"card:down", "card:begin", "card:drag"}));
    // The release is still accepted without a receiver, and the system ends up ready for the next
    // press.
    EXPECT_FALSE(events().pressed());
  }
}

TEST_F(EventSystemTest, AClickThatReloadsTheScreenEndsTheGestureSafely) {
  Node& reload = box("reload", {0, 0}, {100, 100});
  // The whole tree is cleared while the click is being delivered. Delivery must stop there: the
  // second listener is not called, and the drag that had begun gets no end event.
  handle<Clicks>(reload).then = [&](PointerEventData&) { world.clear(); };
  handle<Clicks>(reload);  // a second listener on the node that is gone by now
  handle<Drags>(reload);
  events().pointerDown(at(0, 0));
  events().pointerMove(at(20, 0));
  events().pointerUp(at(20, 0));
  EXPECT_EQ(log, (Log{"reload:begin", "reload:drag", "reload:click"}));
  EXPECT_EQ(world.root().childCount(), 0u);
  world.frame();
  // Once the old nodes have been released, a new tap at the same place finds nothing, so the log
  // keeps its three entries.
  tap(at(0, 0));
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventSystemTest, AButtonRaisesOnClickOnlyWhileInteractableAndAlwaysCatchesThePointer) {
  Node& below = box("below", {0, 0}, {300, 300});
  handle<Clicks>(below);
  Node& node = box("button", {0, 0}, {100, 100});
  auto& button = node.addBehaviour<Button>();
  int clicks = 0;
  auto connection = button.onClick.connect([&] { ++clicks; });
  tap(at(0, 0));
  EXPECT_EQ(clicks, 1);
  // Switching the button off silences onClick but leaves it in the pointer's way, so the tap must
  // not reach the box beneath.
  button.interactable = false;
  tap(at(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  // At x = 120 the tap is outside the button, which ends at 50, but inside the lower box, which
  // reaches 150. This shows that the lower box does respond when it is not covered.
  tap(at(120, 0));
  EXPECT_EQ(log, (Log{"below:click"}));
}

}  // namespace
}  // namespace tb
