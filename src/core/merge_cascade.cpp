#include "core/merge_cascade.h"

#include <algorithm>
#include <cassert>

#include "core/base_game_controller.h"
#include "core/numbered_brick.h"
#include "core/wave_algorithm.h"
#include "engine/node.h"

namespace tb {

struct MergeCascade::Pass {
  int animationsLeft = 0;
  std::vector<Vec2i> newCoords;
  bool continuous = false;
  std::function<void()> onComplete;
  // The group whose walk ended last: its target is the one the pass raises.
  NumberedBrick* lastTarget = nullptr;
  int lastAreaSize = 0;
};

struct MergeCascade::Group {
  NumberedBrick* brick = nullptr;
  std::shared_ptr<Pass> pass;
  int areaSize = 0;
};

struct MergeCascade::Walk {
  std::vector<BrickPath> brickPaths;
  std::function<void()> onComplete;
  int animationsLeft = 0;
};

MergeCascade::MergeCascade(BaseGameController& board, Array2D<NumberedBrick*>& field, bool& isAnimating,
                           MergePolicy policy, Hooks hooks)
    : board_(board),
      field_(field),
      isAnimating_(isAnimating),
      policy_(std::move(policy)),
      hooks_(std::move(hooks)) {
  assert(policy_.threshold >= 2);
}

bool MergeCascade::sameNumber(const NumberedBrick* cell, int number) const {
  return cell != nullptr && cell->Number() == number;
}

void MergeCascade::Merge(Vec2i toMerge, bool continuous, std::function<void()> onComplete) {
  Merge(std::vector<Vec2i>{toMerge}, continuous, std::move(onComplete));
}

// The list is taken by value: a chained pass is handed the previous pass's own list, which must
// not change under the loop.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void MergeCascade::Merge(std::vector<Vec2i> toMerge, bool continuous, std::function<void()> onComplete) {
  isAnimating_ = true;
  auto pass = std::make_shared<Pass>();
  pass->continuous = continuous || policy_.alwaysChain;
  pass->onComplete = std::move(onComplete);
  const auto adjacent = [this](Vec2i c) { return board_.GetAdjacentCoords(c); };

  // The search holds a count of its own: a walk whose moves end at once (a move duration of 0)
  // must not finish the pass, and raise its target, while later groups are still being found.
  ++pass->animationsLeft;
  for (const Vec2i c : toMerge) {
    NumberedBrick* target = field_[c];
    if (!target) continue;
    const int number = target->Number();
    const auto accept = [this, number](NumberedBrick* const& cell) { return sameNumber(cell, number); };
    std::vector<Vec2i> area = WaveAlgorithm::GetArea(field_, c, adjacent, accept);
    if (static_cast<int>(area.size()) < policy_.threshold) continue;

    pass->newCoords.insert(pass->newCoords.end(), area.begin(), area.end());
    // Every route is found while the whole group is still on the board, so it runs over the
    // group's own cells only.
    std::vector<BrickPath> paths;
    for (std::size_t i = 1; i < area.size(); ++i) {
      std::vector<Vec2i> route = WaveAlgorithm::GetPath(field_, area[i], c, adjacent, accept);
      if (!route.empty()) route.erase(route.begin());
      paths.push_back({field_[area[i]], std::move(route)});
    }
    for (std::size_t i = 1; i < area.size(); ++i) field_[area[i]] = nullptr;

    auto group = std::make_shared<Group>();
    group->brick = target;
    group->pass = pass;
    group->areaSize = static_cast<int>(area.size());
    ++pass->animationsLeft;
    AnimateMerge(std::move(paths), [this, group] { groupWalked(group); });
  }

  if (pass->newCoords.empty()) {
    isAnimating_ = false;
    if (pass->onComplete) pass->onComplete();
    return;
  }
  if (--pass->animationsLeft == 0) raiseTarget(pass);
}

void MergeCascade::AnimateMerge(std::vector<BrickPath> brickPaths, std::function<void()> onComplete) {
  auto walk = std::make_shared<Walk>();
  walk->brickPaths = std::move(brickPaths);
  walk->onComplete = std::move(onComplete);
  stepWalk(walk);
}

