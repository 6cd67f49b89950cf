// Dad 11, the tap-to-merge game. The board is always full; tapping a brick that touches an equal
// neighbour merges the whole connected group of that number into it, raising it by one. Bricks
// above the emptied cells fall, new ones drop in from above, and the game ends when no two
// neighbouring bricks are equal.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/board_game.h"
#include "core/merge_cascade.h"
#include "core/preset_limits.h"

namespace tb {

class Brick;
class PlaySfx;

class GameController_Get11 : public BoardGameOf<GameState> {
 public:
  static constexpr const char* kController = "GameController_Get11";
  // Far above anything play can reach: new bricks carry at most 5 and each step up needs two
  // bricks of the step below, so a number n takes some 2^(n-5) merges.
  static constexpr int kHighestNumber = 1000;

  using BoardGameOf::BoardGameOf;

  // A board of one cell has no neighbours to merge: it would take no tap and never end.
  static std::string PresetProblem(const BoardSettings& settings) {
    return FewCellsProblem(settings, 2, "two neighbours to merge");
  }

  int GetRandomNumber();
  static int GetColorIndex(int number) { return number - 1; }
  void SpawnNewBricks(std::function<void()> onComplete);
  void CheckGameOver();

  MergeCascade& Cascade() { return *cascade_; }

 protected:
  void awake() override;
  void NewGame() override;
  int ColorIndexOf(int number) const override { return GetColorIndex(number); }
  // Merges raise a number by one; a brick beyond kHighestNumber cannot come from play.
  bool IsPossibleNumber(int number) const override { return number >= 1 && number <= kHighestNumber; }
  bool KeepsBoardFull() const override { return true; }
  int NewBrickNumber() override { return GetRandomNumber(); }
  void OnResumed() override { CheckGameOver(); }
  void OnBrickClick(Brick& brick) override;

 private:
  PlaySfx* mergingSfx_ = nullptr;
  std::unique_ptr<MergeCascade> cascade_;
};

}  // namespace tb
