#include "games/rings/next_ring_controller.h"

#include "core/draggable_piece.h"
#include "engine/node.h"
#include "games/rings/ring_cell_template.h"

namespace tb {

void NextRingController::Init(const RingCellTemplate& cell,
                              std::function<const BaseGameController*()> board) {
  RingsController& view = cell.Instantiate(node(), "Rings");
  view.node().rect().anchorMin = view.node().rect().anchorMax = {0.5f, 0.5f};
  view.node().rect().anchoredPosition = {0, 0};
  ringsController = &view;

  DraggablePieceConfig config;
  config.lift = DraggablePieceConfig::Lift::OnPress;
  config.verticalOffset = verticalOffset;
  config.heldScale = Vec3{1, 1, 1};  // at home it may be shown smaller; held, it is cell-sized
  config.board = std::move(board);
  config.cellOffsets = [] { return std::vector<Vec2i>{{0, 0}}; };  // one cell view, one cell
  // The game answers through PointerUp: it clears the piece when it takes it.
  config.drop = [this](DraggablePiece&) {
    used_ = false;
    PointerUp.emit(*this);
    return used_;
  };
  auto& drag = node().addBehaviour<DraggablePiece>(std::move(config));
  drag.AddBrick(view);
  // The piece's own connections: the piece outlives neither.
  drag.Pressed.connect([this](DraggablePiece&) { PointerDown.emit(*this); }).release();
  drag_ = &drag;
}

void NextRingController::SetState(int index, int value) const {
  if (ringsController) ringsController->Merge(index, value);
}

void NextRingController::Clear() {
  used_ = true;
  node().destroy();
}

bool NextRingController::Held() const { return drag_ && drag_->IsHeld(); }

void NextRingController::start() {
  rectTransform = &node();
  cachedPosition = node().rect().anchoredPosition;
}

Vec2 NextRingController::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
  if (!drag_) return cachedPosition;
  const Vec2 p = drag_->ScreenPointToAnchoredPosition(screenPoint);
  return {p.x, p.y + verticalOffset};
}

}  // namespace tb
