// The pair-merge game as the rest of the build sees it: its controller on the common board, its
// saved-state type, the piece beside the board, what a `dump` shows of the piece, and the
// script commands that tap the piece and drop it on a cell through the pointer path.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/board_game.h"
#include "core/game_registry.h"
#include "engine/node.h"
#include "games/pairmerge/game_controller_merged.h"
#include "games/pairmerge/merged_brick.h"
#include "games/pairmerge/next_brick_controller.h"
#include "games/pairmerge/piece_controls.h"

namespace tb {
namespace {

constexpr int kCellLimit = 100;  // place-piece accepts cells this far off the board, to test refusals

GameController_Merged& Game(BaseGameController& board) { return static_cast<GameController_Merged&>(board); }

bool toCell(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && out >= -kCellLimit && out <= kCellLimit;
}

bool PlacePieceCommand(BaseGameController& board, const std::vector<std::string>& args,
                       ScriptActions& actions, std::string& error) {
  Vec2i cell;
  if (!toCell(args[0], cell.x) || !toCell(args[1], cell.y)) {
    error = "place-piece needs two whole numbers from " + std::to_string(-kCellLimit) + " to " +
            std::to_string(kCellLimit) + ", not \"" + args[0] + " " + args[1] + "\"";
    return false;
  }
  GameController_Merged& game = Game(board);
  NextBrickController* piece = game.nextBrickController;
  if (!piece || piece->Bricks().empty()) {
    error = "the piece is empty (its bricks are still merging)";
    return false;
  }
  if (const auto pointer = CarryPieceOver(game, cell, actions)) actions.Up(*pointer);
  return true;
}

}  // namespace

void RegisterGame_pairmerge(GameRegistry& registry) {
  GameDefinition game = BoardGameDefinition<GameController_Merged>();
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    const auto& merged = static_cast<const GameController_Merged&>(board);
    dump["nextBricks"] = merged.NextBricks();
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    if (merged.nextBrickController) {
      for (const Vec2i c : merged.nextBrickController->BrickCells(merged.GetBrickSize()))
        cells.push_back({c.x, c.y});
    }
    dump["pieceCells"] = cells;
  };
  game.buildControls = [](BaseGameController& board, Node& area) { BuildPieceControls(Game(board), area); };
  game.commands.push_back({"tap-piece", "", "tap the piece: a quarter turn", 0,
                           [](BaseGameController& board, const std::vector<std::string>&,
                              ScriptActions& actions, std::string& error) {
                             NextBrickController* piece = Game(board).nextBrickController;
                             if (!piece || piece->Bricks().empty()) {
                               error = "the piece is empty (its bricks are still merging)";
                               return false;
                             }
                             actions.Tap(piece->node().worldPosition());
                             return true;
                           }});
  game.commands.push_back({"place-piece", "X Y",
                           "drag the piece and let go with its first brick over board cell X, Y", 2,
                           PlacePieceCommand});
  registry.Add(std::move(game));
}

}  // namespace tb
