// Whole games played by script, for the games' tests: a new player's first launch of a game on a
// store of its own, driven by the script runner with every command kept as a script line and
// every dump as its output line; the game played to its end, one move at a time as the game's own
// test chooses them; what every ended game must have stored; and the real binary replaying such
// a game. What a game's test chooses and checks of its own game stays in that test. The app is
// kept behind this header, so a game's test still sees the headers of its own game only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::test {

class ScriptedGame;
class TempDir;

// What a new player's store holds before the game's first launch.
enum class NewPlayer {
  kEmpty,   // nothing: the app opens on its first game by itself
  kChose,   // the game is the current one, as the game selector leaves it
  kBought,  // the same, and the game, which is sold, is bought
};

// Plays one move on the board of `dump` through `game.Run`; false when it finds none.
using NextMove = std::function<bool(ScriptedGame& game, const nlohmann::json& dump)>;

// Looks at the state a game stored at its end (`stored`), against the game's last dump.
using StoredEndCheck = std::function<void(const nlohmann::json& stored, const nlohmann::json& last)>;

// A game as its whole-game test plays it.
struct WholeGame {
  std::string id;  // the game's id, which its state is stored under
  std::uint64_t seed = 0;
  NewPlayer player = NewPlayer::kChose;
  int moveLimit = 0;  // a game that has not ended after so many moves fails
  NextMove next;      // how the player chooses each move
  // What the game's own state holds at its end, beyond what every game's does.
  StoredEndCheck storedEnd;
};

// Sets up the store file `prefs` for a new player of `game`, as `game.player` says, who has
// `coins` coins already.
void StartNewPlayer(const std::string& prefs, const WholeGame& game, std::int32_t coins = 0);

// A new player's first launch of a game, headless with the game's seed, on a store of its own.
class ScriptedGame {
 public:
  // With `coins` coins in the purse from the start.
  explicit ScriptedGame(const WholeGame& game, std::int32_t coins = 0);
  // The same on the store file `prefs`, which the caller owns.
  ScriptedGame(const WholeGame& game, std::string prefs);
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  // Closes the app and launches it again with `seed` on the same store, as the player's next
  // launch; the script and the dumps start again.
  void Relaunch(std::uint64_t seed);

  // Runs a command that must succeed, and keeps it in the script.
  void Run(const std::string& line);
  // Runs a command that may be refused (its message in `error`); it is not kept in the script.
  bool Execute(const std::string& line, std::string& error);
  // Runs `dump`, keeps its line, and returns it parsed.
  nlohmann::json Dump();
  // What the coin counter on the screen shows.
  std::string CoinsShown();
  // "lit" or "dimmed", as the control `name` (undo, redo) shows itself and as a press on it
  // works; "half dimmed" when the two disagree.
  std::string ControlShown(const std::string& name);
  // Every dump line, in order, as the binary prints them.
  std::string Output() const;
  // The store file.
  const std::string& prefs() const { return prefs_; }
  // Runs `hook` after every transaction the app's store commits to the file.
  void OnCommit(std::function<void()> hook);

  std::string script;              // every command run, one per line
  std::vector<std::string> dumps;  // every dump line, in order
  int moves = 0;

 private:
  struct App;
  std::unique_ptr<TempDir> dir_;
  std::string prefs_;
  std::unique_ptr<App> app_;
};

// Settles, then dumps and plays `game.next` and settles until the game-over card shows, failing
// the test when no move is left first or the move limit is reached. The last dump.
nlohmann::json PlayToGameOver(ScriptedGame& played, const WholeGame& game);

// Checks the store file `prefs` of `game` after it ended with the dump `last`: the game's state is
// stored under its id as over, with the score and the best score of the last dump, and the
// player's progress with its coins and the game as the current one; then `game.storedEnd` looks
// at the rest of the state.
void ExpectStoredGameOver(const std::string& prefs, const WholeGame& game, const nlohmann::json& last);

// Launches `played`, which ended with the dump `last`, again with `seed`: a new game starts, with
// no score yet and the best score kept. The settled new game's dump.
nlohmann::json ExpectTheNextLaunchStartsANewGame(ScriptedGame& played, std::uint64_t seed,
                                                 const nlohmann::json& last);

