// Whole games played by a seeded script from a new board to game over: in process through the
// script runner, then by the real `tindlebox` binary running the same script twice. The end is
// checked in the SQLite file itself, and the same seed must give the same output every time.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "headless_options.h"
#include "support/dump_pair.h"
#include "support/scripted_game.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr int kMoveLimit = 2000;

AppOptions Options(const std::string& prefs) { return test::HeadlessOptions(kSeed, prefs); }

// One running game driven by the script runner, every command kept as a script line.
struct GameRun : test::ScriptedGame {
  explicit GameRun(const std::string& prefs) : ScriptedGame(Options(prefs)) {}
};

// Plays until the game-over card shows: dump, tap the first pair, settle, again. The last dump.
nlohmann::json PlayToGameOver(GameRun& game) {
  game.Run("settle");
  for (; game.moves < kMoveLimit; ++game.moves) {
    auto dump = game.Dump();
    if (dump["gameOver"]) return dump;
    const auto pair = test::FirstEqualPair(dump);
    if (!pair) {
      ADD_FAILURE() << "no equal neighbours left, but the game is not over: " << game.dumps.back();
      return dump;
    }
    game.Run("tap-cell " + std::to_string(pair->x) + " " + std::to_string(pair->y));
    game.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << kMoveLimit << " moves";
  return game.Dump();
}

void ExpectStoredGameOver(const std::string& prefs, const nlohmann::json& last) {
  const auto text = test::StoredValue(prefs, "dad11");
  ASSERT_TRUE(text) << "the game is stored under its id";
  const auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  EXPECT_GE(stored["topScore"], stored["score"]);
  ASSERT_EQ(stored["field"].size(), 25u);
  EXPECT_EQ(stored["field"], last["board"]);
  for (int n : stored["field"]) EXPECT_GT(n, 0) << "the board was stored full";

  const auto progress = test::StoredValue(prefs, "UserProgress");
  ASSERT_TRUE(progress);
  EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
  EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], "dad11");
}

TEST(WholeGameTest, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::TempDir dir;
  const std::string prefs = dir.file("prefs.sqlite");
  nlohmann::json last;
  {
    GameRun game(prefs);
    last = PlayToGameOver(game);
    const auto first = nlohmann::json::parse(game.dumps.front());
    EXPECT_EQ(first["score"], 0);
    EXPECT_FALSE(first["gameOver"]);
    for (int n : first["board"]) EXPECT_LE(n, 3) << "a new board";
    ASSERT_TRUE(last["gameOver"]);
    EXPECT_TRUE(last["busy"]) << "an ended game ignores taps";
    EXPECT_GT(game.moves, 0);
    EXPECT_GT(last["score"], 0);
    EXPECT_FALSE(test::FirstEqualPair(last)) << "no two neighbours are equal";
    ExpectStoredGameOver(prefs, last);

    // Taps on the covered board change nothing.
    game.Run("tap-cell 2 2");
    game.Run("settle");
    EXPECT_EQ(game.Dump()["board"], last["board"]);
  }
  // The next launch does not resume a game that ended: a new board, the best score kept.
  GameRun next(prefs);
  next.Run("settle");
  const auto fresh = next.Dump();
  EXPECT_FALSE(fresh["gameOver"]);
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["topScore"], last["topScore"]);
  EXPECT_NE(fresh["board"], last["board"]);
}

TEST(WholeGameTest, PlayAgainOnTheCardStartsTheNextGame) {
  test::TempDir dir;
  GameRun game(dir.file("prefs.sqlite"));
  const auto last = PlayToGameOver(game);
  ASSERT_TRUE(last["gameOver"]);
  game.Run("press play-again");
  game.Run("settle");
  const auto next = game.Dump();
  EXPECT_FALSE(next["gameOver"]);
  EXPECT_FALSE(next["busy"]);
  EXPECT_EQ(next["score"], 0);
  EXPECT_EQ(next["topScore"], last["topScore"]);
  for (int n : next["board"]) EXPECT_LE(n, 3);
  std::string error;
  EXPECT_FALSE(game.runner.execute("press play-again", error)) << "the card is gone";
}

#ifdef TB_TINDLEBOX_BINARY

std::optional<std::string> RunBinary(const std::string& script, const std::string& prefs,
                                     const std::string& errors) {
  return test::RunBinary(TB_TINDLEBOX_BINARY, kSeed, script, prefs, errors);
}

TEST(WholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  test::TempDir dir;
  GameRun played(dir.file("in-process.sqlite"));
  const auto last = PlayToGameOver(played);
  ASSERT_TRUE(last["gameOver"]);
  test::ExpectTheBinaryReplays(TB_TINDLEBOX_BINARY, kSeed, played, dir, {},
                               [&](const std::string& prefs) { ExpectStoredGameOver(prefs, last); });
}

TEST(WholeGameTest, TheBinaryNamesTheFailingLine) {
  test::TempDir dir;
  const std::string script = dir.file("bad.txt");
  std::ofstream(script) << "settle\ndump\ntap-cell 9 9\ndump\n";
  const std::string errors = dir.file("stderr.txt");
  EXPECT_FALSE(RunBinary(script, dir.file("prefs.sqlite"), errors));
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("tindlebox: line 3: cell (9, 9) is outside the 5 x 5 board"), std::string::npos)
      << text;
}

#endif

}  // namespace
}  // namespace tb
