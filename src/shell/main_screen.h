// The one screen of the game: the top bar (coins, sound), the game's title, score and best
// score, the current game's board, the restart control and the game-over card. It lives outside
// the scene tree so it survives its own reloads; "reload" destroys the tree and builds it again,
// while the progress record, its cached game states and the theme controller live on.
#pragma once

#include <string>
#include <vector>

#include "engine/signal.h"
#include "shell/game_preset.h"

namespace tb {

class BaseGameController;
class Context;
class Node;
class World;

class MainScreen {
 public:
  MainScreen(Context& context, World& world);

  // Builds the screen for the stored current game (or the first one).
  void Build();
  // Marks the current game over, stores it and reloads the screen: the board starts anew.
  void Restart();

  BaseGameController* CurrentBoard() const { return board_; }
  const GamePreset* CurrentPreset() const;
  bool GameOverShown() const;
  bool Locked() const { return false; }

 private:
  void ShowGameOver();
  void BuildTopBar(Node& root);
  void BuildScores(Node& root, const GamePreset& preset);
  void BuildGameOverPanel(Node& root, Node& area);

  Context& context_;
  World& world_;
  std::vector<GamePreset> presets_;
  std::size_t current_ = 0;
  BaseGameController* board_ = nullptr;
  Node* gameOverPanel_ = nullptr;
  Node* finalScore_ = nullptr;
  Connection gameOverConnection_;
};

}  // namespace tb
