#include "core/draggable_piece.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base_game_controller.h"
#include "core/move_helper.h"
#include "core/numbered_brick.h"
#include "core/piece_cells.h"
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
  const Vec2 now = Shown();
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
  currentOffset_ = snap_ = {0, 0};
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

const BaseGameController* DraggablePiece::Board() const { return config_.board ? config_.board() : nullptr; }

Vec3 DraggablePiece::HeldScale() const {
  if (!config_.heldScale) return cachedScale_;
  const BaseGameController* board = Board();
  const Node* parent = node().parent();
  if (!board || !board->fieldTransform || !parent) return *config_.heldScale;
  const Vec2 b = board->fieldTransform->worldScale(), p = parent->worldScale();
  if (p.x == 0 || p.y == 0) return *config_.heldScale;
  return {b.x / p.x, b.y / p.y, 1};
}

Affine DraggablePiece::ParentWorld() const {
  const Node* parent = node().parent();
  return parent ? parent->worldMatrix() : Affine{};
}

Affine DraggablePiece::HeldLocal(Vec2 position) const {
  // The same matrix the node's own rectangle gives, with the held values in place of the shown.
  const Vec2 anchor = node().localMatrix().apply({0, 0}) - node().rect().anchoredPosition;
  const float rotation = config_.restingRotation ? config_.restingRotation() : node().rect().rotation;
  const Vec3 scale = HeldScale();
  return Affine::translate(anchor + position) * Affine::rotate(rotation) * Affine::scale({scale.x, scale.y});
}

std::optional<Vec2> DraggablePiece::FirstBrickHeldAt(Vec2 position) const {
  const auto bricks = Bricks();
  if (bricks.empty()) return std::nullopt;
  return (ParentWorld() * HeldLocal(position)).apply(bricks.front()->node().localMatrix().apply({0, 0}));
}

std::vector<Vec2i> DraggablePiece::CellsOver(const BaseGameController& board) const {
  const auto bricks = Bricks();
  if (bricks.empty()) return {};
  const Vec2 held = targetPosition_ + Vec2{0, config_.verticalOffset};
  const Affine m = ParentWorld() * HeldLocal(held);
  const auto pointOf = [&](const NumberedBrick* b) { return m.apply(b->node().localMatrix().apply({0, 0})); };
  const Vec2 first = pointOf(bricks.front());
  const Vec2i anchor = BrickPositionToCoords(board, first, bricks.front()->node().rect().pivot);
  std::vector<Vec2i> offsets;
  if (config_.cellOffsets) {
    offsets = config_.cellOffsets();
  } else {
    // The bricks' places as held, in whole board cells from the first one.
    const Vec2 origin = CellPointOnCanvas(board, {0, 0}, {0, 0});
    const Vec2 cell = CellPointOnCanvas(board, {1, 1}, {0, 0}) - origin;
    for (const NumberedBrick* b : bricks) {
      const Vec2 d = pointOf(b) - first;
      offsets.push_back(
          {static_cast<int>(std::lround(d.x / cell.x)), static_cast<int>(std::lround(d.y / cell.y))});
    }
  }
  // A piece whose offsets do not match its bricks takes nothing, rather than some of its cells.
  if (offsets.size() != bricks.size()) return {};
  return PieceCellsAt(anchor, offsets);
}

void DraggablePiece::SnapToCells(const BaseGameController* board) {
  snap_ = {0, 0};
  const auto bricks = Bricks();
  if (board && lifted_ && !bricks.empty()) {
    const Vec2 held = targetPosition_ + Vec2{0, config_.verticalOffset};
    const Vec2 first = *FirstBrickHeldAt(held);
    const Vec2 pivot = bricks.front()->node().rect().pivot;
    const Vec2 onCell = CellPointOnCanvas(*board, BrickPositionToCoords(*board, first, pivot), pivot);
    const Affine toParent = ParentWorld().inverse();
    snap_ = toParent.apply(onCell) - toParent.apply(first);
  }
  node().rect().anchoredPosition = Shown();
}

Vec2 DraggablePiece::FingerOver(const BaseGameController& board, Vec2i cell) const {
  const auto at = FirstBrickHeldAt({0, 0});
  if (!at) return node().worldPosition();
  // Both the held place and ScreenPointToAnchoredPosition are translations in the parent's
  // space: find the position that puts the first brick on the cell, less the lift, and then the
  // finger point that asks for that position.
  const Affine world = ParentWorld();
  const Affine toParent = world.inverse();
  const Vec2 want = CellPointOnCanvas(board, cell, Bricks().front()->node().rect().pivot);
  const Vec2 position = toParent.apply(want) - toParent.apply(*at) - Vec2{0, config_.verticalOffset};
  const Vec2 fromOrigin = position - ScreenPointToAnchoredPosition(world.apply({0, 0}));
  return world.apply(fromOrigin);
}

// --- pointer --------------------------------------------------------------------------------

void DraggablePiece::onPointerDown(PointerEventData& e) {
  TakeRestPlace();
  pressed_ = true;
  dragged_ = false;
  Pressed.emit(*this);
  if (config_.lift == DraggablePieceConfig::Lift::OnPress) Lift(e.position);
}

void DraggablePiece::onBeginDrag(PointerEventData& e) {
  if (pressed_) dragged_ = true;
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
    // A piece that lifts on a drag and was never dragged: the press was a tap. A drag put at
    // rest under the finger (a new piece dealt) ends as no tap at all.
    if (!dragged_ && HasBricks()) Tapped.emit(*this);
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
  snap_ = {0, 0};
  targetPosition_ = ScreenPointToAnchoredPosition(canvasPoint);
  // Starting from the rest place as an offset keeps the first frame where the piece stood; the
  // offset then eases to the lift above the finger while the finger already leads.
  const Vec2 from = (node().rect().anchoredPosition - targetPosition_);
  currentOffset_ = from;
  RunOwn(MoveHelper::DoLerp(from, {0, config_.verticalOffset}, [this](Vec2 v) {
    currentOffset_ = v;
    Show();
  }));
  if (config_.heldScale) RunOwn(MoveHelper::LocalScaleTween(node(), HeldScale()));
}

void DraggablePiece::GlideHome() {
  StopOwnTweens();
  lifted_ = false;
  // Rebase the shown place onto the rest position, so the glide starts exactly where the piece
  // is seen, whatever moment of the lift the release came in.
  currentOffset_ = Shown() - cachedPosition_;
  targetPosition_ = cachedPosition_;
  snap_ = {0, 0};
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
