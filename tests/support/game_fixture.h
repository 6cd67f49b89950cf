// What every game's test fixture stands on: the real controller, built as the screen builds it
// (through the game's registration, with its controls beside the board), on a fresh context with
// an in-memory store and a recording audio backend; a saved game left in the store before the
// board starts, so its start resumes it as a later launch would; taps, drags and keys through the
// pointer path and the input, as a player makes them; and time that moves only by exact frames
// of 1/60 s. A game's own fixture adds its saved-state fields, its own input and its own views.
//
// Boards are pictures, one string per row, top row first, numbers separated by spaces ("." or 0
// for an empty cell), as BoardPicture writes them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/board_settings.h"
#include "core/game_registry.h"
#include "core/world_actions.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "support/board_picture.h"
#include "support/test_context.h"

namespace tb::test {

// The board flattened as the save stores it: cell (x, y) at x · rows + y.
std::vector<int> Flatten(const std::vector<std::string>& picture);

// A fresh context (in-memory store, fixed seed, the real assets), recording audio and a world on
// it. Apart from the fixture so that the world exists before the hand that plays on it.
struct TestScene {
  explicit TestScene(std::uint64_t seed);

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
};

// The part that does not depend on the controller's type. Its ScriptActions (Down, Drag, Up,
// Tap, PressKey, Frames) each take effect in the frame they run, as in a script.
class GameFixtureBase : public TestScene, public WorldActions {
 public:
  // How long a brick's step takes on the boards the fixtures build from Settings.
  static constexpr float kMoveDuration = 0.1f;

  // `id` is the game's id: its save key and its board's name. The board area is 500 × 500 in
  // the middle of the canvas until the game's fixture lays it out otherwise.
  GameFixtureBase(std::string id, std::uint64_t seed);

  const std::string& Id() const { return id_; }

  // Leaves a saved game under the game's id: a board and its scores (a game that stores more adds
  // its own members to SavedGameJson).
  void StoreBoard(const std::vector<std::string>& picture, int score = 0, int topScore = 0,
                  bool over = false);
  void StoreText(const std::string& json);
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();

  // Frames until nothing timed is pending; fails the test if that takes more than ten seconds.
  void Settle();
  // Frames of 1/60 s until `seconds` have passed (rounded to whole frames).
  void Seconds(float seconds);

  // The names of the clips played so far, in order, and how often one of them was.
  std::vector<std::string> Sounds() const;
  int PlaysOf(const std::string& clip) const;
  // The log lines so far that contain `text`, and whether there is one.
  std::vector<std::string> LogLines(const std::string& text);
  bool Logged(const std::string& text) { return ctx.log().contains(text); }

  Node& area;
  // Where the game's own controls go (a piece, figure slots, a preview).
  Node& controls;

 protected:
  // The members every saved game has, in the order the games store them; a fixture adds its
  // game's own before StoreText(json.dump()).
  static nlohmann::ordered_json SavedGameJson(const std::vector<int>& field, int score, int topScore,
                                              bool over);
  // Settings for a board of `bricksCount` cells with no coins and steps of kMoveDuration.
  static BoardSettings Settings(Vec2i bricksCount);
  // Removes the board and whatever the game built beside it.
  void DestroyBoard(Node& board);

 private:
  std::string id_;
};

template <class Controller>
class GameFixture : public GameFixtureBase {
 public:
  using GameFixtureBase::GameFixtureBase;

  // Destroys the board and its controls and builds them again from the same settings, as the
  // next launch would.
  Controller& Restart() {
    DestroyBoard(game->node());
    game = nullptr;
    return StartWith(settings_);
  }

  // A press and a release on the cell's centre, routed like a touch; the board takes it at once,
  // and no frame runs.
  void TapCell(Vec2i cell) {
    const Vec2 p = game->CellCentreOnCanvas(cell);
    world.events().pointerDown(p);
    world.events().pointerUp(p);
  }
  // Runs the game's own script command `name` on the board, as a script line would.
  void RunCommand(const std::string& name, const std::vector<std::string>& args) {
    const GameDefinition* definition = GameRegistry::Of(ctx).Find(Controller::kController);
    ASSERT_TRUE(definition) << Controller::kController << " is not registered";
    for (const GameCommand& c : definition->commands) {
      if (c.name != name) continue;
      std::string error;
      EXPECT_TRUE(c.run(*game, args, *this, error)) << error;
      return;
    }
    ADD_FAILURE() << Controller::kController << " has no command " << name;
  }

  // The board as a picture in StoreBoard's format.
  std::vector<std::string> Picture() const { return BoardPicture(game->Field()); }
  NumberedBrick* At(Vec2i cell) const { return game->Field()[cell]; }
  Vec2 Position(Vec2i cell) const {
    return game->GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
  }
  int Score() const { return game->gameState->Score(); }
  int TopScore() const { return game->gameState->TopScore(); }

  Controller* game = nullptr;

 protected:
  // Builds the board and runs its first frame, in which it starts.
  Controller& StartWith(const BoardSettings& settings) {
    BuildWith(settings);
    world.frame();
    return *game;
  }
  // Builds the board without running its first frame.
  Controller& BuildWith(const BoardSettings& settings) {
    settings_ = settings;
    game = &MakeBoard(settings);
    return *game;
  }
  // How the board and its controls are built: by default through the game's registration, which
  // the game's fixture makes in its constructor.
  virtual Controller& MakeBoard(const BoardSettings& settings) {
    return BuildRegistered(Controller::kController, settings);
  }
  Controller& BuildRegistered(const std::string& controller, const BoardSettings& settings) {
    const GameDefinition* definition = GameRegistry::Of(ctx).Find(controller);
    if (!definition) throw std::logic_error(controller + " is not registered");
    auto& board = static_cast<Controller&>(definition->build(area, Id(), settings));
    if (definition->buildControls) definition->buildControls(board, controls);
    return board;
  }

 private:
  BoardSettings settings_;
};

}  // namespace tb::test
