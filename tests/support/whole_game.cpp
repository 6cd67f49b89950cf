/*
 * Drives the app in process through a ScriptRunner and compares the result with the store file and
 * the real binary. Run appends each command to script and Dump appends each printed line to dumps,
 * so the two together describe a game that can be replayed. ExpectTheBinaryReplays plays a game to
 * its end, feeds the script to two binary runs on new stores, and compares their output with the
 * collected dumps. The store must be prepared before an app is launched on it.
 */
#include "support/whole_game.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/pref_store.h"
#include "engine/world.h"
#include "shell/coins_counter.h"
#include "support/headless_options.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"

namespace tb::test {

// The order of the members matters: runner is handed app, shots and out, so it is declared last,
// built after them and destroyed before them.
struct ScriptedGame::App {
  App(std::uint64_t seed, const std::string& prefs)
      : app(HeadlessOptions(seed, prefs)), shots(app), runner(app, shots, out) {}

  Application app;
  Screenshooter shots;
  std::ostringstream out;
  ScriptRunner runner;
};

void StartNewPlayer(const std::string& prefs, const WholeGame& game, std::int32_t coins) {
  // An empty player without coins gets no store file from here; the app starts with whatever it
  // creates itself.
  if (game.player == NewPlayer::kEmpty && coins == 0) return;
  nlohmann::json progress = nlohmann::json::object();
  if (coins != 0) progress["coins"] = coins;
  if (game.player != NewPlayer::kEmpty) progress["currentGameId"] = game.id;
  if (game.player == NewPlayer::kBought) progress["purchasedItems"] = {game.id};
  Log log([](LogLevel, std::string_view) {});
  // The store is local to this function, so it is gone before the caller launches an app on the
  // same file.
  PrefStore store(prefs, log);
  store.setString("UserProgress", progress.dump());
}

// The header declares dir_ before prefs_ and app_ last, so the folder exists when the path is made
// and is removed only after the app has closed.
ScriptedGame::ScriptedGame(const WholeGame& game, std::int32_t coins)
    : dir_(std::make_unique<TempDir>()), prefs_(dir_->file("prefs.sqlite")) {
  StartNewPlayer(prefs_, game, coins);
  app_ = std::make_unique<App>(game.seed, prefs_);
}

// dir_ stays null here, so the store file is left in place when the game is destroyed.
ScriptedGame::ScriptedGame(const WholeGame& game, std::string prefs) : prefs_(std::move(prefs)) {
  StartNewPlayer(prefs_, game);
  app_ = std::make_unique<App>(game.seed, prefs_);
}

// The hook belongs to the present app's store; after Relaunch it has to be set again.
void ScriptedGame::OnCommit(std::function<void()> hook) {
  app_->app.context().prefs().onCommit(std::move(hook));
}

// Defined here because App and TempDir are incomplete types in the header, and unique_ptr needs
// them complete to delete them.
ScriptedGame::~ScriptedGame() = default;

void ScriptedGame::Relaunch(std::uint64_t seed) {
  app_.reset();  // the first app closes its store before the next one opens it
  app_ = std::make_unique<App>(seed, prefs_);
  script.clear();
  dumps.clear();
  moves = 0;
}

void ScriptedGame::Run(const std::string& line) {
  std::string error;
  EXPECT_TRUE(app_->runner.execute(line, error)) << line << ": " << error;
  // The line is kept even when the command failed, since EXPECT_TRUE lets the test go on.
  script += line + "\n";
}

bool ScriptedGame::Execute(const std::string& line, std::string& error) {
  return app_->runner.execute(line, error);
}

nlohmann::json ScriptedGame::Dump() {
  // Emptying the stream first leaves just this dump in it. Its closing newline is dropped below
  // and put back by Output, so that Output matches the binary's text exactly.
  app_->out.str("");
  Run("dump");
  std::string line = app_->out.str();
  if (!line.empty()) line.pop_back();
  dumps.push_back(line);
  return nlohmann::json::parse(line);
}

std::string ScriptedGame::CoinsShown() {
  const auto counters = app_->app.world().findAll<CoinsCounter>();
  if (counters.size() != 1 || !counters.front()->node().text()) {
    ADD_FAILURE() << "the screen shows " << counters.size() << " coin counters";
    return {};
  }
  return counters.front()->node().text()->text;
}

std::string ScriptedGame::ControlShown(const std::string& name) {
  Node* control = app_->app.world().find(name);
  const Button* button = control ? control->getBehaviour<Button>() : nullptr;
  if (!button) return "(no control " + name + ")";
  const Node* icon = control->find("Icon");
  // A missing icon or image counts as not opaque, so a button that can be pressed but has no icon
  // reads as half dimmed.
  const bool opaque = icon && icon->image() && icon->image()->color.a == 1.0f;
  if (opaque != button->interactable) return "half dimmed";
  return opaque ? "lit" : "dimmed";
}

std::string ScriptedGame::Output() const {
  std::string text;
  for (const auto& d : dumps) text += d + "\n";
  return text;
}

nlohmann::json PlayToGameOver(ScriptedGame& played, const WholeGame& game) {
  played.Run("settle");
  for (; played.moves < game.moveLimit; ++played.moves) {
    // Each dump is taken on a settled board, before a move is chosen, so a finished game returns
    // without asking for another move.
    const auto dump = played.Dump();
    if (dump["gameOver"]) return dump;
    if (!game.next(played, dump)) {
      ADD_FAILURE() << "no move left, but the game is not over: " << played.dumps.back();
      // Parses the dump already taken instead of calling Dump again, which would add one more
      // command to the script.
      return nlohmann::json::parse(played.dumps.back());
    }
    played.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << game.moveLimit << " moves";
  return played.Dump();
}

void ExpectStoredGameOver(const std::string& prefs, const WholeGame& game, const nlohmann::json& last) {
  const auto progress = StoredValue(prefs, "UserProgress");
  EXPECT_TRUE(progress);
  // EXPECT_TRUE does not stop the function, so the value is tested again before it is
  // dereferenced.
  if (progress) {
    EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
    EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], game.id);
  }
  const auto text = StoredValue(prefs, game.id);
  // Must be an ASSERT: everything below reads the stored text.
  ASSERT_TRUE(text) << "the game is stored under its id";
  const auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  if (game.storedEnd) game.storedEnd(stored, last);
}

