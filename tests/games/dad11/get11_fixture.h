// A Dad 11 board for tests: the real controller built on the common board by BuildBoard on a fresh context with
// an in-memory store and a recording audio backend, a way to leave a saved game in the store
// before the board starts (so its start restores it), taps through the pointer path, and time
// that moves only by exact frames of 1/60 s.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/dad11/game_controller_get11.h"
#include "support/test_context.h"

namespace tb::test {

class Get11Fixture {
 public:
  static constexpr const char* kId = "dad11";
  static constexpr float kMoveDuration = 0.1f;

  explicit Get11Fixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id: one string per row, top row first, numbers
  // separated by spaces ("." or 0 for an empty cell).
  void StoreBoard(const std::vector<std::string>& picture, int score = 0, int topScore = 0,
                  bool over = false);
  void StoreText(const std::string& json);

  // Builds the board (a 5 × 5 one unless asked otherwise) and runs its first frame, in which it starts.
  GameController_Get11& Start(Vec2i bricksCount = {5, 5});
  // Destroys the board and builds a fresh one for the same game, as the next launch would.
  GameController_Get11& Restart();

  void Frames(int n);
  // Frames until nothing timed is pending; fails the test if that takes more than ten seconds.
  void Settle();
  // A press and a release on the cell's centre, routed like a touch.
  void Tap(Vec2i cell);

  // The board as a picture in StoreBoard's format.
  std::vector<std::string> Picture() const;
  NumberedBrick* At(Vec2i cell) const { return game->Field()[cell]; }
  Vec2 Position(Vec2i cell) const;
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();
  int Score() const;
  int TopScore() const;

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node& area;
  GameController_Get11* game = nullptr;
};

// The board flattened as the save stores it: cell (x, y) at x · rows + y.
std::vector<int> Flatten(const std::vector<std::string>& picture);

}  // namespace tb::test
