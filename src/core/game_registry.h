// The games this build knows, each registered once by its own folder: the controller name its
// presets use, how its board is built from a preset, its saved-state type, what it adds to a
// headless `dump`, its extra script commands and keys, and the controls it shows beside the
// board (a piece, figure slots, a preview). The shell and the headless runner ask the registry
// and never name a game. One registry per context; tests register their own games.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board_settings.h"
#include "engine/input.h"
#include "engine/math.h"

namespace tb {

class BaseGameController;
class Context;
class GameState;
class Node;

// What a game's script command may do to the running game, as a player would.
class ScriptActions {
 public:
  virtual ~ScriptActions() = default;
  virtual void Down(Vec2 canvasPoint) = 0;
  virtual void Drag(Vec2 canvasPoint) = 0;
  virtual void Up(Vec2 canvasPoint) = 0;
  // A press and a release at one point, then the frame in which it takes effect.
  virtual void Tap(Vec2 canvasPoint) = 0;
  // Seen in the next frame, which it runs; with the KeyModifier bits held.
  virtual void PressKey(Key key, unsigned modifiers = kNoModifier) = 0;
  virtual void Frames(long count) = 0;
};

struct GameCommand {
  std::string name;   // as typed in a script
  std::string usage;  // its arguments, e.g. "X Y"; empty for none
  std::string help;   // one line for the command listing
  std::size_t arity = 0;
  // Runs on the current board, which is this game's; false with a message on a mistake.
  std::function<bool(BaseGameController& board, const std::vector<std::string>& args, ScriptActions& actions,
                     std::string& error)>
      run;
};

struct GameKey {
  std::string name;  // the script's `key NAME`
  Key key;
  std::string help;  // what it does in this game
};

struct GameDefinition {
  std::string controller;  // the presets' "controller" value, e.g. "GameController_Get11"
  // Builds the board under `parent`; its node is named `gameId`.
  std::function<BaseGameController&(Node& parent, const std::string& gameId, const BoardSettings& settings)> build;
  // Why a preset's board settings cannot make a game this controller can play (a board with no
  // move in it, a held piece drawn off the screen); empty when they can. The shell refuses such
  // a preset with a log line instead of building a board that takes no move and never ends.
  std::function<std::string(const BoardSettings& settings)> presetProblem;
  // A fresh record of the game's saved-state type.
  std::function<std::shared_ptr<GameState>()> makeState;
  // Members this game adds to a `dump` of its running board.
  std::function<void(const BaseGameController& board, nlohmann::ordered_json& dump)> dump;
  // Builds the game's own controls into `area`, beside the board; empty when it has none.
  std::function<void(BaseGameController& board, Node& area)> buildControls;
  // The language files' identifier of a short caption that says what those controls are (the
  // preview's "Next"), shown at their left; empty for none.
  std::string controlsCaption;
  // The language files' identifier of the statistics card's label for the game's measure of how
  // far a player got (BoardGame::HowFar): the highest brick unless the game says otherwise.
  std::string statsHighestText = "stats_highest_brick";
  std::vector<GameCommand> commands;
  std::vector<GameKey> keys;
};

class GameRegistry {
 public:
  GameRegistry() = default;
  explicit GameRegistry(Context&) {}
  static GameRegistry& Of(Context& context);

  // A later definition with the same controller name replaces the earlier one.
  void Add(GameDefinition definition);
  const GameDefinition* Find(const std::string& controller) const;
  const std::vector<GameDefinition>& All() const { return games_; }

 private:
  std::vector<GameDefinition> games_;
};

// Registers every game folder of the build (generated from the folders under src/games).
void RegisterAllGames(GameRegistry& registry);

}  // namespace tb