nlohmann::json ExpectTheNextLaunchStartsANewGame(ScriptedGame& played, std::uint64_t seed,
                                                 const nlohmann::json& last) {
  played.Relaunch(seed);
  played.Run("settle");
  auto fresh = played.Dump();
  EXPECT_FALSE(fresh["gameOver"]);
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["topScore"], last["topScore"]);
  return fresh;
}

namespace {

// The real binary, headless with `seed` on the store `prefs`, running the script file `script`;
// its standard error goes to the file `errors`. Its standard output, or nullopt when it did not
// exit with 0.
std::optional<std::string> RunBinary(std::uint64_t seed, const std::string& script, const std::string& prefs,
                                     const std::string& errors) {
  // The paths are quoted for the shell, and standard error goes to its own file so that it cannot
  // mix with the dumps compared later.
  const std::string command = "'" TB_TINDLEBOX_BINARY "' --headless --seed " + std::to_string(seed) +
                              " --prefs '" + prefs + "' --script '" + script + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  // Reads to the end of the output before pclose waits, so the binary cannot hang on a full pipe.
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  // A run ended by a signal has no exit code and counts as failed too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// The two runs of ExpectTheBinaryPlaysTwiceAlike; a function that asserts returns nothing, so the
// outputs come back through `outputs`.
void PlayTwice(const WholeGame& game, const std::string& script, const BinaryRunCheck& check,
               std::optional<std::string> (&outputs)[2]) {
  TempDir dir;
  const std::string scriptFile = dir.file("game.txt");
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the binary reads it.
  std::ofstream(scriptFile) << script;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    // Each run gets its own store; on a shared one the second run would resume from what the first
    // had left.
    const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
    StartNewPlayer(prefs, game);
    const std::string errors = dir.file("stderr" + std::to_string(run) + ".txt");
    outputs[run] = RunBinary(game.seed, scriptFile, prefs, errors);
    // On failure this returns from PlayTwice at once. The outputs not yet filled stay nullopt,
    // which the caller checks.
    ASSERT_TRUE(outputs[run]) << "tindlebox failed: " << std::ifstream(errors).rdbuf();
    if (check) check(*outputs[run], prefs);
  }
  EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed gives the same game";
}

}  // namespace

std::optional<std::string> ExpectTheBinaryPlaysTwiceAlike(const WholeGame& game, const std::string& script,
                                                          const BinaryRunCheck& check) {
  std::optional<std::string> outputs[2];
  PlayTwice(game, script, check, outputs);
  if (!outputs[0] || !outputs[1]) return std::nullopt;
  return outputs[0];
}

void ExpectTheBinaryReplays(const WholeGame& game) {
  ScriptedGame played(game);
  const auto last = PlayToGameOver(played, game);
  // PlayToGameOver also returns a dump when it gives up, so a game that did not end stops here
  // instead of being replayed.
  ASSERT_TRUE(last["gameOver"]);
  const auto output = ExpectTheBinaryPlaysTwiceAlike(
      game, played.script,
      [&](const std::string&, const std::string& prefs) { ExpectStoredGameOver(prefs, game, last); });
  if (!output) return;
  EXPECT_EQ(*output, played.Output()) << "and the same game as in process";
}

}  // namespace tb::test
