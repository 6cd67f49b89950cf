// A falling-brick board for tests: the shared game fixture on the real board (controller, strips,
// swipe pad, arrow keys), with the game's saved state (the falling brick's cell and the preview
// number) and a tap over a column's strip. Settle waits for what is timed, not for the steady
// fall, which never ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/falling/game_controller_2048_bricks.h"
#include "support/game_fixture.h"

namespace tb::test {

class FallingFixture : public GameFixture<GameController_2048Bricks> {
 public:
  static constexpr const char* kId = "falling";

  explicit FallingFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id: the board as a picture, the falling brick's cell and
  // the preview number.
  void StoreGame(const std::vector<std::string>& picture, Vec2i currentBrick, int nextBrick, int score = 0,
                 int topScore = 0, bool over = false);

  // Builds the board (5 × 7 unless asked otherwise; `board` members override the preset's
  // settings) and runs its first frame, in which it starts.
  GameController_2048Bricks& Start(Vec2i bricksCount = {5, 7}, const nlohmann::ordered_json& board = {});

  // A press and a release on the centre of a cell (over its column's strip), then a frame.
  void TapColumn(int column, int row = 0);

  // The game's own log lines so far.
  std::vector<std::string> GameLog() { return LogLines("Falling bricks"); }

 protected:
  // The board alone, without the preview slot the game's registration puts beside it.
  GameController_2048Bricks& MakeBoard(const BoardSettings& settings) override;
};

}  // namespace tb::test
