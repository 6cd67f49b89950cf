#include "core/board_cursor.h"

#include <algorithm>

#include "core/base_game_controller.h"
#include "core/keyboard_outline.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"

namespace tb {

void BoardCursor::start() {
  outline_.Start(world());
  if (!board_.fieldTransform) return;
  Node& h = board_.fieldTransform->createChild("Cursor");
  h.rect().anchorMin = h.rect().anchorMax = {0, 0};
  // The brick template has the drawn cell's size; on a hexagonal board the ring sits inside the
  // hexagon, since a square outline would stand out over its slanted sides.
  const Vec2 cell = board_.brickTemplate.size;
  h.rect().sizeDelta = board_.brickTemplate.outline.empty() ? cell : Vec2{cell.y * 0.92f, cell.y * 0.92f};
  KeyboardOutline::Draw(h, board_.brickTemplate.outline.empty() ? Shape::Outline : Shape::Ring, 0.16f, 4);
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
  // A press of the pointer (not the keyboard's own tap) puts the keyboard aside until a key is
  // used again, and the highlight with it.
  if (outline_.PointerPressed(world())) highlight_->setActive(false);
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
    outline_.BeforeOwnTap(world());
    ClickAt(world(), board_.CellCentreOnCanvas(cell_));
  }
}

}  // namespace tb
