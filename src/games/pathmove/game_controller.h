// The path-move merge game on a square board. The player selects a numbered brick (it blinks)
// and taps an empty cell; when a route of empty cells joins them the brick walks there. If it
// then belongs to a group of at least `bricksToMerge` equal bricks, the group merges into it and
// its number is multiplied by `bricksToMerge`; otherwise the preview bricks drop one after another
// onto random empty cells, each of which may merge in turn. A refill that leaves no empty cell
// ends the game; a tap on a cell the brick cannot reach raises NoPath.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_game.h"
#include "core/merge_cascade.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "persistence/game_state_merged.h"

namespace tb {

class Brick;
class PlaySfx;

class GameController : public BoardGameOf<GameStateMerged> {
 public:
  static constexpr const char* kController = "GameController";
  GameController(const BoardSetup& setup, BoardSettings settings);

  // A new game places five bricks on five cells and a move needs a free cell beside them.
  static std::string PresetProblem(const BoardSettings& settings);

  int bricksToMerge = 4;
  int nextBricksCount = 3;
  // Holds the preview bricks and arranges them; the board makes its own above itself when the
  // screen gives it none before its first frame.
  Node* nextBricksParent = nullptr;
  Signal<> NoPath;

  int GetRandomNumber();
  static int GetColorIndex(int number);

  NumberedBrick& Spawn(Vec2i coords, int number);
  void SpawnNextBricks();
  void SpawnStartingBricks();
  // The refill: the preview's numbers drop one after another; a new preview shows at once.
  void SpawnNewBricks(std::function<void()> onComplete);
  // One drop onto a random empty cell, its merge, then the next number.
  void SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete);
  void CheckGameOver();

  void OnNumberedBrickClick(Brick& brick);
  void OnEmptyBrickClick(Vec2i coords);

  // The preview's numbers in preview order.
  std::vector<int> PreviewNumbers() const;
  // The selected brick's cell, if a brick is selected.
  std::optional<Vec2i> SelectedCoords() const;
  MergeCascade& Cascade() { return *cascade_; }

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;
  void NewGame() override { SpawnStartingBricks(); }
  bool LoadGame(GameState& state) override;
  void WriteState(GameState& state) override;
  int ColorIndexOf(int number) const override { return GetColorIndex(number); }
  void OnBrickClick(Brick& brick) override { OnNumberedBrickClick(brick); }

  // Whether a saved board may hold a brick of `number`: a new brick's number (1 to 32, a power of
  // two) multiplied any number of times by `bricksToMerge`.
  bool IsPossibleNumber(int number) const override;

 private:
  // Input is ignored while a refill or a merge runs, for good once the game has ended, and
  // before the board's first frame, when its cells already take taps but no game is loaded.
  bool Busy() const { return !gameState || isAnimating || gameState->IsGameOver(); }
  void ClearSelection();
  void OnWalkEnded(NumberedBrick& brick, Vec2i coords, int number);
  void SettleTakenWalks();
  bool IsWalking(const NumberedBrick& brick) const;
  std::vector<Vec2i> EmptyCells() const;
  // Shows the stored preview in place of the one drawn at the start, when it is one this game
  // could have drawn.
  void RestorePreview(const std::vector<int>& saved);

  PlaySfx* clickSfx_ = nullptr;
  PlaySfx* landingSfx_ = nullptr;
  PlaySfx* mergingSfx_ = nullptr;
  std::unique_ptr<MergeCascade> cascade_;
  NodeRef<NumberedBrick> currentBrick_;
  Vec2i currentBrickCoords_{0, 0};
  std::vector<NodeRef<NumberedBrick>> nextBricks_;
  // Bricks still walking along their route: they cannot be picked up again until they arrive.
  std::vector<NodeRef<NumberedBrick>> walking_;
};

}  // namespace tb
