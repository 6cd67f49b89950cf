// A piece the player carries from its place beside the board onto the board: a block figure, the
// pair-merge piece, the ring piece. It lifts from its rest place to float above the finger, follows
// the finger, and on release asks its game whether the drop is taken; a refused piece glides home
// from wherever it is shown, so it never jumps. Its bricks are its children. The cells it would
// take are counted from where it is held to (lifted, at board scale), never from bricks still in
// the lift: the first brick's cell plus the piece's own offsets. While a game lights those cells
// up, the held piece is drawn exactly over them, so what the finger holds is what lands.
//
// The piece is shown at `targetPosition + currentOffset`: the pointer sets the first, the lift and
// the glide home animate the second. It stops only its own tweens, so a turn that a game runs on
// the same node (the pair-merge piece's quarter turn) always reaches its target.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"

namespace tb {

class BaseGameController;
class NumberedBrick;

// The board cell a brick at `worldPosition` with `pivot` lies over: the board rectangle's cell
// grid, rounded to the nearest cell, a half to the even neighbour. It may lie outside the board.
Vec2i BrickPositionToCoords(const BaseGameController& board, Vec2 worldPosition, Vec2 pivot);
// The other way round: where on the canvas a brick with `pivot` stands when it lies exactly on
// `cell` (a script drags a piece there).
Vec2 CellPointOnCanvas(const BaseGameController& board, Vec2i cell, Vec2 pivot);
bool IsOnBoard(const BaseGameController& board, Vec2i cell);

class DraggablePiece;

struct DraggablePieceConfig {
  // When the piece leaves its rest place: as soon as the pointer goes down on it (a figure, a
  // ring piece), or only once the press becomes a drag, so that a press alone is a tap (the
  // pair-merge piece turns on a tap).
  enum class Lift { OnPress, OnDragBegin };
  Lift lift = Lift::OnPress;
  // How far above the pointer the held piece floats, in its parent's units.
  float verticalOffset = 0;
  // The scale while held (a figure grows from its slot size to board size); none keeps the rest
  // scale. With a board given below, a held piece takes the board's own scale instead, so its
  // bricks are as large as the board's.
  std::optional<Vec3> heldScale = Vec3{1, 1, 1};
  // The board the piece is carried over; none once it has gone.
  std::function<const BaseGameController*()> board;
  // Each brick's cell relative to the first brick's, in brick order, as the piece stands once a
  // turn still running has ended (a figure's table, a pair's turn). Without it the offsets are
  // read from the bricks' places at board scale.
  std::function<std::vector<Vec2i>()> cellOffsets;
  // The rotation the piece stands at once a turn still running has ended; without it, its
  // rotation now.
  std::function<float()> restingRotation;
  // Asked when a lifted piece that holds bricks is released: true when the game took the drop (it
  // has taken or destroyed the bricks; the piece is put at rest at once), false when it refused it
  // (the piece glides home). It may destroy the piece with Node::destroy, never destroyImmediate.
  std::function<bool(DraggablePiece&)> drop;
};

class DraggablePiece final : public Behaviour,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public BeginDragHandler,
                             public DragHandler {
 public:
  explicit DraggablePiece(DraggablePieceConfig config);

  // The pointer went down on the piece, before any lift (the ring game outlines where it fits).
  Signal<DraggablePiece&> Pressed;
  // A press released without becoming a drag, on a piece with bricks (Lift::OnDragBegin only).
  Signal<DraggablePiece&> Tapped;
  // The held piece, with bricks, is shown somewhere new: every frame of the lift and every drag.
  // A game highlights the cells a drop would take here.
  Signal<DraggablePiece&> Moved;
  // The held piece was let go, before the drop is judged (whether or not it holds bricks): a
  // game clears its highlight here.
  Signal<DraggablePiece&> Released;

  // --- bricks -----------------------------------------------------------------------------
  // A brick made as a child of the piece joins it, after those it already has.
  void AddBrick(NumberedBrick& brick);
  // The live bricks, in the order they joined.
  std::vector<NumberedBrick*> Bricks() const;
  bool HasBricks() const { return !Bricks().empty(); }
  // Empties the list and hands the bricks over; they stay the piece's children until the caller
  // moves or destroys them.
  std::vector<NumberedBrick*> TakeBricks();
  // Destroys every brick (at the end of the frame) and empties the list.
  void DestroyBricks();

  // --- place and turn ----------------------------------------------------------------------
  // Turns the piece by `degrees` (counter-clockwise) and every brick back by as much, so that
  // their faces stay upright.
  void Rotate(float degrees);
  // At rest at once: rest position and rest scale, no tween of its own left.
  void ResetPosition();
  // The position that puts the lowest brick centre of the piece, as it is turned now, at a
  // canvas point (before the lift is added).
  Vec2 ScreenPointToAnchoredPosition(Vec2 canvasPoint) const;
  // The cells the piece takes if it is let go now, in brick order (maybe off the board): the cell
  // its first brick lies over where the finger holds it, lifted and at board scale, plus the
  // piece's offsets. A release at any moment of the lift takes the same cells.
  std::vector<Vec2i> CellsOver(const BaseGameController& board) const;
  // While held, draws the piece with its first brick exactly on the cell CellsOver starts from
  // (a game does so while those cells light up), or, with no board, where the finger holds it.
  void SnapToCells(const BaseGameController* board);
  // The canvas point where a finger holds the piece for its first brick to come over `cell` once
  // lifted (a script drags a piece there).
  Vec2 FingerOver(const BaseGameController& board, Vec2i cell) const;

  bool IsHeld() const { return lifted_; }
  Vec2 RestPosition() const { return cachedPosition_; }
  Vec3 RestScale() const { return cachedScale_; }
  Vec2 TargetPosition() const { return targetPosition_; }
  Vec2 CurrentOffset() const { return currentOffset_; }
  const DraggablePieceConfig& Config() const { return config_; }

  void onPointerDown(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;

 private:
  void TakeRestPlace();
  void Lift(Vec2 canvasPoint);
  void GlideHome();
  // Ends this piece's own tweens (not those of others on the node).
  void StopOwnTweens();
  void RunOwn(std::unique_ptr<Sequence> sequence);
  void Show();
  Vec2 Shown() const { return targetPosition_ + snap_ + currentOffset_; }
  const BaseGameController* Board() const;
  Vec3 HeldScale() const;
  // The piece in its parent's space as it stands held: no lift or snap left to run, at its held
  // scale and resting rotation, with its pivot on `position`.
  Affine HeldLocal(Vec2 position) const;
  // The parent's canvas matrix (the canvas itself for a piece without a parent).
  Affine ParentWorld() const;
  // Where the first brick's pivot stands on the canvas when the piece is held with its pivot on
  // `position`, or none without bricks.
  std::optional<Vec2> FirstBrickHeldAt(Vec2 position) const;

  DraggablePieceConfig config_;
  std::vector<NodeRef<NumberedBrick>> bricks_;
  Vec2 cachedPosition_;
  Vec3 cachedScale_{1, 1, 1};
  Vec2 targetPosition_;
  Vec2 currentOffset_;
  // Added while the held piece is drawn over the cells it would take.
  Vec2 snap_;
  bool restTaken_ = false;
  bool pressed_ = false;
  // The press has become a drag: its release is never a tap, even if the piece was put at rest
  // meanwhile (the next pair dealt under a finger still held).
  bool dragged_ = false;
  bool lifted_ = false;
  // Bumped to end every tween of the piece's own at once.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace tb
