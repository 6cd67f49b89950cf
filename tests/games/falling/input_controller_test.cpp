// The three input controllers on their own, routed like real touches and keys: swipes and taps
// with their two thresholds, the column strips by child index, the arrow keys in their order,
// and commands that nobody hears.
#include "games/falling/input_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "engine/context.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "engine/world.h"
#include "games/falling/pointer_input_controller.h"
#include "games/falling/standalone_input_controller.h"
#include "games/falling/tap_input_controller.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Commands = std::vector<std::string>;

// A canvas with a swipe pad over its lower half and four column strips over its upper half, and
// every command written down as it is raised.
class InputControllerTest : public ::testing::Test {
 protected:
  InputControllerTest() {
    Node& pad = world.root().createChild("Pad");
    pad.rect().anchorAt({0.5f, 0.25f}, {720, 600});
    pad.setGraphic<Image>().color = {0, 0, 0, 0};
    pad.addBehaviour<PointerInputController>();
    // The arrow keys are the board's player input; a bare board frame is enough to give it.
    board = &pad.addBehaviour<BaseGameController>();
    pad.addBehaviour<StandaloneInputController>(*board);

    Node& columns = world.root().createChild("Columns");
    columns.rect().anchorAt({0.5f, 0.75f}, {400, 400});
    columns.addBehaviour<TapInputController>();
    for (int i = 0; i < 4; ++i) {
      Node& strip = columns.createChild("Column " + std::to_string(i));
      strip.rect().anchorMin = strip.rect().anchorMax = {0, 0};
      strip.rect().sizeDelta = {100, 400};
      strip.rect().anchoredPosition = {50.0f + 100.0f * static_cast<float>(i), 200};
      strip.setGraphic<Image>();
    }
    world.frame();  // the controllers start

    auto& commands = InputController::Of(ctx);
    connections.push_back(commands.Left.connect([this] { heard.emplace_back("left"); }));
    connections.push_back(commands.Right.connect([this] { heard.emplace_back("right"); }));
    connections.push_back(commands.Down.connect([this] { heard.emplace_back("down"); }));
    connections.push_back(
        commands.Move.connect([this](int v) { heard.push_back("move " + std::to_string(v)); }));
  }

  // A gesture on the pad: press at x = 100 (canvas), move through the given offsets, release at
  // the last one.
  void Swipe(const std::vector<float>& path) {
    const float y = 300;
    world.events().pointerDown({100, y});
    for (float dx : path) world.events().pointerMove({100 + dx, y});
    world.events().pointerUp({100 + (path.empty() ? 0 : path.back()), y});
  }
  // The centre of strip i, in canvas units.
  Vec2 Strip(int i) const { return {160.0f + 100.0f * static_cast<float>(i), 960}; }

  Context ctx{test::testOptions()};
  World world{ctx};
  BaseGameController* board = nullptr;
  Commands heard;
  std::vector<Connection> connections;
};

TEST_F(InputControllerTest, SwipesAndTapsOnThePad) {
  struct Case {
    const char* what;
    std::vector<float> path;
    Commands expected;
  };
  const Case cases[] = {
      {"a tap without movement drops", {}, {"down"}},
      {"50 to the right, no drag command: a swipe right", {50}, {"right"}},
      {"50 to the left: a swipe left", {-50}, {"left"}},
      {"exactly 20: still a tap", {20}, {"down"}},
      {"21: a swipe", {21}, {"right"}},
      {"a drag of exactly 80 steers once, the release nothing more", {40, 80}, {"right"}},
      {"a drag of 170 steers at 80 and 160", {40, 80, 120, 160, 170}, {"right", "right"}},
      {"100 right and back: right at 80, left 80 short of it", {50, 80, 100, 50, 20, 0}, {"right", "left"}},
      {"a drag of 79 is a swipe when released", {40, 79}, {"right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    Swipe(c.path);
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(InputControllerTest, TheStripsMoveToTheTouchedColumnFollowTheFingerAndDropOnRelease) {
  world.events().pointerDown(Strip(3));
  EXPECT_EQ(heard, (Commands{"move 3"})) << "the fourth strip is column 3";
  world.events().pointerUp(Strip(3));
  EXPECT_EQ(heard, (Commands{"move 3", "down"}));

  heard.clear();
  world.events().pointerDown(Strip(0));
  world.events().pointerMove(Strip(1));
  world.events().pointerMove(Strip(2));
  world.events().pointerMove({Strip(2).x, 100});  // off the strips: no column to go to
  world.events().pointerUp({Strip(2).x, 100});
  EXPECT_EQ(heard, (Commands{"move 0", "move 1", "move 2", "down"}));
}

TEST_F(InputControllerTest, ArrowKeysRaiseLeftThenRightThenDown) {
  ctx.input().pressKey(Key::Down);
  ctx.input().pressKey(Key::Right);
  ctx.input().pressKey(Key::Left);
  world.frame();
  EXPECT_EQ(heard, (Commands{"left", "right", "down"}));
  world.frame();
  EXPECT_EQ(heard.size(), 3u) << "a key counts in the frame it went down";
}

TEST_F(InputControllerTest, ArrowKeysGoQuietWhileTheBoardIsCovered) {
  const struct {
    const char* what;
    bool panel;  // else the board's input is held
  } cases[] = {
      {"a panel over the game has the keyboard", true},
      {"the board is locked or over", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.panel) {
      ctx.input().capture();
    } else {
      board->HoldInput(true);
    }
    ctx.input().pressKey(Key::Left);
    ctx.input().pressKey(Key::Down);
    world.frame();
    EXPECT_TRUE(heard.empty());
    ctx.input().release();
    board->HoldInput(false);
    ctx.input().pressKey(Key::Right);
    world.frame();
    EXPECT_EQ(heard, Commands{"right"}) << "uncovered, the keys play again";
    heard.clear();
  }
}

TEST_F(InputControllerTest, CommandsWithoutSubscribersGoNowhere) {
  connections.clear();
  Swipe({});
  Swipe({100});
  world.events().pointerDown(Strip(1));
  world.events().pointerUp(Strip(1));
  ctx.input().pressKey(Key::Left);
  world.frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(InputController::Of(ctx).Left.empty());
}

}  // namespace
}  // namespace tb
