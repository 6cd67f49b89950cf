// A path-move board for tests, square or hexagonal: the shared game fixture on the game's own
// registration (so the board has its no-path warning and its preview beside it), with the views
// of a selection, the warning and the bricks that only this game has.
#pragma once

#include <cstdint>
#include <string>

#include "core/board_view.h"
#include "games/pathmove/game_controller.h"
#include "support/game_fixture.h"

namespace tb::test {

class PathMoveFixture : public GameFixture<GameController> {
 public:
  // The game's id, its save key, is "pathmove" or "hexagon".
  explicit PathMoveFixture(BoardShape shape = BoardShape::Square, std::uint64_t seed = 1);

  // Builds the board (5 × 5 unless asked otherwise) and runs its first frame, in which it starts.
  GameController& Start(Vec2i bricksCount = {5, 5});
  // Builds the board without running its first frame.
  GameController& Build(Vec2i bricksCount = {5, 5});
  // Starts a 5 × 5 board whose preset merges groups of `bricksToMerge`.
  GameController& StartMergingBy(int bricksToMerge);

  // The state of a brick's animation ("Blink" while selected, "Default" at rest).
  static std::string AnimationOf(const NumberedBrick& brick);
  // What the no-path warning plays now ("Hidden" at rest).
  std::string WarningState() const;
  int BrickCount() const;

  BoardShape shape;

 protected:
  // The square or the hexagonal controller, by the shape.
  GameController& MakeBoard(const BoardSettings& settings) override;
};

}  // namespace tb::test
