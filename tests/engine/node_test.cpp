// The scene tree: sibling order as draw order, finding nodes and behaviours (inactive ones too),
// and the visual-only state (alpha, offset) that animations drive on a whole subtree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Small trees are built under world.root() and checked through the draw list, lookups and sibling
// indices. The fixture makes a World from its own Context. box() gives a node an Image so that it
// appears in the draw list, and drawOrder() reduces a fresh list to node names. drawn() searches
// the list that draw() last stored, so draw() has to come first. The marker behaviours hold no
// logic and serve as types to search for.
struct Marker : Behaviour {
  explicit Marker(int id) : id(id) {}
  int id;
};
struct OtherMarker : Behaviour {};

class NodeTest : public ::testing::Test {
 protected:
  Node& box(Node& parent, const std::string& name) {
    Node& n = parent.createChild(name);
    n.setGraphic<Image>();
    return n;
  }
  std::vector<std::string> drawOrder() const {
    std::vector<std::string> names;
    for (const auto& item : world.draw().items) names.push_back(item.node);
    return names;
  }
  // The pointer leads into lastDraw_, which the next draw() replaces, so copy what you need before
  // drawing again. A node that was not drawn gives nullptr.
  const DrawItem* drawn(const std::string& name) const {
    for (const auto& item : lastDraw_.items) {
      if (item.node == name) return &item;
    }
    return nullptr;
  }
  void draw() { lastDraw_ = world.draw(); }

  // Declared before world, which is built from it and must be destroyed first.
  Context ctx{test::testOptions()};
  World world{ctx};
  DrawList lastDraw_;
};

using Names = std::vector<std::string>;

TEST_F(NodeTest, SiblingOrderIsDrawOrderChildrenOnTopOfTheirParent) {
  Node& a = box(world.root(), "a");
  box(a, "a.child");
  Node& b = box(world.root(), "b");
  Node& c = box(world.root(), "c");
  EXPECT_EQ(drawOrder(), (Names{"a", "a.child", "b", "c"}));
  EXPECT_EQ(b.siblingIndex(), 1);

  a.setAsLastSibling();
  EXPECT_EQ(drawOrder(), (Names{"b", "c", "a", "a.child"}));
  EXPECT_EQ(a.siblingIndex(), 2);
  EXPECT_EQ(b.siblingIndex(), 0);

  // From b, c, a this moves c from index 1 to 0 and shifts b up to 1.
  c.setSiblingIndex(0);
  EXPECT_EQ(drawOrder(), (Names{"c", "b", "a", "a.child"}));
  c.setSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(drawOrder(), (Names{"b", "a", "a.child", "c"}));
}

TEST_F(NodeTest, InactiveAndTransparentNodesAreNotDrawn) {
  Node& a = box(world.root(), "a");
  box(a, "a.child");
  Node& b = box(world.root(), "b");
  b.image()->color = Color{1, 1, 1, 0};
  box(b, "b.child");  // a transparent graphic hides only itself
  // Unlike b's zero alpha, this hides a.child as well, although the child itself was never
  // deactivated.
  a.setActive(false);
  EXPECT_EQ(drawOrder(), (Names{"b.child"}));
}

TEST_F(NodeTest, FindByNameSearchesTheWholeTreeInactiveNodesIncluded) {
  Node& board = world.root().createChild("board");
  Node& hidden = board.createChild("hidden");
  Node& deep = hidden.createChild("deep");
  hidden.setActive(false);
  EXPECT_EQ(world.find("deep"), &deep);
  EXPECT_EQ(board.find("hidden"), &hidden);
  EXPECT_EQ(deep.find("board"), nullptr);  // only descendants
  EXPECT_EQ(world.find("missing"), nullptr);
  EXPECT_TRUE(deep.isDescendantOf(board));
  EXPECT_FALSE(board.isDescendantOf(deep));
}

TEST_F(NodeTest, FindAllListsBehavioursOfATypeInTreeOrderInactiveNodesIncluded) {
  Node& first = world.root().createChild("first");
  first.addBehaviour<Marker>(1);
  Node& off = first.createChild("off");
  off.addBehaviour<Marker>(2);
  off.addBehaviour<OtherMarker>();
  off.setActive(false);
  Node& second = world.root().createChild("second");
  // A disabled behaviour on an active node must be listed too, so 3 is expected below.
  second.addBehaviour<Marker>(3).setEnabled(false);

  std::vector<int> ids;
  for (Marker* m : world.findAll<Marker>()) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(world.findAll<OtherMarker>().size(), 1u);
  // The search begins at the node itself: off's own marker 2 wins over marker 1 on its parent. The
  // new leaf has none, so its search climbs to off and also gives 2.
  EXPECT_EQ(off.getBehaviourInParent<Marker>()->id, 2);
  EXPECT_EQ(off.createChild("leaf").getBehaviourInParent<Marker>()->id, 2);
}

TEST_F(NodeTest, AlphaAndVisualOffsetCarryToTheWholeSubtree) {
  Node& brick = box(world.root(), "brick");
  Node& label = box(brick, "label");
  draw();
  const Vec2 brickCenter = drawn("brick")->center;
  const Vec2 labelCenter = drawn("label")->center;

  brick.alpha = 0.5f;
  brick.visualOffset = {0, 12};  // a bounce lifts the brick together with its number
  label.image()->color = Color{1, 1, 1, 0.8f};
  draw();
  EXPECT_EQ(drawn("brick")->center, (brickCenter + Vec2{0, 12}));
  EXPECT_EQ(drawn("label")->center, (labelCenter + Vec2{0, 12}));
  EXPECT_FLOAT_EQ(drawn("brick")->color.a, 0.5f);
  // The parent's alpha multiplies the label's own: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(drawn("label")->color.a, 0.4f);
  // Visual state never moves the layout.
  EXPECT_EQ(brick.rect().anchoredPosition, (Vec2{0, 0}));
}

}  // namespace
}  // namespace tb
