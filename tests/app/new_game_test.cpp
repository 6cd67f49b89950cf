// A game added with nothing but its own files: the pair game of the test tree, registered by
// the test alone, runs on the real screen with its preset, its controls beside the board, its
// script command, its key and its `dump` member, and is saved like any other game.
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "support/headless_options.h"
#include "support/pair_game.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace tb {
namespace {

AppOptions Headless() { return test::HeadlessOptions(3); }

void WithPairGame(GameRegistry& registry) {
  RegisterAllGames(registry);
  test::RegisterPairGame(registry);
}

class NewGameTest : public ::testing::Test {
 protected:
  nlohmann::json Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    std::string error;
    EXPECT_TRUE(runner.run(in, error)) << error;
    std::istringstream lines(out.str());
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
  }

  test::TestAssets assets{{"pairs", "dad11"}, {{"pairs", R"({"title": "Pairs", "controller": "TestPairGame",
                                        "board": {"bricksCount": [3, 3], "coinProbability": 0}})"}}};
  test::ScopedEnv env{"TINDLEBOX_ASSETS", assets.path().c_str()};
  Application app{Headless(), WithPairGame};
  Screenshooter shots{app};
  std::ostringstream out;
  ScriptRunner runner{app, shots, out};
};

TEST_F(NewGameTest, ATestTreeGamePlaysOnTheRealScreenWithEveryExtraItRegistered) {
  auto dump = Run("settle\ndump");
  EXPECT_EQ(dump["game"], "pairs");
  EXPECT_EQ(dump["columns"], 3);
  EXPECT_EQ(dump["board"].size(), 9u);
  ASSERT_TRUE(dump.contains("pairs")) << "the game's own dump member";
  EXPECT_NE(app.world().find("PairsCaption"), nullptr) << "its control beside the board";

  // Its command and its key play it to the end; every move is stored under the game's id.
  for (int move = 0; move < 100 && !dump["gameOver"].get<bool>(); ++move) {
    dump = Run(std::string(move % 2 ? "tap-pair" : "key t") + "\nsettle\ndump");
    auto& progress = UserProgress::Current(app.context());
    ASSERT_TRUE(app.context().prefs().hasKey("pairs"));
    EXPECT_EQ(progress.GetGameState<GameState>("pairs")->GetField(), dump["board"].get<std::vector<int>>());
  }
  EXPECT_TRUE(dump["gameOver"].get<bool>());
  EXPECT_EQ(dump["pairs"], 0);
  EXPECT_GT(dump["score"].get<int>(), 0);
}

TEST_F(NewGameTest, ItsCommandIsListedAndRefusedWhileAnotherGameIsShown) {
  GameRegistry registry;
  WithPairGame(registry);
  EXPECT_NE(ScriptRunner::Listing(registry).find("tap-pair"), std::string::npos);

  // The same games, with Dad 11 the game last shown.
  test::TempDir dir;
  AppOptions options = Headless();
  options.prefsPath = dir.file("prefs.sqlite");
  {
    ContextOptions seedOptions;
    seedOptions.prefsPath = options.prefsPath;
    Context seed{seedOptions};
    seed.prefs().setString("UserProgress", R"({"currentGameId": "dad11"})");
  }
  Application dad11{options, WithPairGame};
  Screenshooter dad11Shots{dad11};
  ScriptRunner dad11Runner{dad11, dad11Shots, out};
  std::string error;
  EXPECT_FALSE(dad11Runner.execute("tap-pair", error));
  EXPECT_EQ(error, "\"tap-pair\" is not a command of the game shown");

  Application shipped{Headless()};  // the build's own games only
  Screenshooter shippedShots{shipped};
  ScriptRunner shippedRunner{shipped, shippedShots, out};
  EXPECT_FALSE(shippedRunner.execute("tap-pair", error));
  EXPECT_EQ(error, "unknown command \"tap-pair\"") << "a game the build does not have adds nothing";
}

}  // namespace
}  // namespace tb
