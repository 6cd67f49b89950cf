// What every game's board controller shares: the board's size in cells, its rectangle on
// screen, the brick template, the chance of a coin drop, the board's display-state machine, the
// grid of brick views, and the GameOver notification. It answers which cells neighbour a cell,
// how large a cell is and where a cell's brick sits, and performs the coin drop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/brick_template.h"
#include "engine/array2d.h"
#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace tb {

class Animator;
class Node;
class NumberedBrick;

// What a board controller is made with: the board's size in cells, the field rectangle its
// bricks live in, the brick template (sized to a cell), the coin chance and the display states.
struct BoardSetup {
  Vec2i bricksCount{5, 5};
  Node* fieldTransform = nullptr;
  BrickTemplate brickTemplate;
  float coinProbability = 0;
  Animator* fieldAnimator = nullptr;
};

class BaseGameController : public Behaviour {
 public:
  static constexpr float kCoinEffectLifetime = 1.5f;

  BaseGameController() = default;
  explicit BaseGameController(const BoardSetup& setup)
      : bricksCount(setup.bricksCount),
        fieldTransform(setup.fieldTransform),
        brickTemplate(setup.brickTemplate),
        coinProbability(setup.coinProbability),
        fieldAnimator(setup.fieldAnimator) {}

  Vec2i bricksCount{5, 5};
  Node* fieldTransform = nullptr;
  BrickTemplate brickTemplate;
  float coinProbability = 0;
  Animator* fieldAnimator = nullptr;

  virtual std::vector<Vec2i> GetAdjacentCoords(Vec2i coords) const;
  std::vector<Vec2i> GetAdjacentAreaCoords(Vec2i coords) const;
  Vec2 GetBrickSize() const;
  virtual Vec2 GetBrickPosition(Vec2 coords) const;
  // The centre of a cell in the board rectangle's units (from its lower-left corner) and on the
  // canvas, whatever the brick template's pivot.
  Vec2 CellCentre(Vec2i coords) const;
  Vec2 CellCentreOnCanvas(Vec2i coords) const;

  // The busy flag: set while a move, a refill or the end of the game runs; input is ignored then.
  bool IsAnimating() const { return isAnimating; }

  // Held while the shell covers the board (a locked game behind its price, the game-over card):
  // the covers catch the pointer, and the board's own keyboards read no keys through PlayerInput.
  void HoldInput(bool held) { inputHeld_ = held; }
  bool InputHeld() const { return inputHeld_; }
  // This frame's keys for the board and its own controls: none while the input is held or a
  // panel over the game has the keyboard (KeyCapture).
  const Input& PlayerInput() const;
  const Array2D<NumberedBrick*>& Field() const { return field; }
  // The board as this game's save would write it now (entry x · rows + y).
  virtual std::vector<int> SavedBoard() const;

  // One draw against coinProbability; on success one coin and the "CoinVFX" effect at the
  // given canvas position. True when a coin dropped.
  bool DropCoin(Vec2 worldPosition);
  // The coins dropped since the last call (a move's, for its undo step).
  std::int32_t TakeDroppedCoins() { return std::exchange(droppedCoins_, 0); }

  Signal<> GameOver;

 protected:
  void OnGameOver() { GameOver.emit(); }

  Array2D<NumberedBrick*> field;
  bool isAnimating = false;

 private:
  bool inputHeld_ = false;
  Input noKeys_;
  std::int32_t droppedCoins_ = 0;
};

}  // namespace tb
