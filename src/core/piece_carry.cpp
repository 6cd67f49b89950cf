#include "core/piece_carry.h"

#include "core/base_game_controller.h"
#include "core/draggable_piece.h"
#include "core/game_registry.h"
#include "engine/node.h"

namespace tb {
namespace {

// Far enough for a press to become a drag (a pair lifts only then).
constexpr float kPickUpDrag = 40;
// The lift takes 0.1 s: six frames at 60 a second, and one to spare.
constexpr long kLiftFrames = 7;

}  // namespace

std::optional<Vec2> CarryPiece(const BaseGameController& board, DraggablePiece& piece, Vec2i cell,
                               ScriptActions& actions) {
  // Each step runs a frame, and a frame may rebuild the screen: look both up again after each.
  const NodeRef<const BaseGameController> boardRef(board, board.node());
  const NodeRef<DraggablePiece> pieceRef(piece, piece.node());
  const auto alive = [&] { return boardRef.get() && pieceRef.get(); };
  Vec2 finger = piece.node().worldPosition();
  actions.Down(finger);
  if (!alive()) return std::nullopt;
  finger = finger + Vec2{0, kPickUpDrag};
  actions.Drag(finger);
  for (long i = 0; i < kLiftFrames && alive(); ++i) actions.Frames(1);
  if (!alive()) return std::nullopt;
  // Once lifted the piece follows the finger by a fixed amount, so one step puts it on the cell.
  finger = piece.FingerOver(board, cell);
  actions.Drag(finger);
  if (!alive()) return std::nullopt;
  return finger;
}

}  // namespace tb