// Looks at one run of the binary: what it printed, and the store it left.
using BinaryRunCheck = std::function<void(const std::string& output, const std::string& prefs)>;

// Runs the binary twice on the script text `script` with the game's seed, each time on a new
// player's store, and `check`s each run: both must print the same. The first run's output, or
// nullopt when a run failed.
std::optional<std::string> ExpectTheBinaryPlaysTwiceAlike(const WholeGame& game, const std::string& script,
                                                          const BinaryRunCheck& check);

// Plays `game` to its end in process on a new player's store, then has the binary replay its
// script twice: both runs print exactly what the game printed in process, and each leaves a store
// that passes ExpectStoredGameOver.
void ExpectTheBinaryReplays(const WholeGame& game);

// Plays the first `moves` moves of `game` (each settled and dumped), then undoes two and redoes
// one, noting what the store holds at every settled point; then
// replays that script once for every commit the game made, each time in
// a child process killed right after that commit. Every kill must leave the store holding exactly
// one of the settled states (the game's record and the player's progress, coins and purchases
// included), each kill no older than the one before; before the game's first state nothing of the
// game may be stored.
void ExpectEveryKillLeavesASettledState(const WholeGame& game, int moves);

// Plays `game` until a move still runs `frames` frames after it began, and quits then, in the
// middle of it (with no frames: right after the first move): the next launch shows exactly the
// move's outcome as a game that let it settle shows it (the dump's `keys`, besides board, score,
// best, coins and game over).
void ExpectAQuitMidMoveKeepsItsOutcome(const WholeGame& game, int frames,
                                       const std::vector<std::string>& keys = {});

// Plays up to `moves` moves of `game`, taking each back and making it again (the same outcome,
// the same luck), then undoes them all to the game's start and redoes them all to its end: each
// step shows exactly the dump taken there on the way (coins included) and the best score kept;
// the undo and redo controls are dimmed where there is no step to take their way, lit elsewhere.
void ExpectUndoAndRedoRetrace(const WholeGame& game, int moves);

// Plays `game` with its preset dropping a coin at every chance, until a move drops one (failing
// after `moves` moves), then buys a theme: undo takes the move's coin back and leaves the
// purchase, redo brings the coin again; the coin counter shows each balance.
void ExpectACoinIsTakenBackButNotAPurchase(const WholeGame& game, int moves);

// Plays `game` to its end, undoes the last move (the card goes, the board before it comes back)
// and redoes it (the game ends again); then New game, whose undo brings the ended game back.
void ExpectUndoBringsBackEndedAndReplacedGames(const WholeGame& game);

// Plays up to `moves` moves of `game` and undoes one; after a relaunch the history is still there:
// the same board, undo and redo go on.
void ExpectTheHistoryOutlivesARelaunch(const WholeGame& game, int moves);

// Plays three moves of `game`, pressing U and Ctrl+Z right after the third, while it may still
// run: both undos are taken once it settles; Ctrl+Y, Y and Ctrl+Shift+Z redo.
void ExpectUndoKeysWaitForTheMove(const WholeGame& game);

// How far the board of a dump got in the game's own measure (for the figures' highest).
using HowFarInDump = std::function<int(const nlohmann::json& dump)>;
// The highest number on the dump's board: the measure of the games of numbered bricks.
int HighestNumberOnTheBoard(const nlohmann::json& dump);

// Plays a series of `game` (one to its end; one left after two moves by New game; one resumed
// after a relaunch and played to its end), checking the dump's figures after each: games played
// and finished, the scores on the chart oldest first, their sum and average, the coins and time,
// and, with `howFar`, a highest never below what the board shows. The store holds the same.
void ExpectTheFiguresFollowAScriptedSeries(const WholeGame& game, const HowFarInDump& howFar = {});

// Plays `game` to its end: undo takes the game over out of the figures and redo brings it back;
// then the undo of a new game, and of a move that dropped a coin, the same.
void ExpectUndoTakesMovesOutOfTheFigures(const WholeGame& game);

}  // namespace tb::test
