#include "games/dad11/game_controller_get11.h"

#include <algorithm>
#include <string>

#include "core/numbered_brick.h"
#include "core/wave_algorithm.h"
#include "engine/context.h"
#include "engine/node.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "sound/play_sfx.h"

namespace tb {

void GameController_Get11::awake() {
  MergePolicy policy;
  policy.threshold = 2;
  policy.newNumber = [](int number, int) { return number + 1; };
  policy.colorIndex = &GameController_Get11::GetColorIndex;
  policy.targetDrawnAbove = true;
  policy.compaction = MergePolicy::Compaction::Gravity;
  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->SetScore(gameState->Score() + points); };
  hooks.playMergingSfx = [this] {
    if (mergingSfx) mergingSfx->Play();
  };
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
}

void GameController_Get11::start() {
  field = Array2D<NumberedBrick*>(bricksCount.x, bricksCount.y, nullptr);
  auto& progress = UserProgress::Current(context());
  const std::string& id = node().name();
  gameState = progress.GetGameState<GameState>(id);
  if (!gameState) {
    gameState = std::make_shared<GameState>();
    progress.SetGameState(id, gameState);
  }
  progress.SetCurrentGameId(id);
  if (LoadGame()) return;
  gameState->SetScore(0);
  gameState->SetIsGameOver(false);
  SpawnStartingBricks();
  SaveGame();
}

bool GameController_Get11::LoadGame() {
  if (gameState->IsGameOver()) return false;
  const std::vector<int> saved = gameState->GetField();
  if (saved.empty() || saved.size() != static_cast<std::size_t>(bricksCount.x) * bricksCount.y) return false;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      const int number = saved[static_cast<std::size_t>(x) * bricksCount.y + y];
      if (number > 0) Spawn({x, y}, number);
    }
  }
  return true;
}

void GameController_Get11::SaveGame() {
  gameState->SetField(SavedBoard());
  UserProgress::Current(context()).SaveGameState(node().name());
}

NumberedBrick& GameController_Get11::Spawn(Vec2i coords, int number) {
  NumberedBrick& brick = brickTemplate.Instantiate(
      *fieldTransform, "Brick " + std::to_string(coords.x) + "," + std::to_string(coords.y));
  brick.node().rect().anchoredPosition =
      GetBrickPosition({static_cast<float>(coords.x), static_cast<float>(coords.y)});
  brick.SetNumber(number);
  brick.SetColorIndex(GetColorIndex(number));
  field[coords] = &brick;
  // The brick is the board's own child, so the board outlives the subscription.
  brick.PointerClick.connect([this](Brick& b) { OnClick(b); }).release();
  return brick;
}

void GameController_Get11::SpawnStartingBricks() {
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) Spawn({x, y}, GetRandomNumber());
  }
}

int GameController_Get11::GetRandomNumber() {
  int highest = 0;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (const NumberedBrick* b = field.at(x, y)) highest = std::max(highest, b->Number());
    }
  }
  return context().random().range(1, std::clamp(highest, 4, 6));
}

void GameController_Get11::OnClick(Brick& brick) {
  if (isAnimating) return;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (field.at(x, y) != &brick) continue;
      cascade_->Merge(Vec2i{x, y}, false, [this] { SpawnNewBricks([this] { CheckGameOver(); }); });
      return;
    }
  }
}

void GameController_Get11::SpawnNewBricks(std::function<void()> onComplete) {
  isAnimating = true;
  const int rows = field.height();
  int lowestEmptyRow = rows;
  bool spawned = false;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < field.width(); ++x) {
      if (field.at(x, y)) continue;
      lowestEmptyRow = std::min(lowestEmptyRow, y);
      NumberedBrick& brick = Spawn({x, y}, GetRandomNumber());
      spawned = true;
      // Every new brick starts the same number of rows above its cell, so they drop as one block.
      brick.node().rect().anchoredPosition =
          GetBrickPosition({static_cast<float>(x), static_cast<float>(y + rows - lowestEmptyRow)});
      NumberedBrick* b = &brick;
      brick.DoLocalMove(GetBrickPosition({static_cast<float>(x), static_cast<float>(y)}),
                        [this, b, onComplete] {
                          b->DoLandingAnimation([this, onComplete] {
                            // An ended game keeps its busy flag: a later landing of the same refill must not
                            // clear it.
                            if (!gameState->IsGameOver()) isAnimating = false;
                            if (onComplete) onComplete();
                          });
                        });
    }
  }
  if (spawned) {
    SaveGame();
    return;
  }
  isAnimating = false;
  if (onComplete) onComplete();
  SaveGame();
}

void GameController_Get11::CheckGameOver() {
  // Each new brick's landing runs this check; the game ends (and says so) only once.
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
  isAnimating = true;
  gameState->SetIsGameOver(true);
  UserProgress::Current(context()).SaveGameState(node().name());
  OnGameOver();
}

}  // namespace tb
