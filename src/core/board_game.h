// The plumbing every game board repeats, written once: building the board (panel, empty cells,
// field) from a game's settings, spawning a numbered brick at a cell, and the persistence
// pattern all games follow. At its first frame a board fetches its saved state under its own
// name (creating and registering a fresh one if there is none), makes itself the current game,
// and resumes the saved board unless that game is over, else starts anew (score 0, not over,
// new board) and stores. A game derives from BoardGameOf<ItsState> and writes only its rules.
//
// A move reaches the store whole: from BeginMove to SettleMove nothing it changes (the board,
// the score, a coin it drops, something bought meanwhile) is written to the file; SettleMove
// stores the game's state and the player's progress together, in one transaction. A kill at any
// moment leaves the state before the move or after it.
//
// Every settled move, and every new game dealt, is a step of the game's undo history, written
// in the move's own transaction. Undo and redo put a step's record back in the store and the
// shell rebuilds the board, which resumes it as it resumes any save; at every step the random
// source is reseeded from a seed the step keeps, so the same move made again draws the same.
//
// The game's figures (GameStats) follow the same moments: a new game dealt, a settled move (how
// far the board got, the coins it dropped, the time it ran) and the game over are counted and
// stored in that moment's own transaction, each history step keeps them as they were after its
// move, and an undo or redo puts the step's figures back with its record. The time played is
// counted in memory and written with the next of those transactions, and when the board goes
// (paging away, undo and redo, a new game, quitting); never once per frame.
//
// A save is resumed only as far as it is sound. A board of the wrong length, or with a number the
// game cannot produce, is not resumed; holes in the board of a game whose board is always full
// are filled with new bricks. Either way the reason is logged and the stored text is kept under
// "<id>.unreadable" (numbered, never overwritten) before anything is stored over it; a game
// that is over needs no such note. After a resume the game checks whether it has already ended,
// so no stored state can leave a board that takes no move and never ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base_game_controller.h"
#include "core/board_settings.h"
#include "core/board_view.h"
#include "core/game_registry.h"
#include "core/game_stats.h"
#include "core/move_history.h"
#include "core/play_time.h"
#include "engine/node.h"
#include "engine/pref_store.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"

namespace tb {

class Brick;
class PlaySfx;

class BoardGame : public BaseGameController {
 public:
  explicit BoardGame(const BoardSetup& setup, BoardSettings settings);

  ~BoardGame() override;

  // Puts the board (and what else the game keeps) into its state and stores it. Called while the
  // saved game is being loaded, it stores once loading is over.
  void SaveGame();
  // A move starts: what it stores waits for its SettleMove. Moves may overlap (a brick walks
  // while another's merge runs); their writes go to the file when the last one settles.
  void BeginMove();
  // The move's outcome is settled: the game's state and the player's progress are stored, in one
  // transaction with everything the move stored before. The one place a move reaches the file;
  // also for a move that starts and ends in one call (no BeginMove then).
  void SettleMove();
  // A move has begun and has not settled yet.
  bool MoveInProgress() const { return openMoves_ > 0; }
  // The game's state; valid from the board's first frame on.
  GameState& State() const { return *state_; }
  // The board has had its first frame: its state is fetched.
  bool Started() const { return state_ != nullptr; }

  // Steps of the undo history behind and ahead of the board; 0 before the first frame.
  int UndoCount() const;
  int RedoCount() const;
  // Stores the step before (or after) this one as the game's state, with its coins given back
  // (or dropped again); the board then has to be built anew to show it. False, changing nothing,
  // when there is no such step or a move is still open.
  bool StepBack();
  bool StepForward();
  // Called on a board built for a step, before its first frame: a step that ended the game shows
  // the ended board with its card, where a launch would deal a new game.
  void ResumeStep() { resumingStep_ = true; }

  // The game's figures for the statistics card, the game in progress counted (its time up to
  // this frame too); valid from the board's first frame on.
  const GameStats& Stats() const;
  // Counts the time played so far and no more from now on: the app is closing, and what runs
  // until it closes (a move finished unseen) is no time the player spent.
  void StopPlayTime();
  // Writes the figures, the time so far counted in, when they differ from what is stored (inside
  // the caller's transaction, if one is open): the board does so at its own moments, and the
  // front end when the player may be leaving for good (a hidden browser tab).
  void StoreStats();
  // The furthest the board has got in this game, in the measure its registration's
  // `statsHighestText` names (by default the highest number on the board).
  virtual std::int32_t HowFar() const;

 protected:
  void start() override;
  void onDestroy() override;

  // The state of this game's record type under `id`, fetched or freshly made and registered.
  virtual std::shared_ptr<GameState> FetchState(UserProgress& progress, const std::string& id) = 0;
  // Restores the saved game into the board; false starts a new game instead. By default the
  // board alone: each stored number becomes a brick.
  virtual bool LoadGame(GameState& state);
  // Fills a new board (the score is already 0 and the state not over); it is stored afterwards.
  virtual void NewGame() = 0;
  // Writes what the game keeps into its state before it is stored. By default the board.
  virtual void WriteState(GameState& state) { state.SetField(SavedBoard()); }
  // Runs after a saved game was resumed, before the first move: a game whose saved board has
  // no move left ends here.
  virtual void OnResumed() {}

