#include "core/merge_cascade.h"

#include <algorithm>
#include <cassert>

#include "core/base_game_controller.h"
#include "core/numbered_brick.h"
#include "core/wave_algorithm.h"
#include "engine/join.h"
#include "engine/node.h"

namespace tb {

struct MergeCascade::Pass {
  struct Group {
    NodeRef<NumberedBrick> target;
    int areaSize = 0;
  };
  std::vector<Vec2i> newCoords;
  bool continuous = false;
  std::function<void()> onComplete;
  // The groups in the order their walks ended. Which of several groups is raised is left open by
  // the rules: by default the last to arrive, which is what players see settle; a policy may ask
  // for every one (raiseEveryGroup).
  std::vector<Group> arrived;
  // The targets this pass raised; each offers its coin drop once its pop has ended.
  std::vector<NodeRef<NumberedBrick>> raised;
  // Set once the afterScore check has taken over reporting the completion.
  bool checked = false;
  std::shared_ptr<char> running;  // the cascade's passes_
};

struct MergeCascade::Walk {
  struct Walker {
    NodeRef<NumberedBrick> brick;
    std::vector<Vec2i> path;
  };
  std::vector<Walker> walkers;
  std::function<void()> onComplete;
};

MergeCascade::MergeCascade(BaseGameController& board, Array2D<NumberedBrick*>& field, bool& isAnimating,
                           MergePolicy policy, Hooks hooks)
    : MergeCascade(board, field, [&isAnimating](bool busy) { isAnimating = busy; }, std::move(policy),
                   std::move(hooks)) {}

MergeCascade::MergeCascade(BaseGameController& board, Array2D<NumberedBrick*>& field, BusySetter setAnimating,
                           MergePolicy policy, Hooks hooks)
    : board_(board),
      field_(field),
      setAnimating_(std::move(setAnimating)),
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
  setAnimating_(true);
  auto pass = std::make_shared<Pass>();
  pass->running = passes_;
  pass->continuous = continuous || policy_.alwaysChain;
  pass->onComplete = std::move(onComplete);
  const auto adjacent = [this](Vec2i c) { return board_.GetAdjacentCoords(c); };

  // The join is sealed only once every group has been found: a walk whose moves end at once (a
  // move duration of 0) must not finish the pass, and raise its target, while later groups are
  // still being found.
  auto walks = Join::Start(board_.node(), [this, pass] { raiseTargets(pass); });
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

    const int areaSize = static_cast<int>(area.size());
    auto walked = walks->Add(target->node());
    AnimateMerge(std::move(paths), [pass, target = NodeRef<NumberedBrick>(*target, target->node()), areaSize, walked] {
      pass->arrived.push_back({target, areaSize});
      walked();
    });
  }

  if (pass->newCoords.empty()) {
    endCascade(pass);
    return;
  }
  walks->Seal();
}

void MergeCascade::AnimateMerge(std::vector<BrickPath> brickPaths, std::function<void()> onComplete) {
  auto walk = std::make_shared<Walk>();
  for (auto& p : brickPaths) walk->walkers.push_back({NodeRef<NumberedBrick>(*p.brick, p.brick->node()), std::move(p.path)});
  walk->onComplete = std::move(onComplete);
  stepWalk(walk);
}

void MergeCascade::stepWalk(const std::shared_ptr<Walk>& walk) {
  auto& paths = walk->walkers;
  // A walker destroyed on the way (by another game rule, say) simply drops out of the walk.
  std::erase_if(paths, [](const Walk::Walker& w) { return !w.brick; });
  std::stable_sort(paths.begin(), paths.end(),
                   [](const Walk::Walker& a, const Walk::Walker& b) { return a.path.size() > b.path.size(); });
  if (paths.empty() || paths.front().path.empty()) {
    for (auto& p : paths) p.brick.get()->node().destroy();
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
    moves.emplace_back(p.brick.get(),
                       board_.GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)}));
  }
  // Every move joins before any starts, so a move that completes at once cannot end the step early.
  auto step = Join::Start(board_.node(), [this, walk] { stepWalk(walk); });
  std::vector<std::function<void()>> arrived;
  for (auto& [brick, position] : moves) arrived.push_back(step->Add(brick->node()));
  for (std::size_t i = 0; i < moves.size(); ++i) moves[i].first->DoLocalMove(moves[i].second, arrived[i]);
  step->Seal();
}

