// The three themed views: which colour of the theme each one takes, the clamped table lookups,
// the kept alpha, painting at the first frame and on every change, and silence once destroyed.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "themes/set_camera_color.h"
#include "themes/set_theme_background.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"
#include "support/test_context.h"

namespace tb {
namespace {

using ColorType = SetThemeColor::ColorType;

// Dividing by 100 puts the step in all three channels, so grey(35) is 0.35, 0.35, 0.35 with alpha
// 1. Expected values come from the same call as the theme's own, so both sides hold the same
// rounded float.
Color grey(float step) { return {step / 100.0f, step / 100.0f, step / 100.0f, 1.0f}; }

// Every colour of the theme is a different grey: tens for the single colours, the table's own
// range for each table (labels 21…, bricks 31…, buttons 41…44), so any mix-up shows.
std::shared_ptr<ThemePreset> makeTheme(float alpha = 1.0f) {
  auto t = std::make_shared<ThemePreset>();
  t->name = "test_theme";
  t->labelColors = {grey(21), grey(22), grey(23)};
  t->spriteColors = {grey(31), grey(32), grey(33), grey(34), grey(35)};
  t->buttonColors = {grey(41), grey(42), grey(43), grey(44)};
  t->emptyColor = grey(50);
  t->fieldColor = grey(60);
  t->text = grey(70);
  // The parameter reaches the background alone; every other colour stays opaque. That is why the
  // alpha tests work with ColorType::Background.
  t->backgroundColor = grey(80).withAlpha(alpha);
  t->backgroundSprite = "Backgrounds/paper";
  return t;
}

class ThemeViewsTest : public ::testing::Test {
 protected:
  // The members declared below are already built when this body runs, so ctx and theme can be used
  // here. The theme is current before a test adds its first view, which gives the first frame
  // something to paint.
  ThemeViewsTest() {
    UserProgress::Current(ctx).SetCurrentGameId("dad11");
    controller().SetCurrentTheme(theme);
  }
  ThemeController& controller() { return ThemeController::Instance(ctx); }
  // A new node with an image, last under the root.
  Node& element(const char* name = "element") {
    // Tests dereference node.image() without a check, so the Image has to be set before the node
    // is handed out.
    Node& node = world.root().createChild(name);
    node.setGraphic<Image>();
    return node;
  }

  // Declaration order matters: world is constructed from ctx, so ctx must come first, and it is
  // then also destroyed after world.
  Context ctx{test::testOptions()};
  World world{ctx};
  std::shared_ptr<ThemePreset> theme = makeTheme();
};

TEST_F(ThemeViewsTest, SetThemeColorTakesTheColourOfItsType) {
  struct Case {
    ColorType type = ColorType::Text;
    int index = 0;
    Color expected;
  };
  // For example, Button has four entries, so index 7 falls back to the last one, grey(44), and -1
  // to the first, grey(41). Sprite 4 is the last valid index of five and needs no clamping.
  const Case cases[] = {
      {ColorType::Text, 0, grey(70)},
      {ColorType::Background, 0, grey(80)},
      {ColorType::Field, 0, grey(60)},
      {ColorType::Label, 1, grey(22)},
      {ColorType::Sprite, 4, grey(35)},
      {ColorType::Empty, 0, grey(50)},
      {ColorType::Button, 2, grey(43)},
      // Out-of-range indices are clamped to the table.
      {ColorType::Button, 7, grey(44)},
      {ColorType::Button, -1, grey(41)},
      {ColorType::Label, 99, grey(23)},
      {ColorType::Sprite, -5, grey(31)},
      // The single colours ignore the index.
      {ColorType::Text, 9, grey(70)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.index);
    Node& node = element();
    Image& image = *node.image();
    // Red occurs nowhere in the theme, so an untouched image cannot be mistaken for a painted one.
    image.color = {1, 0, 0, 1};
    node.addBehaviour<SetThemeColor>(c.type, c.index);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1})) << "painted before its first frame";
    world.frame();
    EXPECT_EQ(image.color, c.expected);
    // Each case removes its node at once, so the next one runs without the previous view still
    // listening.
    node.destroyImmediate();
  }
}

TEST_F(ThemeViewsTest, SetThemeColorPaintsTextsToo) {
  Node& node = world.root().createChild("label");
  Text& text = node.setGraphic<Text>();
  node.addBehaviour<SetThemeColor>(ColorType::Label, 2);
  world.frame();
  EXPECT_EQ(text.color, grey(23));
}

