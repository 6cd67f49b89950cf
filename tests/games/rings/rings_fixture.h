// A rings board for tests: the shared game fixture on the real controller, built from the shipped
// preset with the real assets and themes, with the piece's home beside the board, the game's
// saved state (every cell's rings, the piece, the colours in play) and drops of the piece
// through the pointer path, as a finger makes them.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"
#include "support/game_fixture.h"

namespace tb::test {

constexpr RingSlots kEmpty{-1, -1, -1};

// A 3 × 3 board of empty cells in save order (cell x · 3 + y), to fill in with At.
struct RingBoard {
  std::vector<RingSlots> cells = std::vector<RingSlots>(9, kEmpty);
  RingSlots& At(int x, int y) { return cells[static_cast<std::size_t>(x) * 3 + y]; }
};

class RingsFixture : public GameFixture<GameController_Rings> {
 public:
  static constexpr const char* kId = "rings";

  explicit RingsFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id.
  void StoreGame(const RingBoard& board, RingSlots piece, int colors = 8, int score = 0, bool over = false);

  // Builds the board from the shipped preset (members of `overrides` replace its own) and runs
  // its first frame, in which it starts.
  GameController_Rings& Start(const nlohmann::ordered_json& overrides = nlohmann::ordered_json::object());

  // Drags the piece from its home over the cell and releases it there, as a finger would.
  void Drop(Vec2i cell);

  std::vector<RingSlots> Board() const { return game->BoardSlots(); }
  RingSlots Piece() const { return game->NextRing() ? game->NextRing()->Slots() : kEmpty; }
  RingsController& Cell(Vec2i c) const { return *game->Rings()[c]; }
  // How often the board has ended a game, across restarts.
  int GameOvers() const { return gameOvers_; }

 protected:
  // The board, counting its game overs.
  GameController_Rings& MakeBoard(const BoardSettings& settings) override;

 private:
  int gameOvers_ = 0;
  Connection gameOver_;
};

}  // namespace tb::test
