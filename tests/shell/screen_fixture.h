// The real screen for shell tests: a context on the shipped assets (or a folder a test writes),
// a world, and the main screen built on the games a test gives, with helpers to press named
// controls, read texts and run frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "shell/game_preset.h"
#include "shell/main_screen.h"
#include "support/pair_game.h"
#include "support/test_context.h"

namespace tb::test {

// A Dad 11 board under another id and price: enough to page through and lock.
inline GamePreset TestPreset(const std::string& id, Price price = {}) {
  GamePreset p;
  p.id = id;
  p.title = "Game " + id;
  p.controller = "GameController_Get11";
  p.price = price;
  p.board.bricksCount = {4, 4};
  return p;
}

// The pair game from the test tree, which has controls of its own beside the board.
inline GamePreset PairPreset(const std::string& id, Price price = {}) {
  GamePreset p = TestPreset(id, price);
  p.controller = PairGame::kController;
  p.board.bricksCount = {3, 3};
  return p;
}

class ScreenFixture : public ::testing::Test {
 protected:
  // Builds the screen with these games (the shipped catalog when empty) and runs its first frame.
  void Build(std::vector<GamePreset> presets = {}) {
    RegisterAllGames(GameRegistry::Of(*ctx));
    RegisterPairGame(GameRegistry::Of(*ctx));
    screen = presets.empty() ? std::make_unique<MainScreen>(*ctx, *world)
                             : std::make_unique<MainScreen>(*ctx, *world, std::move(presets));
    screen->Build();
    world->frame();
  }
  bool Press(const std::string& name) {
    Node* control = FindVisibleNode(*world, name);
    if (!control) return false;
    ClickAt(*world, CanvasCentre(*control));
    world->frame();
    return true;
  }
  bool Visible(const std::string& name) { return FindVisibleNode(*world, name) != nullptr; }
  std::string TextOf(const std::string& name) {
    Node* node = world->find(name);
    return node && node->text() ? node->text()->text : "(no text " + name + ")";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->frame();
  }
  UserProgress& progress() { return UserProgress::Current(*ctx); }
  float timeScale() { return ctx->clock().timeScale(); }

  std::unique_ptr<Context> ctx = std::make_unique<Context>(testOptions());
  std::unique_ptr<World> world = std::make_unique<World>(*ctx);
  std::unique_ptr<MainScreen> screen;
};

}  // namespace tb::test