void MergeCascade::stepWalk(const std::shared_ptr<Walk>& walk) {
  auto& paths = walk->brickPaths;
  std::stable_sort(paths.begin(), paths.end(),
                   [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
  if (paths.empty() || paths.front().path.empty()) {
    for (auto& p : paths) p.brick->node().destroy();
    if (walk->onComplete) walk->onComplete();
    return;
  }
  // Only the bricks farthest away move in this step; the others wait until they are as far.
  const std::size_t longest = paths.front().path.size();
  std::vector<std::pair<NumberedBrick*, Vec2>> moves;
  for (auto& p : paths) {
    if (p.path.size() < longest) break;
    const Vec2i cell = p.path.front();
    p.path.erase(p.path.begin());
    moves.emplace_back(p.brick,
                       board_.GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)}));
  }
  // Counted before any move starts, so a move that completes at once cannot end the step early.
  walk->animationsLeft = static_cast<int>(moves.size());
  for (auto& [brick, position] : moves) {
    brick->DoLocalMove(position, [this, walk] {
      if (--walk->animationsLeft == 0) stepWalk(walk);
    });
  }
}

void MergeCascade::groupWalked(const std::shared_ptr<Group>& group) {
  const auto& pass = group->pass;
  pass->lastTarget = group->brick;
  pass->lastAreaSize = group->areaSize;
  if (--pass->animationsLeft == 0) raiseTarget(pass);
}

void MergeCascade::raiseTarget(const std::shared_ptr<Pass>& pass) {
  if (hooks_.playMergingSfx) hooks_.playMergingSfx();
  NumberedBrick* target = pass->lastTarget;
  const int raised = policy_.newNumber(target->Number(), pass->lastAreaSize);
  target->SetNumber(raised);
  target->SetColorIndex(policy_.colorIndex(raised));
  if (policy_.targetDrawnAbove) target->node().setAsLastSibling();
  target->DoMergingAnimation([this, pass, target] { afterMergingAnimation(pass, *target); });
  if (hooks_.addScore) hooks_.addScore(raised);
}

void MergeCascade::afterMergingAnimation(const std::shared_ptr<Pass>& pass, NumberedBrick& target) {
  auto proceed = [this, pass, &target] {
    board_.DropCoin(target.node().worldPosition());
    Normalize([this, pass](std::vector<Vec2i> normalized) { afterCompaction(pass, std::move(normalized)); });
  };
  if (hooks_.afterMergingAnimation) {
    hooks_.afterMergingAnimation(target, std::move(proceed));
  } else {
    proceed();
  }
}

void MergeCascade::afterCompaction(const std::shared_ptr<Pass>& pass, std::vector<Vec2i> normalized) {
  pass->newCoords.insert(pass->newCoords.end(), normalized.begin(), normalized.end());
  if (pass->continuous) {
    Merge(pass->newCoords, true, pass->onComplete);
  } else {
    isAnimating_ = false;
    if (pass->onComplete) pass->onComplete();
  }
}

void MergeCascade::Normalize(std::function<void(std::vector<Vec2i>)> onComplete) {
  if (policy_.compaction == MergePolicy::Compaction::None) {
    onComplete({});
    return;
  }
  auto normalized = std::make_shared<std::vector<Vec2i>>();
  auto report = std::make_shared<std::function<void(std::vector<Vec2i>)>>(std::move(onComplete));
  for (int x = 0; x < field_.width(); ++x) {
    for (int y = 0; y < field_.height(); ++y) {
      NumberedBrick* brick = field_.at(x, y);
      if (!brick) continue;
      int lowest = y;
      while (lowest > 0 && field_.at(x, lowest - 1) == nullptr) --lowest;
      if (lowest == y) continue;
      field_.at(x, lowest) = brick;
      field_.at(x, y) = nullptr;
      normalized->push_back({x, lowest});
      const bool isFirst = normalized->size() == 1;
      const Vec2 position = board_.GetBrickPosition({static_cast<float>(x), static_cast<float>(lowest)});
      brick->DoLocalMove(position, [this, brick, isFirst, normalized, report] {
        if (!isFirst) {
          brick->DoLandingAnimation();
          return;
        }
        if (policy_.landingSfxOnCompaction && hooks_.playLandingSfx) hooks_.playLandingSfx();
        brick->DoLandingAnimation([normalized, report] { (*report)(*normalized); });
      });
    }
  }
  if (normalized->empty()) (*report)({});
}

}  // namespace tb
