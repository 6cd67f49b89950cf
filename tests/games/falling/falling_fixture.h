// A falling-brick board for tests: the real board (controller, strips, swipe pad, arrow keys)
// built on a fresh context with an in-memory store and a recording audio backend, a way to leave
// a saved game in the store before the board starts, the player's commands by key and by touch,
// and time that moves only by exact frames of 1/60 s.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/context.h"
#include "engine/input.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/falling/game_controller_2048_bricks.h"

namespace tb::test {

class FallingFixture {
 public:
  static constexpr const char* kId = "falling";
  static constexpr float kMoveDuration = 0.1f;

  explicit FallingFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id: the board as a picture (top row first, "." for an
  // empty cell), the falling brick's cell and the preview number.
  void StoreGame(const std::vector<std::string>& picture, Vec2i currentBrick, int nextBrick, int score = 0,
                 int topScore = 0, bool over = false);
  void StoreText(const std::string& json);

  // Builds the board (5 × 7 unless asked otherwise; `board` members override the preset's
  // settings) and runs its first frame, in which it starts.
  GameController_2048Bricks& Start(Vec2i bricksCount = {5, 7}, const nlohmann::ordered_json& board = {});
  // Destroys the board and builds a fresh one for the same game, as paging back would.
  GameController_2048Bricks& Restart();

  void Frames(int n);
  // Frames until nothing timed is pending (the steady fall does not count); fails the test if
  // that takes more than ten seconds.
  void Settle();
  // A key that goes down, seen in the next frame, which runs.
  void Key(tb::Key key);
  // A press and a release on the centre of a cell (over its column's strip), then a frame.
  void TapColumn(int column, int row = 0);

  std::vector<std::string> Picture() const;
  NumberedBrick* At(Vec2i cell) const { return game->Field()[cell]; }
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();
  int Score() const { return game->gameState->Score(); }
  // The game's own log lines so far.
  std::vector<std::string> GameLog();

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node& area;
  GameController_2048Bricks* game = nullptr;

 private:
  Vec2i bricksCount_{5, 7};
  nlohmann::ordered_json board_;
};

}  // namespace tb::test
