// Falling bricks. One numbered brick at a time falls down the board, a row per step, from the
// top of the middle column; the player steers it a column left or right, straight to a column,
// or drops it fast. Where it lands, the merge cascade joins it with every touching brick of its
// number (two are enough), multiplying the number by the power of two nearest to the group's
// size; the bricks above fall into the gaps and merge again until nothing does. Then the
// previewed brick starts falling and a new preview is drawn. The game ends when the top of the
// middle column is still occupied once a cascade is over.
#pragma once

#include <memory>
#include <string>

#include "core/board_game.h"
#include "core/merge_cascade.h"
#include "games/falling/falling_settings.h"
#include "games/falling/game_state_2048_bricks.h"

namespace tb {

class NumberedBrick;
class PlaySfx;

class GameController_2048Bricks : public BoardGameOf<GameState2048Bricks> {
 public:
  static constexpr const char* kController = "GameController_2048Bricks";
  // The largest number a brick may carry: the largest power of two of a 32-bit integer. A merge
  // that would go beyond it stays there.
  static constexpr int kMaxNumber = 1 << 30;

  GameController_2048Bricks(const BoardSetup& setup, BoardSettings settings);

  // A new game's bottom row holds every power of two from 2 to 2^columns once, so a board may
  // have no more columns than there are powers of two up to kMaxNumber.
  static std::string PresetProblem(const BoardSettings& settings);

  float speed = 1.2f;    // rows a second, the steady fall
  float fallSpeed = 24;  // rows a second, after a drop command
  bool spawnColumns = true;
  // Where the preview brick is shown; the board makes its own when none is given before its
  // first frame.
  Node* nextBrickPoint = nullptr;
  // The column strips' container, covering the board rectangle.
  Node* columnsParent = nullptr;

  static int GetColorIndex(int number);
  static MergePolicy Policy();
  // Whether a stored number can be a brick of this game: a power of two from 2 to kMaxNumber.
  static bool IsBrickNumber(int number);
  int GetRandomNumber();

  // The commands, as the input controllers raise them.
  void OnLeft();
  void OnRight();
  void OnDown();
  void OnTapMove(int value);
  void Move(int value);
  void MoveDown();

  // The busy flag's setter: a landing, a cascade pass or the end of the game sets it, and
  // setting it also forgets the column command the drop waits for.
  void SetIsAnimating(bool value);

  Vec2i CurrentBrick() const { return currentBrick_; }
  Vec2i SpawnCell() const { return {bricksCount.x / 2, bricksCount.y - 1}; }
  int NextBrickNumber() const;
  NumberedBrick* NextBrick() const { return nextBrick_; }
  bool IsFalling() const { return isFalling_; }
  bool IsMoved() const { return isMoved_; }
  MergeCascade& Cascade() { return *cascade_; }

  // The steady fall moves the brick every so often without any timed sequence: the window keeps
  // drawing, while scripts and tests that wait for the board to rest do not wait for it.
  bool wantsFrames() const override;

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;
  void NewGame() override;
  bool LoadGame(GameState& state) override;
  void WriteState(GameState& state) override;
  int ColorIndexOf(int number) const override { return GetColorIndex(number); }

 private:
  void SpawnColumns();
  void SpawnNextBrick();
  void SpawnStartingBricks();
  NumberedBrick& Spawn(Vec2i coords, int number);
  void SetNextBrickNumber(int number);
  // Moves the falling brick in the field and on screen.
  void PutFallingBrick(Vec2i to, float glide);
  void AfterCascade();

  PlaySfx* landingSfx_ = nullptr;
  PlaySfx* mergingSfx_ = nullptr;
  std::unique_ptr<MergeCascade> cascade_;
  NumberedBrick* nextBrick_ = nullptr;
  Vec2i currentBrick_;
  float timeSinceMoveDown_ = 0;
  bool isFalling_ = false;
  bool isMoved_ = false;
};

}  // namespace tb
