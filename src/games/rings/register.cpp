// The rings game as the rest of the build sees it: its controller on the common board, its
// saved-state type, what it adds to a `dump` (every cell's slots, the piece's, the colours in
// play), the `place-ring` command, and the piece's home beside the board.
#include <string>

#include "core/board_game.h"
#include "core/draggable_piece.h"
#include "core/game_registry.h"
#include "core/piece_carry.h"
#include "engine/node.h"
#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"

namespace tb {
namespace {

bool PlaceRing(BaseGameController& board, const std::vector<std::string>& args, ScriptActions& actions,
               std::string& error) {
  auto& game = static_cast<GameController_Rings&>(board);
  int x = 0, y = 0;
  try {
    std::size_t usedX = 0, usedY = 0;
    x = std::stoi(args[0], &usedX);
    y = std::stoi(args[1], &usedY);
    if (usedX != args[0].size() || usedY != args[1].size()) throw std::invalid_argument("trailing");
  } catch (const std::exception&) {
    error = "place-ring needs two whole numbers, the cell's column and row";
    return false;
  }
  if (!game.Rings().contains({x, y})) {
    error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
            std::to_string(game.bricksCount.x) + " x " + std::to_string(game.bricksCount.y) + " board";
    return false;
  }
  NextRingController* piece = game.NextRing();
  if (!piece || game.IsAnimating()) {
    error = "no ring piece is on offer now (wait, or settle, first)";
    return false;
  }
  // Through the pointer path, as a finger drags it.
  DraggablePiece* drag = piece->Drag();
  if (!drag) {
    error = "no ring piece is on offer now (wait, or settle, first)";
    return false;
  }
  if (const auto finger = CarryPiece(game, *drag, {x, y}, actions)) {
    actions.Up(*finger);
    actions.Frames(1);
  }
  return true;
}

nlohmann::ordered_json SlotsJson(const RingSlots& slots) { return {slots[0], slots[1], slots[2]}; }

}  // namespace

void RegisterGame_rings(GameRegistry& registry) {
  GameDefinition game = BoardGameDefinition<GameController_Rings>();
  // The board holds rings, not numbers: how far a game got is the rings it cleared.
  game.statsHighestText = "stats_rings_cleared";
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    const auto& rings = static_cast<const GameController_Rings&>(board);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const RingSlots& slots : rings.BoardSlots()) cells.push_back(SlotsJson(slots));
    dump["rings"] = std::move(cells);
    const NextRingController* piece = rings.NextRing();
    dump["nextRing"] = piece ? SlotsJson(piece->Slots()) : nlohmann::ordered_json::array();
    dump["colors"] = rings.CurrentColorsCount();
  };
  game.buildControls = [](BaseGameController& board, Node& area) {
    static_cast<GameController_Rings&>(board).SetNextRingParent(area);
  };
  game.commands.push_back({"place-ring", "X Y",
                           "drag the ring piece onto the cell in column X, row Y and release it there", 2,
                           &PlaceRing});
  registry.Add(std::move(game));
}

}  // namespace tb