TEST_F(ThemeViewsTest, SetThemeColorRepaintsOnEveryThemeChange) {
  Node& node = element();
  Image& image = *node.image();
  node.addBehaviour<SetThemeColor>(ColorType::Field);
  world.frame();
  // A second preset is built instead of editing the current one, and no frame runs before the
  // check: the repaint has to happen inside SetCurrentTheme.
  auto other = makeTheme();
  other->fieldColor = {0.1f, 0.2f, 0.3f, 1.0f};
  controller().SetCurrentTheme(other);
  EXPECT_EQ(image.color, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST_F(ThemeViewsTest, WithoutSetAlphaTheElementKeepsItsOwnAlpha) {
  struct Case {
    bool setAlpha = true;
    float themeAlpha = 1;
    float expectedAlpha = 1;
  };
  // With setAlpha off, a theme alpha of 0.6 is ignored and the element's own 0.3 stays; with it
  // on, 0.6 replaces 0.3.
  const Case cases[] = {{false, 1.0f, 0.3f}, {false, 0.6f, 0.3f}, {true, 1.0f, 1.0f}, {true, 0.6f, 0.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setAlpha);
    Node& node = element();
    Image& image = *node.image();
    image.color = {1, 1, 1, 0.3f};
    node.addBehaviour<SetThemeColor>(ColorType::Background, 0, c.setAlpha);
    world.frame();
    // This is the second paint after the one in the first frame, so a kept alpha has to survive
    // both.
    controller().SetCurrentTheme(makeTheme(c.themeAlpha));  // a theme change after the start
    EXPECT_EQ(image.color, grey(80).withAlpha(c.expectedAlpha));
    node.destroyImmediate();
  }
}

TEST_F(ThemeViewsTest, AColorTypeOutsideTheEnumerationIsAnError) {
  // -1 and 7 lie just outside the seven types used in the table test above, one on each side.
  for (int value : {-1, 7, 100}) {
    SCOPED_TRACE(value);
    Node& node = element();
    Image& image = *node.image();
    image.color = {1, 0, 0, 1};
    auto& view = node.addBehaviour<SetThemeColor>();
    view.colorType = static_cast<ColorType>(value);
    // UpdateColor is called directly and no frame runs in this test, so the exception arrives
    // here. The check after it shows that the throw comes before any write to the image.
    EXPECT_THROW(view.UpdateColor(*theme), std::out_of_range);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
    node.destroyImmediate();
  }
}

TEST_F(ThemeViewsTest, AnEmptyTableLeavesTheColourAlone) {
  Node& node = element();
  Image& image = *node.image();
  auto& view = node.addBehaviour<SetThemeColor>(ColorType::Button, 0);
  world.frame();
  auto bare = makeTheme();
  bare->buttonColors.clear();
  // The first frame has already painted grey(41). Resetting to red makes a repaint from the old
  // table show up as well.
  image.color = {1, 0, 0, 1};
  view.UpdateColor(*bare);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
}

TEST_F(ThemeViewsTest, ADestroyedViewIsNoLongerPainted) {
  // Only the difference from this starting count is tested, so listeners registered by anything
  // else do not matter.
  const std::size_t listeners = controller().ThemeChanged.size();
  Node& node = element();
  node.addBehaviour<SetThemeColor>(ColorType::Text);
  node.addBehaviour<SetThemeBackground>();
  node.addBehaviour<SetCameraColor>();
  world.frame();
  // Each of the three views has added one listener by the end of its first frame.
  EXPECT_EQ(controller().ThemeChanged.size(), listeners + 3);
  node.destroy();
  world.frame();
  EXPECT_EQ(controller().ThemeChanged.size(), listeners);
  // The clear colour belongs to the world and can still be read once the node is gone. The next
  // theme's background differs from it only in alpha, 0.5 against 1.
  const Color clear = world.clearColor;
  controller().SetCurrentTheme(makeTheme(0.5f));  // must reach none of them
  EXPECT_EQ(world.clearColor, clear);
}

TEST_F(ThemeViewsTest, SetThemeBackgroundShowsThePictureInTheBackgroundColour) {
  Node& node = element("background");
  Image& image = *node.image();
  auto& view = node.addBehaviour<SetThemeBackground>();
  EXPECT_EQ(view.image, nullptr) << "taken at the start";
  world.frame();
  EXPECT_EQ(view.image, &image);
  EXPECT_EQ(image.picture, "Backgrounds/paper");
  EXPECT_EQ(image.color, grey(80));

  auto translucent = makeTheme(0.4f);
  // An empty sprite name must overwrite the earlier picture, not leave it showing.
  translucent->backgroundSprite = "";
  controller().SetCurrentTheme(translucent);
  EXPECT_EQ(image.picture, "");
  EXPECT_EQ(image.color, grey(80).withAlpha(0.4f)) << "all four channels";
}

TEST_F(ThemeViewsTest, SetThemeBackgroundWithoutAnImageOnlyWarns) {
  // The node is created directly because element() would give it an Image.
  Node& node = world.root().createChild("bare");
  node.addBehaviour<SetThemeBackground>();
  world.frame();
  // A theme change takes the view through a second paint without an image, which must also pass
  // without failing. The log check holds however often the warning was written.
  controller().SetCurrentTheme(makeTheme());
  EXPECT_TRUE(ctx.log().contains("SetThemeBackground on \"bare\" has no image"));
}

TEST_F(ThemeViewsTest, SetCameraColorClearsTheScreenInTheBackgroundColour) {
  // The node needs no graphic, since this view writes to world.clearColor.
  world.root().createChild("camera").addBehaviour<SetCameraColor>();
  world.frame();
  EXPECT_EQ(world.clearColor, grey(80));
  auto night = makeTheme();
  night->backgroundColor = {0.05f, 0.06f, 0.07f, 1.0f};
  controller().SetCurrentTheme(night);
  EXPECT_EQ(world.clearColor, (Color{0.05f, 0.06f, 0.07f, 1.0f}));
}

}  // namespace
}  // namespace tb
