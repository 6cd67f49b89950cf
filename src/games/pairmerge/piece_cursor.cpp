#include "games/pairmerge/piece_cursor.h"

#include <algorithm>
#include <vector>

#include "engine/context.h"
#include "engine/world.h"
#include "games/pairmerge/game_controller_merged.h"
#include "games/pairmerge/next_brick_controller.h"

namespace tb {

PieceCursor::PieceCursor(GameController_Merged& board)
    : board_(board), outline_(board, Shape::Outline, 1.0f, "PieceOutline") {}

void PieceCursor::start() { keys_.Start(world()); }

void PieceCursor::update(float) {
  // Back to the pointer: the outline waits for the next key.
  if (keys_.PointerPressed(world()) && visible_) {
    visible_ = false;
    outline_.Hide();
  }
  const Input& input = board_.PlayerInput();
  const Vec2i move = input.arrowStep();
  const bool turn = input.keyDown(Key::R);
  const bool drop = input.confirmDown();
  const bool any = move.x != 0 || move.y != 0 || turn || drop;
  // The first key only shows where the outline is, so an arrow never moves an outline nobody
  // has seen yet; R turns the piece at once, since the piece itself is always in view. An ended
  // game takes no keys.
  const bool playing = !board_.State().IsGameOver() && board_.nextBrickController;
  const bool acts = any && visible_ && playing;
  if (turn && playing) board_.nextBrickController->Tap();
  if (any) visible_ = true;
  if (acts) cell_ = {cell_.x + move.x, cell_.y + move.y};
  if (visible_) refresh();
  if (acts && drop && board_.PlacePiece(outline_.Cells())) outline_.Hide();
}

void PieceCursor::refresh() {
  const NextBrickController* piece = board_.nextBrickController;
  const std::vector<Vec2i> offsets = piece ? piece->BrickCells(board_.GetBrickSize()) : std::vector<Vec2i>{};
  if (offsets.empty() || board_.State().IsGameOver()) {
    outline_.Hide();
    return;
  }
  Vec2i lo{0, 0}, hi{0, 0};
  for (const Vec2i d : offsets) {
    lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
    hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
  }
  cell_ = {std::clamp(cell_.x, -lo.x, board_.bricksCount.x - 1 - hi.x),
           std::clamp(cell_.y, -lo.y, board_.bricksCount.y - 1 - hi.y)};
  std::vector<Vec2i> cells;
  cells.reserve(offsets.size());
  for (const Vec2i d : offsets) cells.push_back({cell_.x + d.x, cell_.y + d.y});
  outline_.Show(cells, /*onTop=*/true, /*dim=*/!board_.CellsFree(cells));
}

}  // namespace tb
