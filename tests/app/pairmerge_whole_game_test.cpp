// A whole game of Pairs played by a seeded script from a new board to game over: in process
// through the script runner, then by the real `tindlebox` binary running the same script twice.
// The player drops each piece on the first cells it fits (column by column), turning it when it
// fits nowhere as it stands. The end is checked in the SQLite file itself, and the same seed must
// give the same game every time.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "headless_options.h"
#include "support/scripted_game.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr std::uint64_t kSeed = 11;
constexpr int kMoveLimit = 400;

// A profile whose current game is Pairs, as the game selector leaves it.
void ChoosePairs(const std::string& prefs) {
  Log log;
  PrefStore store(prefs, log);
  store.setString("UserProgress", R"({"currentGameId":"pairmerge"})");
}

struct PairsRun : test::ScriptedGame {
  explicit PairsRun(const std::string& prefs) : ScriptedGame(Options(prefs)) {}
  static AppOptions Options(const std::string& prefs) {
    ChoosePairs(prefs);
    return test::HeadlessOptions(kSeed, prefs);
  }
};

// The first cell, column by column, where the piece as it stands fits on the dumped board.
std::optional<std::pair<int, int>> FirstFit(const nlohmann::json& dump) {
  const int columns = dump["columns"], rows = dump["rows"];
  const auto board = dump["board"].get<std::vector<int>>();
  const auto free = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < columns && y < rows && board[x * rows + y] == 0;
  };
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      bool fits = true;
      for (const auto& d : dump["pieceCells"]) fits = fits && free(x + d[0].get<int>(), y + d[1].get<int>());
      if (fits) return std::make_pair(x, y);
    }
  }
  return std::nullopt;
}

nlohmann::json PlayToGameOver(PairsRun& game) {
  game.Run("settle");
  for (; game.moves < kMoveLimit; ++game.moves) {
    auto dump = game.Dump();
    if (dump["gameOver"]) return dump;
    auto fit = FirstFit(dump);
    for (int turns = 0; !fit && turns < 3; ++turns) {
      game.Run("tap-piece");
      game.Run("settle");
      dump = game.Dump();
      fit = FirstFit(dump);
    }
    if (!fit) {
      ADD_FAILURE() << "the piece fits nowhere, but the game is not over: " << game.dumps.back();
      return dump;
    }
    game.Run("place-piece " + std::to_string(fit->first) + " " + std::to_string(fit->second));
    game.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << kMoveLimit << " moves";
  return game.Dump();
}

void ExpectStoredGameOver(const std::string& prefs, const nlohmann::json& last) {
  const auto text = test::StoredValue(prefs, "pairmerge");
  ASSERT_TRUE(text) << "the game is stored under its id";
  const auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  EXPECT_EQ(stored["field"], last["board"]);
  ASSERT_EQ(stored["field"].size(), 25u);
  for (int n : stored["field"]) {
    EXPECT_GE(n, 1) << "the game ends on a full board";
    EXPECT_LE(n, 7);
  }
  EXPECT_EQ(stored["nextBricks"], last["nextBricks"]);
  EXPECT_EQ(stored["nextBricks"].size(), 1u) << "a pair that fits nowhere is dealt as one brick";
  const auto progress = test::StoredValue(prefs, "UserProgress");
  ASSERT_TRUE(progress);
  EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
  EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], "pairmerge");
}

TEST(PairsWholeGameTest, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::TempDir dir;
  const std::string prefs = dir.file("prefs.sqlite");
  PairsRun game(prefs);
  const auto last = PlayToGameOver(game);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["game"], "pairmerge");
  EXPECT_EQ(first["board"], std::vector<int>(25, 0)) << "a new game starts on an empty board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]);
  EXPECT_GT(last["score"], 0) << "the game merged on the way";
  EXPECT_GT(game.moves, 10);
  ExpectStoredGameOver(prefs, last);
  std::string error;
  EXPECT_TRUE(game.runner.execute("tap-piece", error)) << "the piece is there, behind the card";
}

#ifdef TB_TINDLEBOX_BINARY

TEST(PairsWholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  test::TempDir dir;
  PairsRun played(dir.file("in-process.sqlite"));
  const auto last = PlayToGameOver(played);
  ASSERT_TRUE(last["gameOver"]);
  const std::string script = dir.file("game.txt");
  std::ofstream(script) << played.script;
  const std::string expected = played.Output();

  std::optional<std::string> outputs[2];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
    ChoosePairs(prefs);
    outputs[run] = test::RunBinary(TB_TINDLEBOX_BINARY, kSeed, script, prefs,
                                   dir.file("stderr" + std::to_string(run) + ".txt"));
    ASSERT_TRUE(outputs[run]) << "tindlebox failed; see its standard error";
    ExpectStoredGameOver(prefs, last);
  }
  EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed gives the same game";
  EXPECT_EQ(*outputs[0], expected) << "and the same game as in process";
}

#endif

}  // namespace
}  // namespace tb
