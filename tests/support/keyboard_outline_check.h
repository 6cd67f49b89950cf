// The rule every game's keyboard outline keeps, checked on one game at a time: the first key
// shows the outline in the keyboard's two tones; a press of the pointer hides it; the next key
// shows it again.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "support/game_fixture.h"
#include "themes/control_colors.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace tb::test {

// `outline` finds the node of the outline (null where there is none); `awayFromTheBoard` is a
// point where a press of the pointer plays nothing.
inline void ExpectTheKeyboardOutlineHidesAtAPointerPress(GameFixtureBase& f, Key key,
                                                         const std::function<Node*()>& outline,
                                                         Vec2 awayFromTheBoard = {2, 2}) {
  const auto shown = [&] {
    const Node* o = outline();
    return o && o->activeInHierarchy();
  };
  f.PressKey(key);
  f.Frames(1);
  ASSERT_TRUE(shown()) << "the first key shows the outline";
  Node* outer = outline();
  const Node* inner = outer->find("Inner");
  ASSERT_TRUE(inner && inner->activeInHierarchy() && outer->image() && inner->image())
      << "drawn as two outlines";
  const ThemePreset* theme = ThemeController::Instance(f.ctx).CurrentTheme().get();
  ASSERT_NE(theme, nullptr);
  const auto sameHue = [](const Color& a, const Color* b) {
    return b && a.r == b->r && a.g == b->g && a.b == b->b;
  };
  EXPECT_TRUE(sameHue(outer->image()->color, SetThemeColor::Pick(*theme, control_colors::kHighlightOuter)));
  EXPECT_TRUE(sameHue(inner->image()->color, SetThemeColor::Pick(*theme, control_colors::kHighlightInner)));

  f.Tap(awayFromTheBoard);
  f.Frames(1);
  EXPECT_FALSE(shown()) << "back to the pointer";
  f.PressKey(key);
  f.Frames(1);
  EXPECT_TRUE(shown()) << "a key brings it back";
}

}  // namespace tb::test
