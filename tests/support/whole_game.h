// Whole games played by script, for the games' tests: a running application driven by the script
// runner, every command kept as a script line and every dump as its output line; a new player's
// store started on a game; a game played to its end, one move at a time as the game's own test
// chooses them; and the real binary replaying such a game. What a game's end must look like stays
// in the game's test. The app is kept behind this header, so a game's test still sees the headers
// of its own game only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::test {

// One headless, seeded launch of the app on the store `prefs`.
class ScriptedGame {
 public:
  ScriptedGame(std::uint64_t seed, const std::string& prefs);
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  // Runs a command that must succeed, and keeps it in the script.
  void Run(const std::string& line);
  // Runs a command that may be refused (its message in `error`); it is not kept in the script.
  bool Execute(const std::string& line, std::string& error);
  // Runs `dump`, keeps its line, and returns it parsed.
  nlohmann::json Dump();
  // Every dump line, in order, as the binary prints them.
  std::string Output() const;

  std::string script;              // every command run, one per line
  std::vector<std::string> dumps;  // every dump line, in order
  int moves = 0;

 private:
  struct App;
  std::unique_ptr<App> app_;
};

// What a new player's store holds before the game's first launch.
enum class NewPlayer {
  kEmpty,   // nothing: the app opens on its first game by itself
  kChose,   // the game is the current one, as the game selector leaves it
  kBought,  // the same, and the game, which is sold, is bought
};

// Plays one move on the board of `dump` through `game.Run`; false when it finds none.
using NextMove = std::function<bool(ScriptedGame& game, const nlohmann::json& dump)>;

// A game as its whole-game test plays it.
struct WholeGame {
  std::string id;  // the game's id, which its state is stored under
  std::uint64_t seed = 0;
  NewPlayer player = NewPlayer::kChose;
  int moveLimit = 0;  // a game that has not ended after so many moves fails
  NextMove next;      // how the player chooses each move
};

// Sets up the store file `prefs` for a new player of `game`, as `game.player` says.
void StartNewPlayer(const std::string& prefs, const WholeGame& game);

// A new player's first launch of `game`, with the game's seed.
class FirstLaunch : public ScriptedGame {
 public:
  FirstLaunch(const WholeGame& game, const std::string& prefs);
};

// Settles, then dumps and plays `game.next` and settles until the game-over card shows, failing
// the test when no move is left first or the move limit is reached. The last dump.
nlohmann::json PlayToGameOver(ScriptedGame& played, const WholeGame& game);

// The state stored under `game`'s id in the store `prefs` after it ended, once it has passed what
// every ended game must: stored as over with the score and the best score of the last dump, and
// the player's progress with its coins and the game as the current one. Null (and the test failed)
// when nothing is stored under the id.
nlohmann::json ExpectStoredGameOver(const std::string& prefs, const std::string& id,
                                    const nlohmann::json& last);

// Launches the app again, with `seed`, on the store `prefs` of a game that ended with the dump
// `last`: a new game starts, with no score yet and the best score kept. The settled new game's dump.
nlohmann::json ExpectTheNextLaunchStartsANewGame(std::uint64_t seed, const std::string& prefs,
                                                 const nlohmann::json& last);

// The real binary, headless with `seed` on the store `prefs`, running `script`; its standard
// error goes to the file `errors`. Its standard output, or nullopt when it did not exit with 0.
std::optional<std::string> RunBinary(std::uint64_t seed, const std::string& script, const std::string& prefs,
                                     const std::string& errors);

// Looks at one run of the binary: what it printed, and the store it left.
using BinaryRunCheck = std::function<void(const std::string& output, const std::string& prefs)>;

// Runs the binary twice on the script text `script` with the game's seed, each time on a new
// player's store, and `check`s each run: both must print the same. The first run's output, or
// nullopt when a run failed.
std::optional<std::string> ExpectTheBinaryPlaysTwiceAlike(const WholeGame& game, const std::string& script,
                                                          const BinaryRunCheck& check);

// Looks at a store the game ended in, against the game's last dump.
using StoredGameOverCheck = std::function<void(const std::string& prefs, const nlohmann::json& last)>;

// Plays `game` to its end in process on a new player's store, then has the binary replay its
// script twice: both runs print exactly what the game printed in process, and `check` looks at
// the store each left.
void ExpectTheBinaryReplays(const WholeGame& game, const StoredGameOverCheck& check);

}  // namespace tb::test
