// A pair-merge board for tests: the shared game fixture on the real controller with its piece
// beside the board, with the game's saved state (the piece's numbers), and the piece dropped,
// held or tapped through the pointer path (a drop by the game's own `place-piece` command).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/pairmerge/game_controller_merged.h"
#include "games/pairmerge/next_brick_controller.h"
#include "support/game_fixture.h"

namespace tb::test {

class PairMergeFixture : public GameFixture<GameController_Merged> {
 public:
  static constexpr const char* kId = "pairmerge";

  explicit PairMergeFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id: the board as a picture and the piece's numbers.
  void Store(const std::vector<std::string>& picture, const std::vector<int>& nextBricks, int score = 0,
             int topScore = 0, bool over = false);

  // Builds the board and its piece and runs the first frame, in which the board starts.
  GameController_Merged& Start(Vec2i bricksCount = {5, 5}, float coinProbability = 0);

  // Drags the piece by the pointer and lets go with its first brick over `cell`.
  void Drop(Vec2i cell);
  // Picks the piece up and holds it with its first brick over `cell`; returns the pointer.
  Vec2 Hold(Vec2i cell);
  // Taps the piece (press and release on it) and runs the frame.
  void TapPiece();

  std::vector<int> Piece() const { return game->NextBricks(); }
  std::vector<Vec2i> PieceCells() const;
  NextBrickController& PieceController() const { return *game->nextBrickController; }
};

}  // namespace tb::test
