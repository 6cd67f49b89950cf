// The path-move merge game as the rest of the build sees it: one game on two boards, the square
// `GameController` and the hexagonal `GameControllerHexagonal`, each with its no-path warning, its
// preview beside the board and the preview and selection in a `dump`.
#include <nlohmann/json.hpp>

#include "core/board_game.h"
#include "core/game_registry.h"
#include "engine/layout_group.h"
#include "engine/node.h"
#include "games/pathmove/game_controller.h"
#include "games/pathmove/game_controller_hexagonal.h"
#include "games/pathmove/no_path_warning.h"

namespace tb {
namespace {

template <class Controller>
GameDefinition PathMoveGame(BoardShape shape) {
  GameDefinition game = BoardGameDefinition<Controller>(shape);
  // The board also carries its no-path warning.
  game.build = [shape](Node& parent, const std::string& gameId,
                       const BoardSettings& settings) -> BaseGameController& {
    auto& board = BuildBoard<Controller>(parent, gameId, settings, shape);
    AddNoPathWarning(board, gameId + "_no_path", "No path!");
    return board;
  };
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    const auto& game = static_cast<const GameController&>(board);
    dump["preview"] = game.PreviewNumbers();
    const auto selected = game.SelectedCoords();
    dump["selected"] =
        selected ? nlohmann::ordered_json::array({selected->x, selected->y}) : nlohmann::ordered_json();
  };
  game.buildControls = [](BaseGameController& board, Node& area) {
    Node& preview = area.createChild("NextBricks");
    preview.rect().stretch();
    preview.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, area.size().y * 0.2f);
    static_cast<GameController&>(board).nextBricksParent = &preview;
  };
  // A newcomer cannot tell the three bricks under the board from the board's own.
  game.controlsCaption = "next_bricks";
  return game;
}

}  // namespace

void RegisterGame_pathmove(GameRegistry& registry) {
  registry.Add(PathMoveGame<GameController>(BoardShape::Square));
  registry.Add(PathMoveGame<GameControllerHexagonal>(BoardShape::Hexagonal));
}

}  // namespace tb
