// Whole path-move games, square and hexagonal, played by a seeded script from a new board to game
// over: each move sends the first brick that touches an empty cell onto it, until a refill fills
// the board. Played in process, then by the real binary twice on the same script; the end is
// checked in the SQLite file, and the same seed must give the same game every time.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/grid_neighbours.h"
#include "core/hexagonal_board.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "headless_options.h"
#include "support/scripted_game.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr std::uint64_t kSeed = 11;
constexpr int kMoveLimit = 400;

struct Board {
  const char* id;
  bool hexagonal;
};
constexpr Board kBoards[] = {{"pathmove", false}, {"hexagon", true}};

// A store whose current game is `id`, bought (Hexagon has a price) and paged to.
void ChooseGame(const std::string& prefs, const std::string& id) {
  Log log;
  PrefStore store(prefs, log);
  store.setString("UserProgress",
                  R"({"purchasedItems": [")" + id + R"("], "currentGameId": ")" + id + R"("})");
}

// The first empty cell, by column then row, with a brick beside it, and that brick.
std::optional<std::pair<Vec2i, Vec2i>> FirstMove(const nlohmann::json& dump, bool hexagonal) {
  const int columns = dump["columns"], rows = dump["rows"];
  const auto board = dump["board"].get<std::vector<int>>();
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (board[static_cast<std::size_t>(x * rows + y)] != 0) continue;
      const auto next = hexagonal ? HexagonalAdjacentCoords({x, y}, columns, rows)
                                  : OrthogonalAdjacentCoords({x, y}, columns, rows);
      for (const Vec2i n : next) {
        if (board[static_cast<std::size_t>(n.x * rows + n.y)] != 0) return std::pair{n, Vec2i{x, y}};
      }
    }
  }
  return std::nullopt;
}

struct GameRun : test::ScriptedGame {
  explicit GameRun(const std::string& prefs) : ScriptedGame(test::HeadlessOptions(kSeed, prefs)) {}
};

nlohmann::json PlayToGameOver(GameRun& game, const Board& board) {
  game.Run("settle");
  for (; game.moves < kMoveLimit; ++game.moves) {
    auto dump = game.Dump();
    if (dump["gameOver"]) return dump;
    EXPECT_EQ(dump["preview"].size(), 3u);
    EXPECT_TRUE(dump["selected"].is_null());
    const auto move = FirstMove(dump, board.hexagonal);
    if (!move) {
      ADD_FAILURE() << "no move left, but the game is not over: " << game.dumps.back();
      return dump;
    }
    const auto [brick, cell] = *move;
    game.Run("tap-cell " + std::to_string(brick.x) + " " + std::to_string(brick.y));
    if (game.moves == 0) {
      EXPECT_EQ(game.Dump()["selected"], nlohmann::json::array({brick.x, brick.y}))
          << "the dump shows the selection";
    }
    game.Run("tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    game.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << kMoveLimit << " moves";
  return game.Dump();
}

void ExpectStoredGameOver(const std::string& prefs, const std::string& id, const nlohmann::json& last) {
  const auto text = test::StoredValue(prefs, id);
  ASSERT_TRUE(text) << "the game is stored under its id";
  const auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  ASSERT_EQ(stored["field"].size(), 49u);
  EXPECT_EQ(stored["field"], last["board"]);
  for (int n : stored["field"]) EXPECT_GT(n, 0) << "the board was stored full";
  const auto progress = test::StoredValue(prefs, "UserProgress");
  ASSERT_TRUE(progress);
  EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], id);
  EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
}

TEST(PathMoveWholeGameTest, ASeededScriptPlaysEachBoardFromANewGameToGameOver) {
  for (const Board& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite");
    ChooseGame(prefs, board.id);
    nlohmann::json last;
    {
      GameRun game(prefs);
      last = PlayToGameOver(game, board);
      const auto first = nlohmann::json::parse(game.dumps.front());
      EXPECT_EQ(first["game"], board.id);
      int bricks = 0;
      for (int n : first["board"]) bricks += n > 0 ? 1 : 0;
      EXPECT_EQ(bricks, 5) << "a new board";
      ASSERT_TRUE(last["gameOver"]);
      EXPECT_TRUE(last["busy"]);
      EXPECT_GT(game.moves, 5);
      ExpectStoredGameOver(prefs, board.id, last);
    }
    // The next launch does not resume a game that ended: a new board, the best score kept.
    GameRun next(prefs);
    next.Run("settle");
    const auto fresh = next.Dump();
    EXPECT_FALSE(fresh["gameOver"]);
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["topScore"], last["topScore"]);
  }
}

#ifdef TB_TINDLEBOX_BINARY

TEST(PathMoveWholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  for (const Board& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::TempDir dir;
    const std::string inProcess = dir.file("in-process.sqlite");
    ChooseGame(inProcess, board.id);
    GameRun played(inProcess);
    const auto last = PlayToGameOver(played, board);
    ASSERT_TRUE(last["gameOver"]);
    const std::string script = dir.file("game.txt");
    std::ofstream(script) << played.script;
    std::optional<std::string> outputs[2];
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
      ChooseGame(prefs, board.id);
      outputs[run] = test::RunBinary(TB_TINDLEBOX_BINARY, kSeed, script, prefs,
                                     dir.file("stderr" + std::to_string(run) + ".txt"));
      ASSERT_TRUE(outputs[run]) << "tindlebox failed; see its standard error";
      ExpectStoredGameOver(prefs, board.id, last);
    }
    EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed gives the same game";
    EXPECT_EQ(*outputs[0], played.Output()) << "and the same game as in process";
  }
}

#endif

}  // namespace
}  // namespace tb
