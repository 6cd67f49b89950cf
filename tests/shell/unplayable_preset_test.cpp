// Presets a game cannot play: each game says which of its presets give a board that takes no
// move or never ends, and the screen refuses those with a log line and a page that says the game
// cannot be loaded, instead of a dead board. The next game still opens.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base_game_controller.h"
#include "screen_fixture.h"
#include "shell/game_selector.h"

namespace tb {
namespace {

using test::TestPreset;

class UnplayablePresetTest : public test::ScreenFixture {};

TEST_F(UnplayablePresetTest, EachGameRefusesThePresetsItCannotPlay) {
  struct Case {
    const char* controller;
    Vec2i bricksCount;
    nlohmann::ordered_json own;  // the game's own members of the board object
    const char* refusal;         // part of the log line; empty when the preset plays
  };
  const Case cases[] = {
      {"GameController_Get11", {1, 1}, {}, "1 cell, fewer than the 2"},
      {"GameController_Get11", {2, 1}, {}, ""},
      {"GameController", {2, 2}, {}, "4 cells, fewer than the 6"},
      {"GameController", {2, 3}, {}, ""},
      {"GameControllerHexagonal", {1, 5}, {}, "5 cells, fewer than the 6"},
      {"GameController_2048Bricks", {32, 6}, {}, "32 columns is wider than 30"},
      {"GameController_2048Bricks", {31, 6}, {}, "wider than 30"},
      {"GameController_2048Bricks", {30, 6}, {}, ""},
      {"GameController1010", {10, 10}, {{"verticalOffset", 1e30}}, "verticalOffset 1e+30"},
      {"GameController1010", {10, 10}, {{"verticalOffset", -2000}}, "off the screen"},
      {"GameController1010", {10, 10}, {{"verticalOffset", -100}}, ""},
      {"GameController_Merged", {5, 5}, {{"verticalOffset", 1e30}}, "off the screen"},
      {"GameController_Rings", {3, 3}, {{"colorsCount", 0}}, "0 ring colours"},
      {"GameController_Rings", {3, 3}, {{"startColorsCount", 0}}, "0 ring colours"},
      {"GameController_Rings", {3, 3}, {{"verticalOffset", 1e30}}, "off the screen"},
      {"GameController_Rings", {3, 3}, {{"colorsCount", 1}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " " + c.own.dump());
    world.reset();  // a world goes before the context its boards store into
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    GamePreset preset = TestPreset("odd");
    preset.controller = c.controller;
    preset.board.bricksCount = c.bricksCount;
    for (const auto& [key, value] : c.own.items()) preset.board.raw[key] = value;
    Build({preset, TestPreset("other")});

    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(screen->CurrentBoard() == nullptr, refused);
    EXPECT_EQ(Visible(GameSelector::kCannotLoadNode), refused);
    if (refused) {
      EXPECT_TRUE(ctx->log().contains("Game \"odd\" cannot be played with its preset: "));
      EXPECT_TRUE(ctx->log().contains(c.refusal));
      EXPECT_EQ(TextOf(GameSelector::kCannotLoadNode), "This game cannot be loaded");
      EXPECT_FALSE(ctx->prefs().hasKey("odd")) << "nothing is stored for a game that never ran";
    }
    ASSERT_TRUE(Press("next"));
    ASSERT_NE(screen->CurrentBoard(), nullptr);
    EXPECT_EQ(screen->CurrentBoard()->node().name(), "other");
    EXPECT_FALSE(Visible(GameSelector::kCannotLoadNode)) << "the next game's page has its board";
  }
}

}  // namespace
}  // namespace tb
