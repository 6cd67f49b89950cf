// Dad 11 as the rest of the build sees it: its controller, built on the common board.
#include "core/board_game.h"
#include "core/game_registry.h"
#include "games/dad11/game_controller_get11.h"

namespace tb {

void RegisterGame_dad11(GameRegistry& registry) {
  registry.Add(BoardGameDefinition<GameController_Get11>());
}

}  // namespace tb