  // Whether a brick of `number` can occur in this game; a saved board with any other number is
  // not resumed. By default any positive number.
  virtual bool IsPossibleNumber(int number) const { return number > 0; }
  // True for a game whose board is full between moves: holes in its saved board are filled
  // with NewBrickNumber() when it is resumed.
  virtual bool KeepsBoardFull() const { return false; }
  virtual int NewBrickNumber() { return 1; }
  // Notes why the stored state is not used exactly as it stands (called while loading); the
  // start logs it and keeps the stored text aside.
  void SavedStateFlaw(const std::string& why) { flaws_.push_back(why); }

  // The colour index a number is shown with.
  virtual int ColorIndexOf(int number) const { return number - 1; }
  // A tap on one of this board's bricks.
  virtual void OnBrickClick(Brick&) {}

  // A brick of `number` at `coords`, placed on its cell and entered in the field.
  NumberedBrick& SpawnBrick(Vec2i coords, int number);
  // Restores a saved board (entry x · rows + y, 0 empty); false, spawning nothing, when it is
  // empty, when its length is not this board's or when it holds a number the game cannot
  // produce (the last two noted as flaws). Holes of a board that is always full are filled.
  bool RestoreBoard(const std::vector<int>& saved);
  // Ends the game once: busy for good, the state marked over and stored, GameOver raised.
  void EndGame();
  // A sound effect of the board under a child node, its clip taken from the settings' `role`
  // (else `fallbackClip`), played at a pitch drawn from [minPitch, maxPitch].
  PlaySfx& AddSound(const std::string& role, const std::string& fallbackClip, float minPitch = 1.0f,
                    float maxPitch = 1.0f);

  const BoardSettings& Settings() const { return settings_; }

 private:
  BoardSettings settings_;
  std::shared_ptr<GameState> state_;
  // The state just stored becomes the history's next step; the random source is reseeded.
  void PushStep();
  // Adds the time the board has run since the last count to the figures.
  void CountPlayTime() const;
  // The figures of the board as it stands: its time so far, and how far it got.
  void CountBoard();
  // Takes one step of the history (undo or redo) and stores where it leads.
  bool TakeStep(std::optional<MoveHistory::Move> (MoveHistory::*step)());
  // The step a move of the history led to goes to the store as the game's state.
  void StoreStep(const MoveStep& step, std::int32_t coinChange);

  // The time is counted into the figures as they are read, so they stay current for the card.
  mutable GameStats stats_;
  mutable PlayTime playTime_;
  GameStats storedStats_;
  std::vector<std::string> flaws_;
  // While LoadGame runs, a save waits for the start to keep the stored text aside first.
  bool loading_ = false;
  bool savedWhileLoading_ = false;
  std::unique_ptr<MoveHistory> history_;
  int openMoves_ = 0;
  bool resumingStep_ = false;
  // Holds the store's writes back while a move is open.
  std::unique_ptr<PrefStore::Batch> moveSaves_;
};

// A board whose saved state is a `Record` (GameState or a subclass); `gameState` is that
// state, typed.
template <class Record>
class BoardGameOf : public BoardGame {
 public:
  using StateRecord = Record;
  using BoardGame::BoardGame;
  std::shared_ptr<Record> gameState;

 protected:
  std::shared_ptr<GameState> FetchState(UserProgress& progress, const std::string& id) override {
    gameState = progress.GetGameState<Record>(id);
    if (!gameState) {
      gameState = std::make_shared<Record>();
      progress.SetGameState(id, gameState);
    }
    return gameState;
  }
};

// Builds the common board look under `parent` and the game's controller T on the board's node,
// which is named after the game (its save key). T is made with (BoardSetup, BoardSettings).
// The brick template is sized to one cell (a hexagon on a hexagonal board).
BoardSetup MakeBoardSetup(const BoardView& view, const BoardSettings& settings,
                          BoardShape shape = BoardShape::Square);

template <class T>
T& BuildBoard(Node& parent, const std::string& gameId, const BoardSettings& settings,
              BoardShape shape = BoardShape::Square) {
  const BoardView view = BuildBoardView(parent, gameId, settings.bricksCount, shape);
  return view.root->addBehaviour<T>(MakeBoardSetup(view, settings, shape), settings);
}

// What every registration of a board on BoardGameOf says alike: the controller's name, a board
// built by BuildBoard, a fresh saved state of the controller's record type, and the controller's
// own preset check (a static `std::string PresetProblem(const BoardSettings&)`), if it has one.
// A game adds its dump members, commands, keys and controls, or builds its board another way,
// on top.
template <class T>
GameDefinition BoardGameDefinition(BoardShape shape = BoardShape::Square) {
  GameDefinition game;
  game.controller = T::kController;
  game.build = [shape](Node& parent, const std::string& gameId,
                       const BoardSettings& settings) -> BaseGameController& {
    return BuildBoard<T>(parent, gameId, settings, shape);
  };
  game.makeState = [] { return std::make_shared<typename T::StateRecord>(); };
  if constexpr (requires(const BoardSettings& s) { T::PresetProblem(s); })
    game.presetProblem = &T::PresetProblem;
  return game;
}

}  // namespace tb
