// Dad 11 without a pointer: the keyboard highlight shows with the first key, is drawn as two
// outlines (one reads on any brick), and goes away at the next press of the pointer until a key
// is used again; its own tap does not hide it.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "get11_fixture.h"
#include "support/keyboard_outline_check.h"
#include "themes/control_colors.h"
#include "themes/set_theme_color.h"

namespace tb::test {
namespace {

class Get11KeyboardTest : public ::testing::Test {
 protected:
  bool HighlightShown() {
    const Node* cursor = f.game->fieldTransform->find("Cursor");
    return cursor && cursor->activeInHierarchy();
  }

  Get11Fixture f;
};

TEST_F(Get11KeyboardTest, TheHighlightIsTwoOutlinesInTheColoursEveryThemeIsHeldTo) {
  f.Start();
  f.PressKey(Key::Right);
  ASSERT_TRUE(HighlightShown());
  Node* outer = f.game->fieldTransform->find("Cursor");
  const Node* inner = outer->find("Inner");
  ASSERT_NE(inner, nullptr);
  const auto* outerColour = outer->getBehaviour<SetThemeColor>();
  const auto* innerColour = inner->getBehaviour<SetThemeColor>();
  ASSERT_TRUE(outerColour && innerColour);
  EXPECT_EQ(outerColour->colorType, control_colors::kHighlightOuter);
  EXPECT_EQ(innerColour->colorType, control_colors::kHighlightInner);
}

TEST_F(Get11KeyboardTest, APointerPressHidesTheHighlightUntilTheNextKey) {
  f.Start();
  f.PressKey(Key::Right);
  ASSERT_TRUE(HighlightShown());
  f.PressKey(Key::Space);  // the keyboard's own tap
  f.Settle();
  EXPECT_TRUE(HighlightShown()) << "the highlight's own tap keeps it";

  f.Tap(f.game->CellCentreOnCanvas({3, 3}));
  f.Frames(1);
  EXPECT_FALSE(HighlightShown()) << "back to the pointer";
  f.Settle();
  f.PressKey(Key::Left);
  EXPECT_TRUE(HighlightShown());
}

TEST_F(Get11KeyboardTest, KeepsTheRuleOfEveryKeyboardOutline) {
  f.Start();
  ExpectTheKeyboardOutlineHidesAtAPointerPress(f, Key::Right,
                                               [&] { return f.game->fieldTransform->find("Cursor"); });
}

}  // namespace
}  // namespace tb::test
