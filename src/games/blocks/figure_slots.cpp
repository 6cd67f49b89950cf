#include "games/blocks/figure_slots.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/draggable_piece.h"
#include "engine/node.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/game_controller_1010.h"

namespace tb {
namespace {

// A figure at rest fills this much of its slot, so neighbouring figures never touch.
constexpr float kRestFill = 0.9f;

}  // namespace

void BuildFigureSlots(GameController1010& board, Node& area) {
  const int slots = board.OwnSettings().figureSlots;
  const Vec2 size = area.size();
  const Vec2 slotSize{size.x / static_cast<float>(slots), size.y};
  const Vec2 cell = board.GetBrickSize();
  const Vec2 panelSize{cell.x * 4, cell.y * 4};
  const float rest = std::min(slotSize.x / panelSize.x, slotSize.y / panelSize.y) * kRestFill;
  for (int i = 0; i < slots; ++i) {
    Node& slot = area.createChild("FigureSlot" + std::to_string(i));
    slot.rect().anchorAt({(static_cast<float>(i) + 0.5f) / static_cast<float>(slots), 0.5f}, slotSize);
    Node& panel = slot.createChild("Figure" + std::to_string(i));
    panel.rect().anchorAt({0.5f, 0.5f}, panelSize);
    panel.rect().localScale = {rest, rest, 1};
    DraggablePieceConfig config;
    config.lift = DraggablePieceConfig::Lift::OnPress;
    config.verticalOffset = board.OwnSettings().verticalOffset;
    config.heldScale = Vec3{1, 1, 1};
    // The slot's figure lives beside the piece on the same node; the board may go first when
    // the screen is rebuilt.
    const NodeRef<GameController1010> game(board, board.node());
    config.board = [game]() -> const BaseGameController* { return game.get(); };
    config.cellOffsets = [game, i] {
      const GameController1010* b = game.get();
      return b ? b->FigureOffsets(i) : std::vector<Vec2i>{};
    };
    config.drop = [game](DraggablePiece& piece) {
      FigureController* figure = piece.node().getBehaviour<FigureController>();
      GameController1010* b = game.get();
      return figure && b && b->FigureOnPointerUp(*figure);
    };
    auto& piece = panel.addBehaviour<DraggablePiece>(std::move(config));
    board.AddFigureSlot(panel.addBehaviour<FigureController>(i, piece));
  }
}

}  // namespace tb
