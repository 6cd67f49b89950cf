// The spine of the screen: the games in paging order, the one live board, paging, locked games
// with their price and buy control, the game-over panel and minimising. Exactly one board exists
// at a time: paging destroys the old board at once and only then creates the next. The selector
// also sets the global time scale: frozen for a locked or minimised game, running otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "shell/game_preset.h"

namespace tb {

class BaseGameController;
class Button;
class MonetizeButton;
class Node;
class PriceLabel;
class Toggle;

class GameSelector final : public Behaviour {
 public:
  static constexpr const char* BigField = "Big";
  static constexpr const char* MiddleField = "Middle";
  static constexpr const char* SmallField = "Small";
  // The text shown in place of a board its preset could not give.
  static constexpr const char* kCannotLoadNode = "CannotLoad";

  // The parts of the screen the selector drives; all made with the screen before it.
  struct Parts {
    std::vector<GamePreset> gamePresets;
    Node* navigation = nullptr;
    Node* fieldBlocker = nullptr;
    Button* next = nullptr;
    Button* previous = nullptr;
    std::vector<Toggle*> toggles;
    Node* restartButton = nullptr;
    Node* lockedBox = nullptr;  // in the restart's place while the game is locked
    PriceLabel* priceLabel = nullptr;
    MonetizeButton* monetizeButton = nullptr;
    Node* gameOver = nullptr;
    Node* boardArea = nullptr;     // the board is created under it
    Node* controlsArea = nullptr;  // the game's own controls beside the board (emptied on paging)
    Node* controlsBlocker = nullptr;  // covers those controls whenever the board is covered
    // Sizes the board's part of the screen before a board is built: a game without controls of
    // its own gets their room for its board.
    std::function<void(bool gameHasControls)> arrange;
  };
  explicit GameSelector(Parts parts);

  void MinimizeCurrentGame(bool value);
  // Builds the current game's board anew from its stored state (after undo or redo).
  void RebuildCurrentGame() { UpdateCurrentGame(); }

  const std::vector<GamePreset>& gamePresets() const { return parts_.gamePresets; }
  std::int32_t currentGameIndex() const { return currentGameIndex_; }
  BaseGameController* currentGame() const { return currentGame_; }
  const GamePreset* currentPreset() const;
  bool IsLocked() const;
  bool IsMinimized() const { return minimized_; }
  bool GameOverShown() const;

  // Raised when a game has ended and its panel is shown (the screen fills in the score).
  Signal<> GameOverShownSignal;

 protected:
  // Runs when the screen is built, before the first frame, so the board and the current game
  // id are in place before any themed view starts. (The frame loop always runs at 60 a second.)
  void awake() override;

 private:
  void UpdateCurrentGame();
  void MaximizeCurrentGame();
  // Covers the board and its own controls (a locked game, the game-over card) or uncovers them:
  // the covers catch the pointer, and the board's keyboards are held.
  void CoverBoard(bool covered);
  void ResetTriggers();
  void Fire(const char* trigger);
  void OnNextClick();
  void OnPreviousClick();
  void OnGamePurchased();
  void OnGameOver();

  Parts parts_;
  std::int32_t currentGameIndex_ = 0;
  BaseGameController* currentGame_ = nullptr;
  bool minimized_ = false;
  Connection gameOverConnection_;
};

}  // namespace tb
