// The pair-merge game. The board starts empty; beside it the player is handed a piece of one or
// two numbered bricks (1 to 6, a pair never equal). Dropped onto empty cells, each of its bricks
// that now joins a group of at least `bricksToMerge` equal bricks becomes the group's target:
// the others walk into it and it goes up by one. A brick raised above 7 explodes and clears the
// eight cells around it. The game is over when the board has no room for the piece just dealt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_game.h"
#include "core/merge_cascade.h"
#include "core/preset_limits.h"
#include "games/pairmerge/cell_marks.h"
#include "persistence/game_state_merged.h"

namespace tb {

class MergedBrick;
class NextBrickController;
class PlaySfx;

class GameController_Merged : public BoardGameOf<GameStateMerged> {
 public:
  static constexpr const char* kController = "GameController_Merged";
  // The highest number that stays on the board; new pieces carry numbers below it.
  static constexpr int MaxNumber = 7;
  static constexpr float kNeighboursDelay = 0.25f;
  static constexpr float kExplosionLifetime = 1.0f;
  static constexpr float kDealDelay = 0.1f;

  GameController_Merged(const BoardSetup& setup, BoardSettings settings);

  // A held piece must float where it can be seen and dropped.
  static std::string PresetProblem(const BoardSettings& settings) { return DragOffsetProblem(settings); }

  int bricksToMerge = 3;
  int nextBrickMaxCount = 2;
  float verticalOffset = 160;
  NextBrickController* nextBrickController = nullptr;
  // Shown exactly while the piece holds two bricks.
  Node* nextBrickAnimator = nullptr;

  // Hands the board its piece (built beside it) before the board's first frame.
  void AttachPiece(NextBrickController& piece, Node* pairMarker);

  // Deals a piece: the saved numbers when given, else a random one or two.
  void SpawnNextBricks(const std::vector<int>* saved);
  void OnNextBrickClick(NextBrickController& controller);
  void OnNextBrickPointerUp(NextBrickController& controller);
  // Puts the piece's bricks onto these cells (one per brick, in the piece's order) and starts
  // the merges; false, changing nothing, when a cell is off the board or taken.
  bool PlacePiece(const std::vector<Vec2i>& cells);
  // The cells the piece's bricks lie over now, in the piece's order (maybe off the board).
  std::vector<Vec2i> PieceCellsOnBoard() const;
  // True when `cells` are distinct, on the board and empty.
  bool CellsFree(const std::vector<Vec2i>& cells) const;

  Vec2i BrickPositionToCoords(Vec2 position, Vec2 pivot) const;
  void MergeBricks(std::vector<NumberedBrick*> bricks);
  void AnimateDestroyBrick(NumberedBrick& brick, Vec2i coords, std::function<void()> onComplete);
  void DestroyBrick(Vec2i coords);
  void CheckGameOver();
  bool IsCanPlaceBricks(int nextBricksCount) const;
  bool IsCanPlaceBricks(int x, int y, int bricksCount) const;
  static int GetColorIndex(int number) { return number - 1; }

  MergeCascade& Cascade() { return *cascade_; }
  // True from a drop until its merges are done and the next piece is dealt.
  bool Merging() const { return merging_; }
  std::vector<int> NextBricks() const;

 protected:
  void awake() override;
  void start() override;
  bool LoadGame(GameState& state) override;
  void NewGame() override;
  void WriteState(GameState& state) override;
  int ColorIndexOf(int number) const override { return GetColorIndex(number); }

 private:
  class MergeSequence;

  void DealFresh(const char* why);
  // The next piece is dealt, but a chain may still run: the move settles once it has ended.
  void SettleWhenTheChainEnds();
  std::optional<std::vector<int>> ValidPiece(const std::vector<int>& saved) const;

  // The cells a dragged piece would take, while it would fit there.
  void ShowDropCells();

  std::unique_ptr<CellMarks> dropCells_;
  PlaySfx* clickSfx_ = nullptr;
  PlaySfx* landingSfx_ = nullptr;
  PlaySfx* mergingSfx_ = nullptr;
  std::unique_ptr<MergeCascade> cascade_;
  bool merging_ = false;
};

}  // namespace tb
