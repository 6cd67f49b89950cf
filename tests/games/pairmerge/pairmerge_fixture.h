// A pair-merge board for tests: the real controller and its piece, built as the screen builds
// them, on a fresh context with an in-memory store and a recording audio backend; a way to leave
// a saved game in the store before the board starts; the piece dropped on a cell through the
// pointer path (by the game's own `place-piece` command); and time that moves only by exact
// frames of 1/60 s.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/pairmerge/game_controller_merged.h"
#include "games/pairmerge/next_brick_controller.h"

namespace tb::test {

class PairMergeFixture : public ScriptActions {
 public:
  static constexpr const char* kId = "pairmerge";
  static constexpr float kMoveDuration = 0.1f;

  explicit PairMergeFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id: the board as a picture (top row first, "." empty).
  void Store(const std::vector<std::string>& picture, const std::vector<int>& nextBricks, int score = 0,
             int topScore = 0, bool over = false);
  void StoreText(const std::string& json);

  // Builds the board and its piece and runs the first frame, in which the board starts.
  GameController_Merged& Start(Vec2i bricksCount = {5, 5}, float coinProbability = 0);

  // Drags the piece by the pointer and lets go with its first brick over `cell`.
  void Drop(Vec2i cell);
  // Picks the piece up and holds it with its first brick over `cell`; returns the pointer.
  Vec2 Hold(Vec2i cell);
  // Taps the piece (press and release on it) and runs the frame.
  void TapPiece();
  // Settles the board: frames until nothing timed is pending (at most ten seconds).
  void Settle();
  void Seconds(float seconds);

  std::vector<std::string> Picture() const;
  std::vector<int> Piece() const { return game->NextBricks(); }
  std::vector<Vec2i> PieceCells() const;
  NextBrickController& PieceController() const { return *game->nextBrickController; }
  Vec2 CellOnCanvas(Vec2i cell) const { return game->CellCentreOnCanvas(cell); }
  nlohmann::json Stored();
  int Score() const { return game->gameState->Score(); }
  // How often a clip was played.
  int Played(const std::string& clip) const;

  // --- ScriptActions: what the game's commands do ---------------------------------------------
  void Down(Vec2 p) override;
  void Drag(Vec2 p) override;
  void Up(Vec2 p) override;
  void Tap(Vec2 p) override;
  void PressKey(Key key) override;
  void Frames(long count) override;

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node& area;
  Node& controls;
  GameRegistry registry;
  GameController_Merged* game = nullptr;
};

}  // namespace tb::test
