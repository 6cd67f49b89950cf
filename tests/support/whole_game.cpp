#include "support/whole_game.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "support/headless_options.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"

namespace tb::test {

struct ScriptedGame::App {
  App(std::uint64_t seed, const std::string& prefs)
      : app(HeadlessOptions(seed, prefs)), shots(app), runner(app, shots, out) {}

  Application app;
  Screenshooter shots;
  std::ostringstream out;
  ScriptRunner runner;
};

ScriptedGame::ScriptedGame(std::uint64_t seed, const std::string& prefs)
    : app_(std::make_unique<App>(seed, prefs)) {}

ScriptedGame::~ScriptedGame() = default;

void ScriptedGame::Run(const std::string& line) {
  std::string error;
  EXPECT_TRUE(app_->runner.execute(line, error)) << line << ": " << error;
  script += line + "\n";
}

bool ScriptedGame::Execute(const std::string& line, std::string& error) {
  return app_->runner.execute(line, error);
}

nlohmann::json ScriptedGame::Dump() {
  app_->out.str("");
  Run("dump");
  std::string line = app_->out.str();
  if (!line.empty()) line.pop_back();
  dumps.push_back(line);
  return nlohmann::json::parse(line);
}

std::string ScriptedGame::Output() const {
  std::string text;
  for (const auto& d : dumps) text += d + "\n";
  return text;
}

void StartNewPlayer(const std::string& prefs, const WholeGame& game) {
  if (game.player == NewPlayer::kEmpty) return;
  nlohmann::json progress{{"currentGameId", game.id}};
  if (game.player == NewPlayer::kBought) progress["purchasedItems"] = {game.id};
  Log log([](LogLevel, std::string_view) {});
  PrefStore store(prefs, log);
  store.setString("UserProgress", progress.dump());
}

namespace {

// The store is set up before the app opens it.
std::uint64_t SeedOfANewPlayer(const WholeGame& game, const std::string& prefs) {
  StartNewPlayer(prefs, game);
  return game.seed;
}

}  // namespace

FirstLaunch::FirstLaunch(const WholeGame& game, const std::string& prefs)
    : ScriptedGame(SeedOfANewPlayer(game, prefs), prefs) {}

nlohmann::json PlayToGameOver(ScriptedGame& played, const WholeGame& game) {
  played.Run("settle");
  for (; played.moves < game.moveLimit; ++played.moves) {
    const auto dump = played.Dump();
    if (dump["gameOver"]) return dump;
    if (!game.next(played, dump)) {
      ADD_FAILURE() << "no move left, but the game is not over: " << played.dumps.back();
      return nlohmann::json::parse(played.dumps.back());
    }
    played.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << game.moveLimit << " moves";
  return played.Dump();
}

nlohmann::json ExpectStoredGameOver(const std::string& prefs, const std::string& id,
                                    const nlohmann::json& last) {
  const auto progress = StoredValue(prefs, "UserProgress");
  EXPECT_TRUE(progress);
  if (progress) {
    EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
    EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], id);
  }
  const auto text = StoredValue(prefs, id);
  EXPECT_TRUE(text) << "the game is stored under its id";
  if (!text) return nullptr;
  auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  return stored;
}

nlohmann::json ExpectTheNextLaunchStartsANewGame(std::uint64_t seed, const std::string& prefs,
                                                 const nlohmann::json& last) {
  ScriptedGame next(seed, prefs);
  next.Run("settle");
  auto fresh = next.Dump();
  EXPECT_FALSE(fresh["gameOver"]);
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["topScore"], last["topScore"]);
  return fresh;
}

std::optional<std::string> RunBinary(std::uint64_t seed, const std::string& script, const std::string& prefs,
                                     const std::string& errors) {
  const std::string command = "'" TB_TINDLEBOX_BINARY "' --headless --seed " + std::to_string(seed) +
                              " --prefs '" + prefs + "' --script '" + script + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

namespace {

// A helper that asserts must return void; the runs' outputs come back through `outputs`.
void PlayTwice(const WholeGame& game, const std::string& script, const BinaryRunCheck& check,
               std::optional<std::string> (&outputs)[2]) {
  TempDir dir;
  const std::string scriptFile = dir.file("game.txt");
  std::ofstream(scriptFile) << script;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
    StartNewPlayer(prefs, game);
    const std::string errors = dir.file("stderr" + std::to_string(run) + ".txt");
    outputs[run] = RunBinary(game.seed, scriptFile, prefs, errors);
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

void ExpectTheBinaryReplays(const WholeGame& game, const StoredGameOverCheck& check) {
  TempDir dir;
  FirstLaunch played(game, dir.file("in-process.sqlite"));
  const auto last = PlayToGameOver(played, game);
  ASSERT_TRUE(last["gameOver"]);
  const auto output = ExpectTheBinaryPlaysTwiceAlike(
      game, played.script, [&](const std::string&, const std::string& prefs) { check(prefs, last); });
  if (!output) return;
  EXPECT_EQ(*output, played.Output()) << "and the same game as in process";
}

}  // namespace tb::test
