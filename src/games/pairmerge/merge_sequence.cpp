// The timed sequence after a drop: the dropped bricks are merged one at a time, lowest number
// first, each waiting for its cascade to report; then, a moment later, the next piece is dealt
// and the end of the game checked. The move is stored once the board is at rest, as a chain may
// still run then. It runs on the board's node and ends with it.
#include <algorithm>

#include "core/draggable_piece.h"
#include "core/numbered_brick.h"
#include "core/wave_algorithm.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "games/pairmerge/game_controller_merged.h"

namespace tb {

class GameController_Merged::MergeSequence final : public Sequence {
 public:
  MergeSequence(GameController_Merged& board, std::vector<NumberedBrick*> bricks) : board_(board) {
    std::stable_sort(bricks.begin(), bricks.end(), [](const NumberedBrick* a, const NumberedBrick* b) {
      return a->Number() < b->Number();
    });
    for (NumberedBrick* b : bricks) bricks_.emplace_back(*b, b->node());
  }

  bool step(float dt) override {
    if (waiting_ && !*waiting_) return false;
    waiting_.reset();
    if (!dealing_) {
      while (!bricks_.empty()) {
        if (mergeFront()) return false;
      }
      dealing_ = true;
      return false;  // the wait for the deal starts in this frame and counts from the next
    }
    waited_ += dt;
    if (waited_ + kTimeEpsilon < kDealDelay) return false;
    board_.merging_ = false;
    board_.SpawnNextBricks(nullptr);
    board_.CheckGameOver();
    board_.SettleWhenTheChainEnds();
    return true;
  }

 private:
  // Takes the first dropped brick off the list; true when its cascade has started.
  bool mergeFront() {
    NumberedBrick* b = bricks_.front().get();
    bricks_.erase(bricks_.begin());
    // A brick an earlier explosion destroyed, or one that walked into an earlier target, is gone.
    if (!b || b->IsDestroyed()) return false;
    const Vec2i c = board_.BrickPositionToCoords(b->node().worldPosition(), b->node().rect().pivot);
    if (!IsOnBoard(board_, c) || board_.field[c] != b) return false;
    const int number = b->Number();
    const auto area = WaveAlgorithm::GetArea(
        board_.field, c, [this](Vec2i cell) { return board_.GetAdjacentCoords(cell); },
        [number](NumberedBrick* const& cell) { return cell != nullptr && cell->Number() == number; });
    if (static_cast<int>(area.size()) < board_.bricksToMerge) return false;
    auto reported = std::make_shared<bool>(false);
    waiting_ = reported;
    // The same cascade ending again is a chain that went on after the group landed: the move
    // waits for it to end (SettleWhenTheChainEnds).
    board_.cascade_->Merge(c, true, [reported] { *reported = true; });
    return true;
  }

  GameController_Merged& board_;
  std::vector<NodeRef<NumberedBrick>> bricks_;
  std::shared_ptr<bool> waiting_;
  bool dealing_ = false;
  double waited_ = 0;
};

void GameController_Merged::MergeBricks(std::vector<NumberedBrick*> bricks) {
  merging_ = true;
  node().run(std::make_unique<MergeSequence>(*this, std::move(bricks)));
}

}  // namespace tb
