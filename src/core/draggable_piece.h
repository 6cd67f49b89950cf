// A piece the player carries from its place beside the board onto the board: a block figure, the
// pair-merge piece, the ring piece. It lifts from its rest place to float above the finger, follows
// the finger, and on release asks its game whether the drop is taken; a refused piece glides home
// from wherever it is shown, so it never jumps. Its bricks are its children; which cell each one
// is over is answered by the board's own cell rule, the one every game uses for a drop.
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
  // scale.
  std::optional<Vec3> heldScale = Vec3{1, 1, 1};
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
  // The cell of the board each brick lies over now, in brick order.
  std::vector<Vec2i> CellsOver(const BaseGameController& board) const;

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

  DraggablePieceConfig config_;
  std::vector<NodeRef<NumberedBrick>> bricks_;
  Vec2 cachedPosition_;
  Vec3 cachedScale_{1, 1, 1};
  Vec2 targetPosition_;
  Vec2 currentOffset_;
  bool restTaken_ = false;
  bool pressed_ = false;
  bool lifted_ = false;
  // Bumped to end every tween of the piece's own at once.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace tb
