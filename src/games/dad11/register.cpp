// Dad 11 as the rest of the build sees it: its controller, built on the common board.
#include "core/game_registry.h"
#include "games/dad11/game_controller_get11.h"

namespace tb {

void RegisterGame_dad11(GameRegistry& registry) {
  GameDefinition game;
  game.controller = GameController_Get11::kController;
  game.build = [](Node& parent, const std::string& gameId, const BoardSettings& settings) -> BaseGameController& {
    return BuildBoard<GameController_Get11>(parent, gameId, settings);
  };
  game.makeState = [] { return std::make_shared<GameState>(); };
  registry.Add(std::move(game));
}

}  // namespace tb
