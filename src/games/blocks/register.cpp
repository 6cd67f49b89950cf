// The block puzzle as the rest of the build sees it: its controller on the common board, its
// figure slots beside the board, what it adds to a `dump`, the `place` command that drags a
// figure through the pointer path as a finger would, and the keys that pick a figure.
#include <charconv>
#include <string>

#include "core/game_registry.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_slots.h"
#include "games/blocks/game_controller_1010.h"

namespace tb {
namespace {

// Cells this far off the board are still a fair place to let go (the figure glides back), but
// no finger goes further.
constexpr long kMaxCell = 1000;

bool ToLong(const std::string& s, long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

// Where on the canvas a brick with `pivot` stands when it lies exactly on `cell`.
Vec2 CellPointOnCanvas(const BaseGameController& board, Vec2i cell, Vec2 pivot) {
  const auto corners = board.fieldTransform->worldCorners();
  const Vec2 c0 = corners[0], c2 = corners[2];
  const Vec2 size{(c2.x - c0.x) / static_cast<float>(board.bricksCount.x),
                  (c2.y - c0.y) / static_cast<float>(board.bricksCount.y)};
  return {c0.x + (static_cast<float>(cell.x) + pivot.x) * size.x, c0.y + (static_cast<float>(cell.y) + pivot.y) * size.y};
}

bool Place(BaseGameController& board, const std::vector<std::string>& args, ScriptActions& actions,
           std::string& error) {
  auto& game = static_cast<GameController1010&>(board);
  long slot = 0, x = 0, y = 0;
  if (!ToLong(args[0], slot) || !ToLong(args[1], x) || !ToLong(args[2], y)) {
    error = "place needs three whole numbers, not \"" + args[0] + " " + args[1] + " " + args[2] + "\"";
    return false;
  }
  const auto& slots = game.FigureControllers();
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
    error = "there is no figure slot " + args[0] + " (slots 0 to " + std::to_string(slots.size() - 1) + ")";
    return false;
  }
  if (x < -kMaxCell || x > kMaxCell || y < -kMaxCell || y > kMaxCell) {
    error = "cell (" + args[1] + ", " + args[2] + ") is too far off the board";
    return false;
  }
  const FigureController& figure = *slots[static_cast<std::size_t>(slot)];
  const auto cells = game.FigureCells(static_cast<int>(slot));
  if (cells.empty()) {
    error = "figure slot " + args[0] + " is empty";
    return false;
  }
  DraggablePiece& piece = figure.Piece();
  const Vec2i target{static_cast<int>(x), static_cast<int>(y)};
  // Pick the figure up in its slot and carry it over the board; once the lift has settled, move
  // the finger by what still separates the first brick from its cell, and let go there.
  const Vec2 from = piece.node().worldPosition();
  const Vec2 over = CellPointOnCanvas(board, target, {0.5f, 0.5f});
  actions.Down(from);
  actions.Drag(lerp(from, over, 0.5f));
  actions.Drag(over);
  actions.Frames(6);
  const auto bricks = piece.Bricks();
  if (bricks.empty()) {
    actions.Up(over);
    return true;
  }
  const Node& first = bricks.front()->node();
  const Vec2 wanted =
      CellPointOnCanvas(board, {target.x + cells.front().x, target.y + cells.front().y}, first.rect().pivot);
  const Vec2 finger = over + (wanted - first.worldPosition());
  actions.Drag(finger);
  actions.Up(finger);
  return true;
}

}  // namespace

void RegisterGame_blocks(GameRegistry& registry) {
  GameDefinition game;
  game.controller = GameController1010::kController;
  game.build = [](Node& parent, const std::string& gameId, const BoardSettings& settings) -> BaseGameController& {
    return BuildBoard<GameController1010>(parent, gameId, settings);
  };
  game.makeState = [] { return std::make_shared<GameState1010>(); };
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    const auto& blocks = static_cast<const GameController1010&>(board);
    const auto* state = blocks.gameState.get();
    dump["figures"] = state ? state->GetFigures() : std::vector<std::int32_t>{};
    dump["figureRotations"] = state ? state->GetFigureRotations() : std::vector<float>{};
    dump["figureIndexes"] = state ? state->GetFigureIndexes() : std::vector<std::int32_t>{};
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < blocks.FigureControllers().size(); ++i) {
      nlohmann::ordered_json slot = nlohmann::ordered_json::array();
      for (Vec2i c : blocks.FigureCells(static_cast<int>(i))) slot.push_back({c.x, c.y});
      cells.push_back(std::move(slot));
    }
    dump["figureCells"] = std::move(cells);
  };
  game.buildControls = [](BaseGameController& board, Node& area) {
    BuildFigureSlots(static_cast<GameController1010&>(board), area);
  };
  game.commands.push_back({"place", "SLOT X Y",
                           "drag the figure of slot SLOT (0, 1, 2) onto the board, the lower-left cell of its "
                           "bounding box over cell X, Y, and let go",
                           3, &Place});
  game.keys.push_back({"1", Key::Digit1, "pick the figure of slot 0 (then arrows, space or enter, escape)"});
  game.keys.push_back({"2", Key::Digit2, "pick the figure of slot 1"});
  game.keys.push_back({"3", Key::Digit3, "pick the figure of slot 2"});
  registry.Add(std::move(game));
}

}  // namespace tb
