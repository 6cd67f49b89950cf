// The merge cascade shared by the merging games: a connected group of equal numbered bricks
// walks, cell by cell and only over its own cells, into the group's target, which is raised,
// scored and may drop a coin; the board is compacted where the game has gravity; and, when
// asked, the cascade repeats from every cell that changed until a pass finds no group. The games
// differ only in their MergePolicy.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/array2d.h"
#include "engine/math.h"

namespace tb {

class BaseGameController;
class NumberedBrick;

// One merging brick and the cells it still has to walk, nearest first; the last is the target's.
struct BrickPath {
  NumberedBrick* brick = nullptr;
  std::vector<Vec2i> path;
};

struct MergePolicy {
  enum class Compaction { None, Gravity };

  int threshold = 2;  // smallest group that merges; at least 2
  std::function<int(int number, int areaSize)> newNumber;
  std::function<int(int number)> colorIndex;
  bool targetDrawnAbove = true;
  Compaction compaction = Compaction::None;
  bool landingSfxOnCompaction = false;  // played once, as the first fallen brick lands
  bool alwaysChain = false;             // every pass chains into the next, whatever the caller asks
  // With several groups in one pass (bricks that fell between chained passes can close two at
  // once), every group's target is raised and scored with its own size. Otherwise only the group
  // whose walk ended last is raised, and the other groups' bricks vanish unscored.
  bool raiseEveryGroup = false;
};

class MergeCascade {
 public:
  struct Hooks {
    std::function<void(int points)> addScore;
    std::function<void()> playMergingSfx;
    std::function<void()> playLandingSfx;
    // Runs after the target's merging animation, before the coin drop and the compaction; it must
    // call `proceed` to go on. A game that adds a step there (an explosion, say) sets it.
    std::function<void(NumberedBrick& target, std::function<void()> proceed)> afterMergingAnimation;
    // A check of the raised target at its cell, run right after its score is added and again in
    // place of the end of a pass that does not chain (an explosion of the highest number, say).
    // It calls `done` once its own work is over (at once when it has nothing to do); `done` clears
    // the busy flag and reports the cascade's completion, so with this hook the completion comes
    // as soon as a group has landed, and again when a chain ends. A target the check removes ends
    // its pass there: no coin and no chained pass follow it.
    std::function<void(NumberedBrick& target, Vec2i cell, std::function<void()> done)> afterScore;
  };

  // The busy flag is set at the start of every pass and cleared when the cascade ends. A game
  // whose flag has a setter with its own rule passes the setter; the others pass the flag.
  using BusySetter = std::function<void(bool busy)>;

  MergeCascade(BaseGameController& board, Array2D<NumberedBrick*>& field, bool& isAnimating,
               MergePolicy policy, Hooks hooks);
  MergeCascade(BaseGameController& board, Array2D<NumberedBrick*>& field, BusySetter setAnimating,
               MergePolicy policy, Hooks hooks);

  void Merge(Vec2i toMerge, bool continuous, std::function<void()> onComplete = {});
  void Merge(std::vector<Vec2i> toMerge, bool continuous, std::function<void()> onComplete = {});
  void AnimateMerge(std::vector<BrickPath> brickPaths, std::function<void()> onComplete);
  // Compacts the board and reports the cells that received a moved brick.
  void Normalize(std::function<void(std::vector<Vec2i>)> onComplete);

  const MergePolicy& policy() const { return policy_; }
  // A pass of this cascade still has steps to run (a chain that goes on after its completion
  // was first reported, say).
  bool Running() const { return passes_.use_count() > 1; }

 private:
  struct Pass;
  struct Walk;

  void stepWalk(const std::shared_ptr<Walk>& walk);
  void raiseTargets(const std::shared_ptr<Pass>& pass);
  void afterMergingAnimation(const std::shared_ptr<Pass>& pass);
  void dropCoinsFrom(const std::shared_ptr<Pass>& pass, std::size_t index);
  void endCascade(const std::shared_ptr<Pass>& pass);
  void afterCompaction(const std::shared_ptr<Pass>& pass, std::vector<Vec2i> normalized);
  bool sameNumber(const NumberedBrick* cell, int number) const;
  // Runs the afterScore check on every target the pass raised that is still on the board; false
  // when there was none.
  bool checkTargets(const std::shared_ptr<Pass>& pass);

  BaseGameController& board_;
  Array2D<NumberedBrick*>& field_;
  BusySetter setAnimating_;
  MergePolicy policy_;
  Hooks hooks_;
  // Every pass holds a share for as long as any of its steps can still run, so the cascade has
  // ended once this is the only one.
  std::shared_ptr<char> passes_ = std::make_shared<char>();
};

}  // namespace tb
