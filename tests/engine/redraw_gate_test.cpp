// A frame reaches the screen only when it draws something else than the one shown.
#include "engine/redraw_gate.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Builds frames of one fixed-size item, so they differ only in position and text, and sends them
// through a single gate. Each expectation depends on the frame shown before it, so the calls
// cannot be reordered.
DrawList frameWith(Vec2 center, const std::string& text = "") {
  DrawList list;
  DrawItem item;
  item.shape = text.empty() ? Shape::Rect : Shape::Text;
  item.center = center;
  item.size = {10, 10};
  item.text = text;
  list.items.push_back(item);
  return list;
}

TEST(RedrawGateTest, OnlyAChangedPictureOrAForcedOnePasses) {
  RedrawGate gate;
  EXPECT_TRUE(gate.pass(frameWith({1, 1}))) << "the first frame is always shown";
  EXPECT_FALSE(gate.pass(frameWith({1, 1})));
  EXPECT_TRUE(gate.pass(frameWith({1, 2})));
  EXPECT_EQ(gate.shown().items.at(0).center, (Vec2{1, 2}));
  EXPECT_FALSE(gate.pass(frameWith({1, 2})));
  EXPECT_TRUE(gate.pass(frameWith({1, 2}), /*force=*/true)) << "an exposed window needs its picture again";
  EXPECT_TRUE(gate.pass(frameWith({1, 2}, "7")));
  DrawList recoloured = frameWith({1, 2}, "7");
  // The items stay the same, so only the background colour can make this frame pass.
  recoloured.clearColor = {1, 0, 0, 1};
  EXPECT_TRUE(gate.pass(recoloured));
  // An empty frame still differs from the picture shown and must replace it once.
  EXPECT_TRUE(gate.pass(DrawList{}));
  EXPECT_FALSE(gate.pass(DrawList{}));
}

}  // namespace
}  // namespace tb
