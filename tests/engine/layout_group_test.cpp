// The layout group: children in a centred row or column with spacing, inactive ones left out.
#include "engine/layout_group.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

class LayoutGroupTest : public ::testing::Test {
 protected:
  Node& item(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node& n = group.createChild("item");
    n.rect().sizeDelta = size;
    n.rect().pivot = pivot;
    n.rect().anchoredPosition = {999, 999};  // wherever it was before
    return n;
  }
  static float left(const Node& n) { return n.worldCorners()[0].x; }
  static float top(const Node& n) { return n.worldCorners()[2].y; }
  static Vec2 centre(const Node& n) {
    const auto c = n.worldCorners();
    return (c[0] + c[2]) * 0.5f;
  }

  Context ctx{test::testOptions()};
  World world{ctx};
  Node& group = world.root().createChild("group");  // 100 × 100 at the canvas centre (360, 640)
};

TEST_F(LayoutGroupTest, ARowRunsLeftToRightCentredWithSpacing) {
  group.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, 10.0f);
  Node& a = item({100, 40});
  item({30, 30}).setActive(false);  // takes no room
  Node& b = item({50, 60}, {0, 1});
  Node& c = item({100, 20}, {1, 0});
  world.frame();
  // 100 + 10 + 50 + 10 + 100 = 270 wide, centred on x = 360.
  EXPECT_FLOAT_EQ(left(a), 225);
  EXPECT_FLOAT_EQ(left(b), 335);
  EXPECT_FLOAT_EQ(left(c), 395);
  for (Node* n : {&a, &b, &c}) EXPECT_FLOAT_EQ(centre(*n).y, 640);
  EXPECT_EQ(b.size(), (Vec2{50, 60}));  // children keep their own sizes
}

TEST_F(LayoutGroupTest, AColumnRunsTopToBottomCentredWithSpacing) {
  group.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Vertical, 5.0f);
  Node& a = item({40, 40});
  Node& b = item({60, 60}, {0, 0});
  item({30, 30}).setActive(false);
  Node& c = item({20, 20}, {1, 1});
  world.frame();
  // 40 + 5 + 60 + 5 + 20 = 130 tall, centred on y = 640.
  EXPECT_FLOAT_EQ(top(a), 705);
  EXPECT_FLOAT_EQ(top(b), 660);
  EXPECT_FLOAT_EQ(top(c), 595);
  for (Node* n : {&a, &b, &c}) EXPECT_FLOAT_EQ(centre(*n).x, 360);
}

TEST_F(LayoutGroupTest, ChildrenAddedOrShownLaterArePlacedOnTheNextFrame) {
  group.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, 0.0f);
  world.frame();  // no children yet: nothing to do
  Node& a = item({100, 100});
  Node& b = item({100, 100});
  b.setActive(false);
  world.frame();
  EXPECT_FLOAT_EQ(left(a), 310);
  b.setActive(true);
  world.frame();
  EXPECT_FLOAT_EQ(left(a), 260);
  EXPECT_FLOAT_EQ(left(b), 360);
}

}  // namespace
}  // namespace tb
