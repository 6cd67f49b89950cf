// A path-move board for tests, square or hexagonal: the real controller built through the game's
// own registration (so it has its no-path warning and its preview beside the board) on a fresh
// context with an in-memory store and a recording audio backend. A saved game can be left in the
// store before the board starts; taps go through the pointer path; time moves by exact frames.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board_view.h"
#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/pathmove/game_controller.h"
#include "support/test_context.h"

namespace tb::test {

class PathMoveFixture {
 public:
  static constexpr float kMoveDuration = 0.1f;

  explicit PathMoveFixture(BoardShape shape = BoardShape::Square, std::uint64_t seed = 1);

  // The game's id, its save key: "pathmove" or "hexagon".
  std::string Id() const;

  // Leaves a saved game under the game's id: one string per row, top row first ("." empty).
  void StoreBoard(const std::vector<std::string>& picture, int score = 0, int topScore = 0,
                  bool over = false);
  void StoreText(const std::string& json);

  // Builds the board (5 × 5 unless asked otherwise) and runs its first frame, in which it starts.
  GameController& Start(Vec2i bricksCount = {5, 5});
  // Builds the board without running its first frame.
  GameController& Build(Vec2i bricksCount = {5, 5});
  // Destroys the board and builds a fresh one for the same game, as the next launch would.
  GameController& Restart();

  void Frames(int n);
  // Frames until nothing timed is pending; fails the test if that takes more than ten seconds.
  void Settle();
  // A press and a release on the cell's centre, routed like a touch.
  void Tap(Vec2i cell);
  // A key pressed for one frame.
  void Press(Key key);

  std::vector<std::string> Picture() const;
  NumberedBrick* At(Vec2i cell) const { return game->Field()[cell]; }
  Vec2 Position(Vec2i cell) const;
  // The state of a brick's animation ("Blink" while selected, "Default" at rest).
  static std::string AnimationOf(const NumberedBrick& brick);
  // What the no-path warning plays now ("Hidden" at rest).
  std::string WarningState() const;
  // The names of the clips played so far, in order.
  std::vector<std::string> Sounds() const;
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();
  int BrickCount() const;

  BoardShape shape;
  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node& area;
  Node& controls;
  GameController* game = nullptr;

 private:
  Vec2i bricksCount_{5, 5};
};

}  // namespace tb::test
