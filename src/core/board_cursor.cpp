#include "core/board_cursor.h"

#include <algorithm>

#include "core/base_game_controller.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "themes/set_theme_color.h"

namespace tb {

void BoardCursor::start() {
  if (!board_.fieldTransform) return;
  Node& h = board_.fieldTransform->createChild("Cursor");
  h.rect().anchorMin = h.rect().anchorMax = {0, 0};
  // The brick template has the drawn cell's size; on a hexagonal board the ring sits inside the
  // hexagon, since a square outline would stand out over its slanted sides.
  const Vec2 cell = board_.brickTemplate.size;
  auto& outline = h.setGraphic<Image>();
  if (board_.brickTemplate.outline.empty()) {
    h.rect().sizeDelta = cell;
    outline.shape = Shape::Outline;
    outline.radius = 0.16f;
  } else {
    h.rect().sizeDelta = {cell.y * 0.92f, cell.y * 0.92f};
    outline.shape = Shape::Ring;
  }
  outline.thickness = 6;
  outline.raycastTarget = false;
  h.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text);
  h.setActive(false);
  highlight_ = &h;
}

bool BoardCursor::visible() const { return highlight_ && highlight_->activeSelf(); }

void BoardCursor::place() {
  highlight_->rect().anchoredPosition = board_.CellCentre(cell_);
  highlight_->setActive(true);
  highlight_->setAsLastSibling();
}

void BoardCursor::update(float) {
  if (!highlight_) return;
  const Input& input = board_.PlayerInput();
  const Vec2i move = input.arrowStep();
  const bool tap = input.confirmDown();
  if (move.x == 0 && move.y == 0 && !tap) return;
  // The first key only shows where the cursor is.
  if (visible()) {
    cell_ = {std::clamp(cell_.x + move.x, 0, board_.bricksCount.x - 1),
             std::clamp(cell_.y + move.y, 0, board_.bricksCount.y - 1)};
  }
  place();
  if (tap) {
    ClickAt(world(), board_.CellCentreOnCanvas(cell_));
  }
}

}  // namespace tb
