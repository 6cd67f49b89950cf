// Headless mode's scenario scripts: one command per line (blank lines and lines starting with
// '#' are skipped) that advances time, touches the board, presses keys and named controls,
// dumps the state and takes screenshots. A command that fails stops the script with a message
// naming its line. The commands live in a table: the runner's own, then those of every
// registered game, which run only while that game is shown.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "app/command_table.h"
#include "core/game_registry.h"
#include "core/world_actions.h"
#include "shell/undo_redo.h"

namespace tb {

class Application;
class Screenshooter;

class ScriptRunner {
 public:
  static constexpr float kSettleLimitSeconds = 60;
  // The most a single `frames` or `wait` may ask for (as many as --frames allows), so a typing
  // slip cannot hang a run or overflow the frame count.
  static constexpr long kMaxFrames = 1000000;

  ScriptRunner(Application& app, Screenshooter& screenshots, std::ostream& out);
  // Runs every line; false (with a message in `error`) at the first failing command.
  bool run(std::istream& script, std::string& error);
  // Runs one command line.
  bool execute(const std::string& line, std::string& error);
  // Asked before every line: once it says stop, run() ends there, as if the script had ended.
  void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Every command a script may use with the games of `registry`, and the key names, as `--help`
  // shows them.
  static std::string Listing(const GameRegistry& registry);

 private:
  // The runner's own commands and key names, bound to `runner` (none, for a listing).
  static void AddBuiltins(CommandTable& table, ScriptRunner* runner);
  static void AddGames(CommandTable& table, std::map<std::string, KeyChord>& keys, const GameRegistry& registry,
                       ScriptRunner* runner);

  void settle();
  bool tapCell(long x, long y, std::string& error);
  bool press(const std::string& name, std::string& error);
  bool key(const std::string& name, std::string& error);
  bool step(UndoRedo::Step step, std::string& error);

  Application& app_;
  Screenshooter& screenshots_;
  std::ostream& out_;
  // What `tap`, `key`, `frames` and the games' own commands do to the running world.
  WorldActions actions_;
  CommandTable commands_;
  std::map<std::string, KeyChord> keys_;
  std::function<bool()> stop_;
};

}  // namespace tb
