// The brick template: what a preset's "brick" object sets, and the node tree of a copy (shadow,
// body, text or picture label, the state machine) that the numbered brick works on.
#include "core/brick_template.h"

#include <string>

#include <gtest/gtest.h>

#include "core/numbered_brick.h"
#include "engine/animator.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

TEST(BrickTemplateTest, ThePresetsBrickObjectSetsLookMoveAndLabel) {
  struct Case {
    const char* what = "";
    const char* json = "";
    bool textLabel = true;
    bool imageLabel = false;
    Vec2 pivot;
    float moveDuration = 0;
  };
  // The label name sets both flags together, and a value that is not a string keeps the text-only
  // default. A pivot must be an array of exactly two numbers and is otherwise dropped whole: [0,
  // "top"] gives {0.5, 0.5}, not {0, 0.5}.
  const Case cases[] = {
      {"not an object", "7", true, false, {0.5f, 0.5f}, 0.1f},
      {"defaults", "{}", true, false, {0.5f, 0.5f}, 0.1f},
      {"text label", R"({"label": "text"})", true, false, {0.5f, 0.5f}, 0.1f},
      {"picture label", R"({"label": "picture"})", false, true, {0.5f, 0.5f}, 0.1f},
      {"both labels", R"({"label": "both"})", true, true, {0.5f, 0.5f}, 0.1f},
      {"a label that is no name", R"({"label": 1})", true, false, {0.5f, 0.5f}, 0.1f},
      {"pivot and move", R"({"pivot": [0, 0.25], "moveDuration": 0.09})", true, false, {0, 0.25f}, 0.09f},
      {"malformed pivot", R"({"pivot": [0, "top"]})", true, false, {0.5f, 0.5f}, 0.1f},
      {"pivot of three", R"({"pivot": [0, 1, 2]})", true, false, {0.5f, 0.5f}, 0.1f},
      {"move as text", R"({"moveDuration": "slow"})", true, false, {0.5f, 0.5f}, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = BrickTemplate::FromJson(Json::parse(c.json));
    EXPECT_EQ(t.textLabel, c.textLabel);
    EXPECT_EQ(t.imageLabel, c.imageLabel);
    EXPECT_EQ(t.pivot, c.pivot);
    EXPECT_FLOAT_EQ(t.moveDuration, c.moveDuration);
  }
  const auto look =
      BrickTemplate::FromJson(Json::parse(R"({"cornerRadius": 0.2, "inset": 0.05, "fontScale": 0.5})"));
  EXPECT_FLOAT_EQ(look.cornerRadius, 0.2f);
  EXPECT_FLOAT_EQ(look.inset, 0.05f);
  EXPECT_FLOAT_EQ(look.fontScale, 0.5f);
}

TEST(BrickTemplateTest, ACopyHasShadowBodyLabelsAndAnimator) {
  Context ctx{test::testOptions()};
  World world{ctx};
  BrickTemplate t;
  // Unequal sides and an off-centre pivot, so that a mix-up of width and height or of x and y
  // would show.
  t.size = {80, 60};
  t.pivot = {0.25f, 0.75f};
  t.moveDuration = 0.2f;
  t.imageLabel = true;
  NumberedBrick& brick = t.Instantiate(world.root(), "Brick 1,2");
  Node& root = brick.node();

  EXPECT_EQ(root.name(), "Brick 1,2");
  // With both anchors at the corner, anchoredPosition is measured from there, as the positions
  // from GetBrickPosition are.
  EXPECT_EQ(root.rect().anchorMin, (Vec2{0, 0})) << "anchored at the parent's lower-left corner";
  EXPECT_EQ(root.rect().anchorMax, (Vec2{0, 0}));
  EXPECT_EQ(root.rect().pivot, (Vec2{0.25f, 0.75f}));
  EXPECT_EQ(root.size(), (Vec2{80, 60}));
  EXPECT_FLOAT_EQ(brick.moveDuration, 0.2f);

  // Stops the test if the count is off, since the children are then fetched by index. Later
  // children are drawn over earlier ones, so the shadow has to come first and the labels last.
  ASSERT_EQ(root.childCount(), 4u);
  const char* names[] = {"Shadow", "Body", "Label", "LabelImage"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(root.child(i).name(), names[i]) << "drawn in this order";
  Node& shadow = root.child(0);
  Node& body = root.child(1);
  ASSERT_NE(shadow.image(), nullptr);
  EXPECT_FALSE(shadow.image()->raycastTarget);
  ASSERT_NE(body.image(), nullptr);
  EXPECT_EQ(brick.sprite, body.image()) << "the body is the themed sprite";
  EXPECT_TRUE(body.image()->raycastTarget) << "the body catches the click";
  EXPECT_EQ(brick.label, &root.child(2));
  ASSERT_NE(brick.label->text(), nullptr);
  // The font follows the brick's height, here 60, not its width of 80.
  EXPECT_FLOAT_EQ(brick.label->text()->style.size, 60 * t.fontScale);
  EXPECT_EQ(brick.labelImage, &root.child(3));
  ASSERT_NE(brick.labelImage->image(), nullptr);
  EXPECT_EQ(brick.labelImage->image()->shape, Shape::Picture);
  // The picture lies over the body, so it must let the pointer through for the body to be hit.
  EXPECT_FALSE(brick.labelImage->image()->raycastTarget);

  auto* animator = root.getBehaviour<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), "Default");
  // No frame runs between the trigger and the check: the state has to change at once, whichever
  // state the previous trigger left.
  for (const char* trigger : {"Land", "Merge", "Blink", "Default"}) {
    animator->setTrigger(trigger);
    EXPECT_EQ(animator->currentState(), trigger);
  }

  BrickTemplate pictureOnly;
  pictureOnly.textLabel = false;
  pictureOnly.imageLabel = true;
  NumberedBrick& p = pictureOnly.Instantiate(world.root(), "picture");
  // A label the template leaves out is a null pointer with no node behind it, so code using label
  // or labelImage has to check first.
  EXPECT_EQ(p.label, nullptr);
  EXPECT_NE(p.labelImage, nullptr);
  EXPECT_EQ(p.node().find("Label"), nullptr);

  BrickTemplate hexagon;
  // Points are fractions of the brick's box, from 0 to 1: this hexagon has corners at mid-height
  // left and right and flat edges at the top and bottom.
  hexagon.outline = {{0, 0.5f}, {0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}};
  NumberedBrick& h = hexagon.Instantiate(world.root(), "hexagon");
  for (const char* part : {"Shadow", "Body"}) {
    const Image* image = h.node().find(part)->image();
    EXPECT_EQ(image->shape, Shape::Polygon) << part << " follows the outline";
    EXPECT_EQ(image->points, hexagon.outline) << part;
  }
}

TEST(BrickTemplateTest, LandingAndMergingReturnToRest) {
  Context ctx{test::testOptions()};
  World world{ctx};
  // The template is a temporary that ends with this statement, so the brick must not depend on it
  // afterwards.
  NumberedBrick& brick = BrickTemplate{}.Instantiate(world.root(), "brick");
  world.frame();
  auto* animator = brick.node().getBehaviour<Animator>();
  for (const char* trigger : {"Land", "Merge"}) {
    SCOPED_TRACE(trigger);
    animator->setTrigger(trigger);
    // Thirty frames are half a second, by which time the state has gone back to Default without a
    // further trigger. The scale must be exactly 1, so repeated landings and merges cannot add up
    // to a drift in size.
    for (int i = 0; i < 30; ++i) world.frame();
    EXPECT_EQ(animator->currentState(), "Default");
    EXPECT_EQ(brick.node().rect().localScale, (Vec3{1, 1, 1}));
  }
}

}  // namespace
}  // namespace tb
