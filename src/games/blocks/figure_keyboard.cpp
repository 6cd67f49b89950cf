#include "games/blocks/figure_keyboard.h"

#include <algorithm>
#include <iterator>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_highlight.h"
#include "games/blocks/figures_1010.h"
#include "games/blocks/game_controller_1010.h"

namespace tb {

void FigureKeyboard::start() { keys_.Start(world()); }

void FigureKeyboard::update(float) {
  // Back to the pointer: the picked figure goes home and its outline with it, till the next key.
  if (keys_.PointerPressed(world()) && picked_ >= 0) PutBack();
  const Input& input = board_.PlayerInput();
  const auto& slots = board_.FigureControllers();
  const bool held =
      std::any_of(slots.begin(), slots.end(), [](const FigureController* f) { return f->Piece().IsHeld(); });
  if (board_.IsAnimating() || held) {
    // The pointer (or the end of the game) takes over.
    if (picked_ >= 0) PutBack();
    return;
  }
  // One key per slot, as many as a preset may give.
  constexpr Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
  static_assert(std::size(digits) == GameController1010::kMaxFigureSlots);
  for (std::size_t i = 0; i < std::size(digits) && i < slots.size(); ++i) {
    if (input.keyDown(digits[i])) Pick(static_cast<int>(i), true);
  }
  if (picked_ < 0) return;
  if (input.keyDown(Key::Escape)) {
    PutBack();
    return;
  }
  const Vec2i move = input.arrowStep();
  const Vec2i box = Figures1010::BoundingBox(board_.Figures()[static_cast<std::size_t>(picked_)],
                                             board_.FigureRotations()[static_cast<std::size_t>(picked_)]);
  cell_ = {std::clamp(cell_.x + move.x, 0, std::max(0, board_.bricksCount.x - box.x)),
           std::clamp(cell_.y + move.y, 0, std::max(0, board_.bricksCount.y - box.y))};
  if (input.confirmDown()) {
    const int slot = picked_;
    PutBack();
    if (board_.PlaceFigure(slot, cell_)) return;
    Pick(slot, false);  // it does not fit here: it stays picked, where it was
    return;
  }
  Show();
}

void FigureKeyboard::Pick(int slot, bool fresh) {
  const auto& slots = board_.FigureControllers();
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() || !slots[slot]->HasFigure()) return;
  if (picked_ == slot) return;
  if (picked_ >= 0) {
    fresh = false;  // switching figures keeps the outline's place
    PutBack();
  }
  DraggablePiece& piece = slots[slot]->Piece();
  const Vec3 rest = piece.RestScale();
  piece.node().rect().localScale = {rest.x * kPickedScale, rest.y * kPickedScale, rest.z};
  const Vec2i box = Figures1010::BoundingBox(board_.Figures()[slot], board_.FigureRotations()[slot]);
  // A figure picked afresh starts as near the middle of the board as it fits.
  if (fresh) cell_ = {(board_.bricksCount.x - box.x) / 2, (board_.bricksCount.y - box.y) / 2};
  cell_ = {std::clamp(cell_.x, 0, std::max(0, board_.bricksCount.x - box.x)),
           std::clamp(cell_.y, 0, std::max(0, board_.bricksCount.y - box.y))};
  picked_ = slot;
  Show();
}

void FigureKeyboard::PutBack() {
  const auto& slots = board_.FigureControllers();
  if (picked_ >= 0 && static_cast<std::size_t>(picked_) < slots.size()) {
    DraggablePiece& piece = slots[picked_]->Piece();
    if (!piece.IsHeld()) piece.node().rect().localScale = piece.RestScale();
  }
  picked_ = -1;
  board_.Highlight().Hide();
}

void FigureKeyboard::Show() {
  auto cells = board_.FigureCells(picked_);
  for (Vec2i& c : cells) c = {c.x + cell_.x, c.y + cell_.y};
  const FigureController& figure = *board_.FigureControllers()[static_cast<std::size_t>(picked_)];
  const bool fits = board_.IsCanPlaceFigure(cell_.x, cell_.y, figure);
  board_.Highlight().Show(cells, fits ? board_.LinesCompletedBy(cells) : std::vector<Vec2i>{},
                          figure.ColorIndex(), fits);
}

}  // namespace tb
