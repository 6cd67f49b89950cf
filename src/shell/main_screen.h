// The one screen of the game: the top bar (coins, sound, language, themes, statistics, help), the game's
// name with the minimise control, score and best score with the restart, undo and redo controls, the current
// game's board and its own controls, the paging bar, and the overlays over the board (blocker,
// locked game's price and buy control, game-over card) and over the screen (theme shop,
// language selector, how-to-play card, statistics card). It lives outside the scene tree so it survives its own
// reloads; "reload" destroys the tree and builds it again, while the progress record, its cached
// game states, the theme controller and the language resolver live on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "shell/game_preset.h"

namespace tb {

class BaseGameController;
class Context;
class GameSelector;
class Node;
class UndoRedo;
class World;

class MainScreen {
 public:
  // The shipped catalog in assets/Games.
  MainScreen(Context& context, World& world);
  // Given games, in paging order (tests page through presets of their own).
  MainScreen(Context& context, World& world, std::vector<GamePreset> presets);

  // Builds the screen for the stored current game (or the first one).
  void Build();
  // Marks the current game over, stores it and reloads the screen: the board starts anew.
  void Restart();

  // The window's size in pixels. A window of the other shape gets the other canvas: the screen
  // is built again for it once the board is between moves (see CanvasChange).
  void FitWindow(int width, int height);
  bool CanvasPending() const { return pendingCanvas_.has_value(); }
  // Takes the waiting canvas when nothing on the board is halfway through a move.
  void ApplyPendingCanvas();

  BaseGameController* CurrentBoard() const;
  const GamePreset* CurrentPreset() const;
  bool GameOverShown() const;
  bool Locked() const;
  GameSelector* Selector() const { return selector_; }
  // The undo and redo controls; null before the screen is built.
  UndoRedo* StepControls() const { return undoRedo_; }
  const std::vector<GamePreset>& Presets() const { return presets_; }

 private:
  Context& context_;
  World& world_;
  std::vector<GamePreset> presets_;
  GameSelector* selector_ = nullptr;
  UndoRedo* undoRedo_ = nullptr;
  std::optional<Vec2> pendingCanvas_;
};

}  // namespace tb
