#include "core/draggable_piece.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base_game_controller.h"
#include "core/move_helper.h"
#include "core/numbered_brick.h"
#include "engine/graphic.h"

namespace tb {
namespace {

// A tween of the piece's own: it ends, silently, once the piece has moved on to a newer
// generation of tweens, while whatever else runs on the same node goes on.
class OwnTween final : public Sequence {
 public:
  OwnTween(std::shared_ptr<int> generation, std::unique_ptr<Sequence> inner)
      : generation_(std::move(generation)), mine_(*generation_), inner_(std::move(inner)) {}
  bool step(float dt) override { return *generation_ != mine_ || inner_->step(dt); }

 private:
  std::shared_ptr<int> generation_;
  int mine_;
  std::unique_ptr<Sequence> inner_;
};

}  // namespace

Vec2 CellPointOnCanvas(const BaseGameController& board, Vec2i cell, Vec2 pivot) {
  const auto corners = board.fieldTransform->worldCorners();
  const Vec2 c0 = corners[0], c2 = corners[2];
  const Vec2 size{(c2.x - c0.x) / static_cast<float>(board.bricksCount.x),
                  (c2.y - c0.y) / static_cast<float>(board.bricksCount.y)};
  return {c0.x + (static_cast<float>(cell.x) + pivot.x) * size.x,
          c0.y + (static_cast<float>(cell.y) + pivot.y) * size.y};
}

Vec2i BrickPositionToCoords(const BaseGameController& board, Vec2 worldPosition, Vec2 pivot) {
  const auto corners = board.fieldTransform->worldCorners();
  const Vec2 c0 = corners[0], c2 = corners[2];
  const float cw = (c2.x - c0.x) / static_cast<float>(board.bricksCount.x);
  const float ch = (c2.y - c0.y) / static_cast<float>(board.bricksCount.y);
  // std::rint rounds a half to the even neighbour in the default rounding mode, so a brick
  // exactly between two cells always lands in the same one.
  const auto nearest = [](float v) {
    const float r = std::rint(v);
    constexpr float lo = static_cast<float>(std::numeric_limits<std::int32_t>::min() / 2);
    constexpr float hi = static_cast<float>(std::numeric_limits<std::int32_t>::max() / 2);
    return static_cast<std::int32_t>(std::isfinite(r) ? std::clamp(r, lo, hi) : lo);
  };
  return {nearest((worldPosition.x - c0.x - pivot.x * cw) / cw),
          nearest((worldPosition.y - c0.y - pivot.y * ch) / ch)};
}

bool IsOnBoard(const BaseGameController& board, Vec2i cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < board.bricksCount.x && cell.y < board.bricksCount.y;
}

DraggablePiece::DraggablePiece(DraggablePieceConfig config) : config_(std::move(config)) {}

void DraggablePiece::awake() {
  // The whole rectangle catches the pointer, not only its bricks: a figure is picked up between
  // its bricks too.
  if (!node().graphic()) node().setGraphic<Image>().color = Color{0, 0, 0, 0};
}

void DraggablePiece::start() { TakeRestPlace(); }

void DraggablePiece::TakeRestPlace() {
  if (restTaken_) return;
  restTaken_ = true;
  cachedPosition_ = targetPosition_ = node().rect().anchoredPosition;
  cachedScale_ = node().rect().localScale;
}

void DraggablePiece::update(float) {
  if (restTaken_) Show();
}

void DraggablePiece::Show() {
  Vec2& shown = node().rect().anchoredPosition;
  const Vec2 now = targetPosition_ + currentOffset_;
  const bool changed = !(shown == now);
  shown = now;
  if (changed && lifted_ && HasBricks()) Moved.emit(*this);
}

// --- bricks ---------------------------------------------------------------------------------

void DraggablePiece::AddBrick(NumberedBrick& brick) { bricks_.emplace_back(brick, brick.node()); }

std::vector<NumberedBrick*> DraggablePiece::Bricks() const {
  std::vector<NumberedBrick*> out;
  for (const auto& ref : bricks_) {
    if (NumberedBrick* b = ref.get(); b && !b->node().destroyPending()) out.push_back(b);
  }
  return out;
}

std::vector<NumberedBrick*> DraggablePiece::TakeBricks() {
  auto out = Bricks();
  bricks_.clear();
  return out;
}

void DraggablePiece::DestroyBricks() {
  for (NumberedBrick* b : TakeBricks()) b->node().destroy();
}

// --- place and turn -------------------------------------------------------------------------

void DraggablePiece::Rotate(float degrees) {
  node().rect().rotation = degrees;
  for (NumberedBrick* b : Bricks()) b->node().rect().rotation = -degrees;
}

void DraggablePiece::ResetPosition() {
  TakeRestPlace();
  StopOwnTweens();
  lifted_ = false;
  targetPosition_ = cachedPosition_;
  currentOffset_ = {0, 0};
  node().rect().anchoredPosition = cachedPosition_;
  node().rect().localScale = cachedScale_;
}

Vec2 DraggablePiece::ScreenPointToAnchoredPosition(Vec2 canvasPoint) const {
  const Node* parent = node().parent();
  Vec2 local = canvasPoint;
  if (parent) parent->screenPointToLocal(canvasPoint, local);
  // The point is in the parent's pivot space; the position counts from the piece's anchor.
  const Vec2 anchor = node().localMatrix().apply({0, 0}) - node().rect().anchoredPosition;
  const Affine turn = Affine::rotate(node().rect().rotation);
  float lowest = 0;
  bool any = false;
  for (const NumberedBrick* b : Bricks()) {
    const float y = turn.apply(b->node().localMatrix().apply({0, 0})).y;
    lowest = any ? std::min(lowest, y) : y;
    any = true;
  }
  return {local.x - anchor.x, local.y - anchor.y - lowest};
}

std::vector<Vec2i> DraggablePiece::CellsOver(const BaseGameController& board) const {
  std::vector<Vec2i> cells;
  for (const NumberedBrick* b : Bricks()) {
    cells.push_back(BrickPositionToCoords(board, b->node().worldPosition(), b->node().rect().pivot));
  }
  return cells;
}

// --- pointer --------------------------------------------------------------------------------

void DraggablePiece::onPointerDown(PointerEventData& e) {
  TakeRestPlace();
  pressed_ = true;
  Pressed.emit(*this);
  if (config_.lift == DraggablePieceConfig::Lift::OnPress) Lift(e.position);
}

void DraggablePiece::onBeginDrag(PointerEventData& e) {
  if (pressed_ && !lifted_ && config_.lift == DraggablePieceConfig::Lift::OnDragBegin) Lift(e.position);
}

void DraggablePiece::onDrag(PointerEventData& e) {
  if (!lifted_) return;
  targetPosition_ = ScreenPointToAnchoredPosition(e.position);
  Show();
}

void DraggablePiece::onPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  if (!lifted_) {
    // Only a piece that lifts on a drag gets here: the press was a tap.
    if (HasBricks()) Tapped.emit(*this);
    return;
  }
  Released.emit(*this);
  const bool taken = HasBricks() && config_.drop && config_.drop(*this);
  if (taken) {
    ResetPosition();
  } else {
    GlideHome();
  }
}

