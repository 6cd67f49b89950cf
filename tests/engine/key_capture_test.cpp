// A panel's hold on the keyboard lasts exactly as long as the panel is shown: panels nest, a hidden
// one gives the keys back, and so does one destroyed while shown.
#include "engine/key_capture.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/input.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

TEST(KeyCaptureTest, HoldsTheKeysWhileAnyPanelIsShown) {
  Context ctx(test::testOptions());
  World world(ctx);
  const Input& input = ctx.input();
  Node& shop = world.root().createChild("Shop");
  shop.addBehaviour<KeyCapture>();
  EXPECT_TRUE(input.captured());

  Node& card = world.root().createChild("Card");
  card.addBehaviour<KeyCapture>();
  shop.setActive(false);
  EXPECT_TRUE(input.captured()) << "the card still has them";
  card.destroyImmediate();
  EXPECT_FALSE(input.captured()) << "a panel destroyed while shown gives them back";

  shop.setActive(true);
  EXPECT_TRUE(input.captured());
  shop.setActive(false);
  shop.setActive(false);
  EXPECT_FALSE(input.captured());
}

}  // namespace
}  // namespace tb
