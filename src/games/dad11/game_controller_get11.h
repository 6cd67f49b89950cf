// Dad 11, the tap-to-merge game. The board is always full; tapping a brick that touches an equal
// neighbour merges the whole connected group of that number into it, raising it by one. Bricks
// above the emptied cells fall, new ones drop in from above, and the game ends when no two
// neighbouring bricks are equal.
#pragma once

#include <functional>
#include <memory>

#include "core/base_game_controller.h"
#include "core/merge_cascade.h"

namespace tb {

class Brick;
class GameState;
class PlaySfx;

class GameController_Get11 : public BaseGameController {
 public:
  PlaySfx* mergingSfx = nullptr;
  std::shared_ptr<GameState> gameState;

  void OnClick(Brick& brick);
  int GetRandomNumber();
  static int GetColorIndex(int number) { return number - 1; }
  NumberedBrick& Spawn(Vec2i coords, int number);
  void SpawnStartingBricks();
  void SpawnNewBricks(std::function<void()> onComplete);
  void CheckGameOver();
  bool LoadGame();
  void SaveGame();

  MergeCascade& Cascade() { return *cascade_; }

 protected:
  void awake() override;
  void start() override;

 private:
  std::unique_ptr<MergeCascade> cascade_;
};

}  // namespace tb
