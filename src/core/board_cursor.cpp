#include "core/board_cursor.h"

#include <algorithm>

#include "core/base_game_controller.h"
#include "engine/context.h"
#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "themes/control_colors.h"
#include "themes/set_theme_color.h"

namespace tb {

void BoardCursor::start() {
  pressesSeen_ = world().events().presses();
  if (!board_.fieldTransform) return;
  Node& h = board_.fieldTransform->createChild("Cursor");
  h.rect().anchorMin = h.rect().anchorMax = {0, 0};
  // The brick template has the drawn cell's size; on a hexagonal board the ring sits inside the
  // hexagon, since a square outline would stand out over its slanted sides.
  const Vec2 cell = board_.brickTemplate.size;
  // Two outlines, a dark and a light one side by side, so one of them reads on every brick.
  const auto ring = [&](Node& n, float thickness, SetThemeColor::ColorType colour) {
    auto& outline = n.setGraphic<Image>();
    if (board_.brickTemplate.outline.empty()) {
      outline.shape = Shape::Outline;
      outline.radius = 0.16f;
    } else {
      outline.shape = Shape::Ring;
    }
    outline.thickness = thickness;
    outline.raycastTarget = false;
    n.addBehaviour<SetThemeColor>(colour);
  };
  h.rect().sizeDelta = board_.brickTemplate.outline.empty() ? cell : Vec2{cell.y * 0.92f, cell.y * 0.92f};
  ring(h, 4, control_colors::kHighlightOuter);
  Node& inner = h.createChild("Inner");
  inner.rect().stretch(4);
  ring(inner, 4, control_colors::kHighlightInner);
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
  const std::uint64_t presses = world().events().presses();
  if (presses != pressesSeen_) {
    pressesSeen_ = presses;
    highlight_->setActive(false);
  }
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
    // The tap is a press of its own; it must not hide the highlight that made it.
    pressesSeen_ = world().events().presses() + 1;
    ClickAt(world(), board_.CellCentreOnCanvas(cell_));
  }
}

}  // namespace tb
