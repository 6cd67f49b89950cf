// The piece the player is handed beside the pair-merge board: one or two bricks that a tap turns
// a quarter turn (the bricks turning back, so their numbers stay upright) and a drag carries over
// the board. Letting go after a drag asks the game to place the piece; a press that never became
// a drag is a tap. The piece remembers its turn until the next piece is dealt.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"

namespace tb {

class MergedBrick;

class NextBrickController final : public Behaviour,
                                  public PointerDownHandler,
                                  public BeginDragHandler,
                                  public DragHandler,
                                  public PointerUpHandler {
 public:
  explicit NextBrickController(float verticalOffset) : verticalOffset(verticalOffset) {}

  float verticalOffset = 0;
  // The piece's bricks, children of its node, in the piece's order.
  std::vector<MergedBrick*> bricks;
  Signal<NextBrickController&> PointerClick;  // a tap has started a turn
  Signal<NextBrickController&> PointerUp;     // released after a drag, while holding bricks

  // At rest at once: its rest place, scale and no turn.
  void ResetPosition();
  void ResetBricksRotation();
  // Starts a quarter turn clockwise.
  void DoRotate();
  // The piece position that puts its lowest brick (as now turned) at a canvas point.
  Vec2 ScreenPointToAnchoredPosition(Vec2 canvasPoint) const;
  // What a tap does: a turn and PointerClick, unless a turn is still running.
  bool Tap();

  bool IsAnimating() const { return isAnimating; }
  bool IsDragged() const { return isDragged_; }
  // The rotation the piece is turning to (or stands at).
  float CachedRotation() const { return cachedRotation; }
  // Each brick's cell relative to the first brick's, for cells of `cellSize`, as the piece
  // stands once its turn has ended.
  std::vector<Vec2i> BrickCells(Vec2 cellSize) const;

 protected:
  void awake() override;
  void update(float dt) override;
  void onPointerDown(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

 private:
  // Ends a turn the release is about to cut short, so the piece still stands at its target.
  void finishTurn();

  Vec2 offset;
  Vec2 cachedPosition;
  Vec3 cachedScale{1, 1, 1};
  float cachedRotation = 0;
  float bricksCachedRotation = 0;
  Vec2 targetPosition;
  Vec2 currentOffset;
  bool isAnimating = false;
  bool isRotating = false;
  bool isDragged_ = false;
};

}  // namespace tb
