/*
 * Keeps a pool of mark nodes under the board's field. Each call adds nodes if the pool is too
 * small, places one per cell and deactivates the rest; hiding is the same pass with an empty list.
 */
#include "games/pairmerge/cell_marks.h"

#include <string>

#include "core/base_game_controller.h"
#include "core/keyboard_outline.h"
#include "engine/node.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

constexpr float kDimmed = 0.35f;  // of the mark's alpha, for cells the piece cannot take

}  // namespace

CellMarks::CellMarks(BaseGameController& board, Shape shape, float alpha, const char* name)
    : board_(board), shape_(shape), alpha_(alpha), name_(name) {}

void CellMarks::Show(const std::vector<Vec2i>& cells, bool onTop, bool dim) {
  // Recorded before the field check, so Cells() reports the request even when nothing can be
  // drawn.
  shown_ = cells;
  Node* field = board_.fieldTransform;
  if (!field) return;
  const Node* tile = field->find("Cell 0,0");
  const Vec2 size = tile ? tile->size() : board_.GetBrickSize();
  // The pool never shrinks: after a pair, a single cell reuses the first mark and leaves the
  // second inactive.
  while (marks_.size() < cells.size()) {
    Node& mark = field->createChild(std::string(name_) + " " + std::to_string(marks_.size()));
    mark.rect().anchorMin = mark.rect().anchorMax = {0, 0};
    if (shape_ == Shape::Outline) {
      // An outline is the keyboard's, drawn so that it reads on any brick.
      KeyboardOutline::Draw(mark, shape_, 0.14f, 3, /*setAlpha=*/false);
    } else {
      auto& image = mark.setGraphic<Image>();
      image.shape = shape_;
      image.radius = 0.14f;
      image.raycastTarget = false;
      mark.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text, 0, /*setAlpha=*/false);
    }
    marks_.push_back(&mark);
  }
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    Node& mark = *marks_[i];
    const bool used = i < cells.size();
    mark.setActive(used);
    if (!used) continue;
    mark.rect().sizeDelta = size;
    mark.rect().anchoredPosition = board_.CellCentre(cells[i]);
    // A mark of alpha 0.28 drops to 0.28 * 0.35 = 0.098 when dimmed.
    const float alpha = dim ? alpha_ * kDimmed : alpha_;
    // Set on every call because the marks are created with setAlpha off and the dimming may differ
    // from the last call.
    mark.image()->color.a = alpha;
    if (Node* inner = mark.find("Inner")) inner->image()->color.a = alpha;
    if (onTop) mark.setAsLastSibling();
  }
}

void CellMarks::Hide() { Show({}, false); }

}  // namespace tb
