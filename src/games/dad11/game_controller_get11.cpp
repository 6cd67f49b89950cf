/*
 * Runs the cycle of tap, merge and refill. A tap hands its cell to the cascade, whose completion
 * callback refills the empty cells; once the new bricks have landed, the game-over check runs and
 * the move is settled. The isAnimating flag is shared with the cascade and turns taps away
 * meanwhile. The cascade and its sound are created in awake, which has to come before any tap.
 */
#include "games/dad11/game_controller_get11.h"

#include <algorithm>

#include "core/board_cursor.h"
#include "core/numbered_brick.h"
#include "core/wave_algorithm.h"
#include "engine/context.h"
#include "engine/join.h"
#include "engine/saturating.h"
#include "sound/play_sfx.h"

namespace tb {

void GameController_Get11::awake() {
  MergePolicy policy;
  // Matches the size check in CheckGameOver; if the two differ, a game could end with merges left
  // or go on without any.
  policy.threshold = 2;
  // The group's size is ignored: two 3s or five 3s both give a 4.
  policy.newNumber = [](int number, int) { return SaturatingAdd(number, 1); };
  policy.colorIndex = &GameController_Get11::GetColorIndex;
  policy.targetDrawnAbove = true;
  policy.compaction = MergePolicy::Compaction::Gravity;
  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->AddScore(points); };
  hooks.playMergingSfx = [this] { mergingSfx_->Play(); };
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
  mergingSfx_ = &AddSound("merging", "merge", 0.94f, 1.08f);
  node().addBehaviour<BoardCursor>(*this);
}

// Each draw reads the board filled so far, yet from an empty board the cap stays at 4, so a new
// game holds only 1 to 3.
void GameController_Get11::NewGame() {
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) SpawnBrick({x, y}, GetRandomNumber());
  }
}

int GameController_Get11::GetRandomNumber() {
  int highest = 0;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (const NumberedBrick* b = field.at(x, y)) highest = std::max(highest, b->Number());
    }
  }
  // The upper bound is exclusive: a highest number up to 4 draws 1 to 3, 5 draws 1 to 4, and 6 or
  // more draws 1 to 5.
  return context().random().range(1, std::clamp(highest, 4, 6));
}

void GameController_Get11::OnBrickClick(Brick& brick) {
  if (isAnimating) return;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (field.at(x, y) != &brick) continue;
      // The coin a merge drops is stored with the board it leaves, once the new bricks have landed.
      BeginMove();
      cascade_->Merge(Vec2i{x, y}, false, [this] {
        SpawnNewBricks([this] {
          CheckGameOver();
          SettleMove();
        });
      });
      return;
    }
  }
}

void GameController_Get11::SpawnNewBricks(std::function<void()> onComplete) {
  isAnimating = true;
  const int rows = field.height();
  // Rows are scanned from the bottom, so the first empty cell fixes this for all bricks. With 5
  // rows and row 3 the lowest empty one, bricks for rows 3 and 4 start at rows 5 and 6.
  int lowestEmptyRow = rows;
  auto landed = Join::Start(node(), [this, onComplete] {
    // An ended game keeps its busy flag.
    if (!gameState->IsGameOver()) isAnimating = false;
    if (onComplete) onComplete();
  });
  std::vector<std::pair<NumberedBrick*, std::function<void()>>> drops;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < field.width(); ++x) {
      if (field.at(x, y)) continue;
      lowestEmptyRow = std::min(lowestEmptyRow, y);
      NumberedBrick& brick = SpawnBrick({x, y}, GetRandomNumber());
      // Every new brick starts the same number of rows above its cell, so they drop as one block.
      brick.node().rect().anchoredPosition =
          GetBrickPosition({static_cast<float>(x), static_cast<float>(y + rows - lowestEmptyRow)});
      NumberedBrick* b = &brick;
      // The join's callback is passed on to the landing animation, so onComplete waits for that
      // too, not just for the drop.
      brick.DoLocalMove(GetBrickPosition({static_cast<float>(x), static_cast<float>(y)}),
                        [b, done = landed->Add(brick.node())] { b->DoLandingAnimation(done); });
    }
  }
  landed->Seal();
}

void GameController_Get11::CheckGameOver() {
  if (gameState->IsGameOver()) return;
  const auto adjacent = [this](Vec2i c) { return GetAdjacentCoords(c); };
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      const NumberedBrick* brick = field.at(x, y);
      if (!brick) return;  // the check runs on a full board only
      const int number = brick->Number();
      const auto area = WaveAlgorithm::GetArea(field, {x, y}, adjacent, [number](NumberedBrick* const& cell) {
        return cell != nullptr && cell->Number() == number;
      });
      if (area.size() > 1) return;
    }
  }
  EndGame();
}

}  // namespace tb