void MergeCascade::raiseTargets(const std::shared_ptr<Pass>& pass) {
  std::vector<Pass::Group> groups;
  if (policy_.raiseEveryGroup) {
    groups = pass->arrived;
  } else if (!pass->arrived.empty()) {
    groups.push_back(pass->arrived.back());
  }
  std::erase_if(groups, [](const Pass::Group& g) { return !g.target; });
  if (groups.empty()) {
    // Every target was destroyed while its group walked: nothing is left to raise.
    endCascade(pass);
    return;
  }
  if (hooks_.playMergingSfx) hooks_.playMergingSfx();
  // Joined rather than chained on the targets' own delays, so a target destroyed while it pops
  // does not stall the board.
  auto popped = Join::Start(board_.node(), [this, pass] { afterMergingAnimation(pass); });
  std::vector<int> points;
  for (const Pass::Group& group : groups) {
    NumberedBrick* target = group.target.get();
    const int raised = policy_.newNumber(target->Number(), group.areaSize);
    target->SetNumber(raised);
    target->SetColorIndex(policy_.colorIndex(raised));
    if (policy_.targetDrawnAbove) target->node().setAsLastSibling();
    target->DoMergingAnimation(popped->Add(target->node()));
    pass->raised.push_back(group.target);
    points.push_back(raised);
  }
  popped->Seal();
  if (hooks_.addScore) {
    for (const int p : points) hooks_.addScore(p);
  }
  if (hooks_.afterScore) checkTargets(pass);
}

bool MergeCascade::checkTargets(const std::shared_ptr<Pass>& pass) {
  bool any = false;
  // Copied: a check may remove its target, and with it the pass's reference.
  const std::vector<NodeRef<NumberedBrick>> raised = pass->raised;
  for (const NodeRef<NumberedBrick>& ref : raised) {
    NumberedBrick* target = ref.get();
    if (!target) continue;
    for (int x = 0; x < field_.width(); ++x) {
      for (int y = 0; y < field_.height(); ++y) {
        if (field_.at(x, y) != target) continue;
        any = pass->checked = true;
        hooks_.afterScore(*target, {x, y}, [this, pass] { endCascade(pass); });
      }
    }
  }
  return any;
}

void MergeCascade::afterMergingAnimation(const std::shared_ptr<Pass>& pass) {
  std::erase_if(pass->raised, [](const NodeRef<NumberedBrick>& t) { return !t; });
  if (pass->raised.empty()) {
    // Targets removed by the check after their score have ended the pass in that check.
    if (pass->checked) return;
    afterCompaction(pass, {});
    return;
  }
  dropCoinsFrom(pass, 0);
}

// Each raised target in turn: the game's own step (if any), then its coin drop; after the last,
// the compaction.
void MergeCascade::dropCoinsFrom(const std::shared_ptr<Pass>& pass, std::size_t index) {
  if (index >= pass->raised.size()) {
    Normalize([this, pass](std::vector<Vec2i> normalized) { afterCompaction(pass, std::move(normalized)); });
    return;
  }
  NumberedBrick* target = pass->raised[index].get();
  if (!target) {
    dropCoinsFrom(pass, index + 1);
    return;
  }
  // The coin appears where the target stood when it popped, even if a game step removes it.
  auto proceed = [this, pass, index, where = target->node().worldPosition()] {
    board_.DropCoin(where);
    dropCoinsFrom(pass, index + 1);
  };
  if (hooks_.afterMergingAnimation) {
    hooks_.afterMergingAnimation(*target, std::move(proceed));
  } else {
    proceed();
  }
}

void MergeCascade::endCascade(const std::shared_ptr<Pass>& pass) {
  setAnimating_(false);
  if (pass->onComplete) pass->onComplete();
}

void MergeCascade::afterCompaction(const std::shared_ptr<Pass>& pass, std::vector<Vec2i> normalized) {
  pass->newCoords.insert(pass->newCoords.end(), normalized.begin(), normalized.end());
  if (pass->continuous) {
    Merge(pass->newCoords, true, pass->onComplete);
  } else if (!(hooks_.afterScore && checkTargets(pass))) {
    endCascade(pass);
  }
}

void MergeCascade::Normalize(std::function<void(std::vector<Vec2i>)> onComplete) {
  if (policy_.compaction == MergePolicy::Compaction::None) {
    onComplete({});
    return;
  }
  auto normalized = std::make_shared<std::vector<Vec2i>>();
  auto landed = Join::Start(board_.node(), [normalized, report = std::move(onComplete)] { report(*normalized); });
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
      brick->DoLocalMove(position, [this, brick, isFirst, done = landed->Add(brick->node())] {
        if (isFirst && policy_.landingSfxOnCompaction && hooks_.playLandingSfx) hooks_.playLandingSfx();
        brick->DoLandingAnimation(done);
      });
    }
  }
  landed->Seal();
}

}  // namespace tb
