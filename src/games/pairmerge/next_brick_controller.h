// The piece the player is handed beside the pair-merge board: one or two bricks that a tap turns
// a quarter turn clockwise (the bricks turning back, so their numbers stay upright) and a drag
// carries over the board, through the core's draggable piece on the same node. It lifts only once
// a press becomes a drag, so a press alone is a tap; letting go after a drag asks the game to
// place it. The piece remembers its turn until the next piece is dealt.
#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace tb {

class BaseGameController;
class DraggablePiece;
class MergedBrick;

class NextBrickController final : public Behaviour {
 public:
  // `board` is the board it is carried over (none once that has gone).
  NextBrickController(float verticalOffset, std::function<const BaseGameController*()> board)
      : verticalOffset(verticalOffset), board_(std::move(board)) {}

  float verticalOffset = 0;
  Signal<NextBrickController&> PointerClick;  // a tap has started a turn
  Signal<NextBrickController&> PointerUp;     // released after a drag, while holding bricks

  // The piece's bricks, in the piece's order (the first is the left one of an unturned pair).
  std::vector<MergedBrick*> Bricks() const;
  // A brick made as a child of the piece joins it.
  void AddBrick(MergedBrick& brick);
  // Hands the bricks over and empties the piece.
  std::vector<MergedBrick*> TakeBricks();

  // At rest at once: its rest place and scale, no turn, no turn running.
  void ResetPosition();
  void ResetBricksRotation() const;
  // Starts a quarter turn clockwise.
  void DoRotate();
  // What a tap does: a turn and PointerClick, unless the piece is empty or still turning.
  bool Tap();

  bool IsAnimating() const { return isAnimating; }
  bool IsDragged() const;
  // The rotation the piece is turning to (or stands at).
  float CachedRotation() const { return cachedRotation; }
  // Each brick's cell relative to the first brick's, for cells of `cellSize`, as the piece
  // stands once its turn has ended.
  std::vector<Vec2i> BrickCells(Vec2 cellSize) const;
  DraggablePiece& Draggable() const { return *draggable_; }

 protected:
  void awake() override;

 private:
  // A release cuts a running turn short: the piece stands at once where the turn was going, so
  // the drop takes the cells the player saw it turn to.
  void finishTurn();

  std::function<const BaseGameController*()> board_;
  DraggablePiece* draggable_ = nullptr;
  float cachedRotation = 0;
  float bricksCachedRotation = 0;
  bool isAnimating = false;
};

}  // namespace tb
