// A Dad 11 board for tests: the shared game fixture on the game's own board of 5 × 5 cells.
#pragma once

#include <cstdint>

#include "games/dad11/game_controller_get11.h"
#include "support/game_fixture.h"

namespace tb::test {

class Get11Fixture : public GameFixture<GameController_Get11> {
 public:
  static constexpr const char* kId = "dad11";

  explicit Get11Fixture(std::uint64_t seed = 1);

  // Builds the board (a 5 × 5 one unless asked otherwise) and runs its first frame, in which it starts.
  GameController_Get11& Start(Vec2i bricksCount = {5, 5});
};

}  // namespace tb::test
