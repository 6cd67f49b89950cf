// Falling bricks as the rest of the build sees it: its board, its saved state, what it adds to a
// `dump` (the falling brick's cell, the preview number, whether a drop is under way) and the
// preview slot beside the board. Scripts steer it with the runner's own `key left`, `key right`,
// `key down`, `tap-cell X Y` (over column X's strip) and `tap` / `drag` (the swipe pad).
#include "core/board_game.h"
#include "core/game_registry.h"
#include "games/falling/falling_board.h"
#include "games/falling/game_controller_2048_bricks.h"

namespace tb {

void RegisterGame_falling(GameRegistry& registry) {
  GameDefinition game = BoardGameDefinition<GameController_2048Bricks>();
  // The board also carries the column strips and the swipe pad.
  game.build = [](Node& parent, const std::string& gameId,
                  const BoardSettings& settings) -> BaseGameController& {
    return BuildFallingBricksBoard(parent, gameId, settings);
  };
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    const auto& falling = static_cast<const GameController_2048Bricks&>(board);
    const Vec2i current = falling.CurrentBrick();
    dump["currentBrick"] = {current.x, current.y};
    dump["nextBrick"] = falling.NextBrickNumber();
    dump["falling"] = falling.IsFalling();
  };
  game.buildControls = [](BaseGameController& board, Node& area) {
    BuildNextBrickSlot(static_cast<GameController_2048Bricks&>(board), area);
  };
  registry.Add(std::move(game));
}

}  // namespace tb
