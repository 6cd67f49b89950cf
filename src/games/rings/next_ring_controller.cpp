#include "games/rings/next_ring_controller.h"

#include "core/move_helper.h"
#include "engine/node.h"
#include "games/rings/ring_cell_template.h"

namespace tb {

void NextRingController::Init(const RingCellTemplate& cell) {
  RingsController& view = cell.Instantiate(node(), "Rings");
  view.node().rect().anchorMin = view.node().rect().anchorMax = {0.5f, 0.5f};
  view.node().rect().anchoredPosition = {0, 0};
  ringsController = &view;
  // A see-through body the size of the cell, so a press anywhere on the piece takes it.
  auto& hitArea = node().setGraphic<Image>();
  hitArea.color = {0, 0, 0, 0};
}

void NextRingController::SetState(int index, int value) {
  if (ringsController) ringsController->Merge(index, value);
}

void NextRingController::Clear() { node().destroy(); }

void NextRingController::start() {
  rectTransform = &node();
  cachedPosition = node().rect().anchoredPosition;
}

Vec2 NextRingController::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
  Vec2 local{0, 0};
  if (const Node* parent = node().parent()) parent->screenPointToLocal(screenPoint, local);
  return {local.x, local.y + verticalOffset};
}

void NextRingController::onPointerDown(PointerEventData& e) {
  held_ = true;
  PointerDown.emit(*this);
  if (node().isDestroyed()) return;
  MoveHelper::DoLocalMove(node(), ScreenPointToAnchoredPosition(e.position));
  MoveHelper::DoLocalScale(node(), {1, 1, 1});
}

void NextRingController::onDrag(PointerEventData& e) {
  // The finger leads from here on: the lift from the press must not pull the piece back.
  node().stopAllSequences();
  node().rect().localScale = {1, 1, 1};
  node().rect().anchoredPosition = ScreenPointToAnchoredPosition(e.position);
}

void NextRingController::onPointerUp(PointerEventData&) {
  held_ = false;
  PointerUp.emit(*this);
  if (node().isDestroyed()) return;
  node().stopAllSequences();
  MoveHelper::DoLocalMove(node(), cachedPosition);
  MoveHelper::DoLocalScale(node(), {homeScale, homeScale, 1});
}

}  // namespace tb