void DraggablePiece::Lift(Vec2 canvasPoint) {
  StopOwnTweens();
  lifted_ = true;
  targetPosition_ = ScreenPointToAnchoredPosition(canvasPoint);
  // Starting from the rest place as an offset keeps the first frame where the piece stood; the
  // offset then eases to the lift above the finger while the finger already leads.
  const Vec2 from = (node().rect().anchoredPosition - targetPosition_);
  currentOffset_ = from;
  RunOwn(MoveHelper::DoLerp(from, {0, config_.verticalOffset}, [this](Vec2 v) {
    currentOffset_ = v;
    Show();
  }));
  if (config_.heldScale) RunOwn(MoveHelper::LocalScaleTween(node(), *config_.heldScale));
}

void DraggablePiece::GlideHome() {
  StopOwnTweens();
  lifted_ = false;
  // Rebase the shown place onto the rest position, so the glide starts exactly where the piece
  // is seen, whatever moment of the lift the release came in.
  currentOffset_ = targetPosition_ - cachedPosition_ + currentOffset_;
  targetPosition_ = cachedPosition_;
  RunOwn(MoveHelper::DoLerp(currentOffset_, {0, 0}, [this](Vec2 v) {
    currentOffset_ = v;
    Show();
  }));
  RunOwn(MoveHelper::LocalScaleTween(node(), cachedScale_));
}

void DraggablePiece::StopOwnTweens() { ++*generation_; }

void DraggablePiece::RunOwn(std::unique_ptr<Sequence> sequence) {
  node().run(std::make_unique<OwnTween>(generation_, std::move(sequence)));
}

}  // namespace tb
