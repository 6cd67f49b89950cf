// The block puzzle as the rest of the build sees it: its controller on the common board, its
// figure slots beside the board, what it adds to a `dump`, the `place` command that drags a
// figure through the pointer path as a finger would, and the keys that pick a figure.
#include <charconv>
#include <string>

#include "core/board_game.h"
#include "core/game_registry.h"
#include "games/blocks/figure_drag.h"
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
  if (!DragFigureTo(game, static_cast<int>(slot), {static_cast<int>(x), static_cast<int>(y)}, actions)) {
    error = "figure slot " + args[0] + " is empty";
    return false;
  }
  return true;
}

}  // namespace

void RegisterGame_blocks(GameRegistry& registry) {
  GameDefinition game = BoardGameDefinition<GameController1010>();
  // Bricks here are colours, not numbers: how far a game got is the lines it cleared.
  game.statsHighestText = "stats_lines_cleared";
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
  game.commands.push_back(
      {"place", "SLOT X Y",
       "drag the figure of slot SLOT (0, 1, 2, ...) onto the board, the lower-left cell of its "
       "bounding box over cell X, Y, and let go",
       3, &Place});
  game.keys.push_back({"1", Key::Digit1, "pick the figure of slot 0 (then arrows, space or enter, escape)"});
  game.keys.push_back({"2", Key::Digit2, "pick the figure of slot 1"});
  game.keys.push_back({"3", Key::Digit3, "pick the figure of slot 2"});
  game.keys.push_back({"4", Key::Digit4, "pick the figure of slot 3 (a preset of four or five slots)"});
  game.keys.push_back({"5", Key::Digit5, "pick the figure of slot 4 (a preset of five slots)"});
  registry.Add(std::move(game));
}

}  // namespace tb
