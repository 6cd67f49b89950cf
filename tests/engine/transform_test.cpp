// The rectangle transform: how anchors, pivot, anchored position and size delta place a rectangle
// in its parent, and how parent scale and rotation carry into canvas space.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "actual " << actual << " expected " << expected;
  EXPECT_NEAR(actual.y, expected.y, eps) << "actual " << actual << " expected " << expected;
}

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    // A 400 × 200 panel centred on the 720 × 1280 canvas: its lower-left corner is (160, 540).
    panel.rect().anchorAt({0.5f, 0.5f}, {400, 200});
  }
  Context ctx{test::testOptions()};
  World world{ctx};
  // Made from the world's root, so it must stay declared after the world. The constructor body
  // runs once all members exist and then places the panel.
  Node& panel = world.root().createChild("panel");
};

struct PlacementCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 size, worldPosition, lowerLeft, upperRight;
};

TEST_F(TransformTest, AnchorsPivotPositionAndSizeDeltaPlaceTheRectangle) {
  // clang-format off
  const std::vector<PlacementCase> cases = {
      // what, anchor min, anchor max, pivot, anchored position, size delta;
      //   then the expected size, world position, lower-left and upper-right corners
      {"centred, offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {50, 30},
       {50, 30}, {370, 660}, {345, 645}, {395, 675}},
      {"stretched with an inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40},
       {380, 160}, {360, 640}, {170, 560}, {550, 720}},
      {"lower-left corner, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10},
       {10, 10}, {165, 545}, {165, 545}, {175, 555}},
      {"upper-right corner, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20},
       {20, 20}, {560, 740}, {540, 720}, {560, 740}},
      {"stretched across, pivot at the bottom", {0, .5f}, {1, .5f}, {.5f, 0}, {0, -100}, {0, 20},
       {400, 20}, {360, 540}, {160, 540}, {560, 560}},
      {"top-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {30, 30},
       {30, 30}, {170, 730}, {170, 700}, {200, 730}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node& n = panel.createChild(c.what);
    // The size is the anchor span times the parent's size, plus the size delta: the stretched case
    // gives 400 - 20 = 380 by 200 - 40 = 160. The pivot lands on the anchor point plus the
    // anchored position: in the first case (360, 640) + (10, 20) = (370, 660), and half the size
    // to each side gives the corners (345, 645) and (395, 675).
    n.rect().anchorMin = c.anchorMin;
    n.rect().anchorMax = c.anchorMax;
    n.rect().pivot = c.pivot;
    n.rect().anchoredPosition = c.anchoredPosition;
    n.rect().sizeDelta = c.sizeDelta;
    expectNear(n.size(), c.size);
    expectNear(n.worldPosition(), c.worldPosition);
    // The corners run clockwise from the lower-left one, so the second and fourth mix the
    // coordinates of the two given in the table.
    const auto corners = n.worldCorners();
    expectNear(corners[0], c.lowerLeft);
    expectNear(corners[1], {c.lowerLeft.x, c.upperRight.y});
    expectNear(corners[2], c.upperRight);
    expectNear(corners[3], {c.upperRight.x, c.lowerLeft.y});
  }
}

TEST_F(TransformTest, TheCanvasIsTheRootRectangle) {
  expectNear(world.root().size(), World::kCanvasSize);
  expectNear(world.root().worldCorners()[0], {0, 0});
  expectNear(world.root().worldCorners()[2], World::kCanvasSize);
  expectNear(panel.worldPosition(), {360, 640});
}

TEST_F(TransformTest, ParentScaleAndCounterClockwiseRotationCarryIntoCanvasSpace) {
  panel.rect().rotation = 90;  // counter-clockwise: the panel's +x points up the canvas
  panel.rect().localScale = {2, 2, 1};
  Node& child = panel.createChild("child");
  child.rect().anchorAt({0.5f, 0.5f}, {20, 10});
  child.rect().anchoredPosition = {50, 0};

  // The offset (50, 0) is doubled by the panel's scale to (100, 0), then turned by 90° to (0, 100)
  // and added to the panel's pivot at (360, 640).
  expectNear(child.worldPosition(), {360, 740});
  const auto c = child.worldCorners();  // the child's own lower-left, upper-left, upper-right, lower-right
  // The lower-left corner is (-10, -5) from the child's pivot, doubled to (-20, -10) and turned to
  // (10, -20), which puts it to the lower right of (360, 740) on the canvas.
  expectNear(c[0], {370, 720});
  expectNear(c[1], {350, 720});
  expectNear(c[2], {350, 760});
  expectNear(c[3], {370, 760});
  EXPECT_FLOAT_EQ(child.worldRotation(), 90);
  expectNear(child.worldScale(), {2, 2});

  // The child's own rotation adds to its parent's: −90 brings its edges back to the axes.
  child.rect().rotation = -90;
  const auto upright = child.worldCorners();
  // The rotations cancel but the scale of 2 stays, so the child is an upright 40 × 20 rectangle,
  // still centred on (360, 740).
  expectNear(upright[0], {340, 730});
  expectNear(upright[2], {380, 750});
}

TEST_F(TransformTest, ScreenPointToLocalUndoesTheWorldTransform) {
  // The uneven scale combined with the child's own rotation skews the child on the canvas. Undoing
  // one angle and one scale would not bring the points back; the whole matrix has to be inverted.
  panel.rect().rotation = 30;
  panel.rect().localScale = {1.5f, 0.5f, 1};
  Node& child = panel.createChild("child");
  child.rect().anchorAt({0.2f, 0.7f}, {60, 40});
  child.rect().pivot = {0, 1};
  child.rect().rotation = -75;

  Vec2 local;
  ASSERT_TRUE(child.screenPointToLocal(child.worldPosition(), local));
  expectNear(local, {0, 0});  // local space has its origin at the pivot
  // With its pivot at the top left, the child's local rectangle spans x from 0 to 60 and y from
  // -40 to 0. The second point is its lower-right corner, and the last two lie outside: the
  // conversion is not limited to the rectangle.
  for (Vec2 p : {Vec2{0, 0}, Vec2{60, -40}, Vec2{-13.5f, 7.25f}, Vec2{200, 300}}) {
    SCOPED_TRACE(::testing::Message() << "local " << p);
    ASSERT_TRUE(child.screenPointToLocal(child.worldMatrix().apply(p), local));
    expectNear(local, p);
  }
}

TEST_F(TransformTest, ContainsCanvasPointFollowsTheRotatedRectangle) {
  Node& bar = panel.createChild("bar");
  bar.rect().anchorAt({0.5f, 0.5f}, {100, 20});
  bar.rect().rotation = 90;  // now 20 wide and 100 tall around (360, 640)
  const struct {
    Vec2 point;
    bool inside = false;
  } cases[] = {
      {{360, 640}, true},  {{360, 685}, true},  {{365, 595}, true}, {{380, 640}, false},
      {{360, 700}, false}, {{400, 645}, false}, {{369, 689}, true}, {{371, 689}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bar.containsCanvasPoint(c.point), c.inside) << c.point;
  }
}

TEST_F(TransformTest, AZeroScaleRectangleHasNoLocalSpaceAndContainsNothing) {
  panel.rect().localScale = {0, 1, 1};
  Vec2 local{7, 7};
  // A scale of 0 in x squeezes the panel to a line, so its matrix has no inverse. Even the panel's
  // own pivot point must be turned down, not divided by zero.
  EXPECT_FALSE(panel.screenPointToLocal({360, 640}, local));
  EXPECT_FALSE(panel.containsCanvasPoint({360, 640}));
}

TEST_F(TransformTest, SetWorldPositionLandsThePivotOnThePoint) {
  panel.rect().rotation = -40;
  panel.rect().localScale = {0.5f, 2, 1};
  Node& child = panel.createChild("child");
  child.rect().anchorMin = {1, 0};
  child.rect().anchorMax = {1, 0.5f};
  child.rect().pivot = {0.25f, 1};
  child.rect().anchoredPosition = {-30, 12};
  Node& grandchild = child.createChild("grandchild");
  grandchild.rect().pivot = {0, 0};
  grandchild.rect().rotation = 15;

  for (Vec2 target : {Vec2{100, 100}, Vec2{360, 640}, Vec2{700, 1200}}) {
    SCOPED_TRACE(::testing::Message() << "target " << target);
    child.setWorldPosition(target);
    expectNear(child.worldPosition(), target);
    // Moved after its parent, because moving the parent carries the grandchild along. The extra
    // offset makes the target differ from the parent's own pivot point.
    grandchild.setWorldPosition(target + Vec2{5, -9});
    expectNear(grandchild.worldPosition(), target + Vec2{5, -9});
  }
  // Only the position moves: anchors, pivot and size stay.
  EXPECT_EQ(child.rect().pivot, (Vec2{0.25f, 1}));
  EXPECT_EQ(child.rect().anchorMax, (Vec2{1, 0.5f}));
}

}  // namespace
}  // namespace tb
