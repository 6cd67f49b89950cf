// Whole path-move games, square and hexagonal, played by a seeded script from a new board to game
// over: each move sends the first brick that touches an empty cell onto it, until a refill fills
// the board. Played in process, then by the real binary twice on the same script; the end is
// checked in the SQLite file, and the same seed must give the same game every time.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/grid_neighbours.h"
#include "core/hexagonal_board.h"
#include "support/whole_game.h"

namespace tb {
namespace {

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

// Selects the brick, then taps the cell it goes to; the first move also shows the selection.
test::NextMove MoveTheFirstBrick(bool hexagonal) {
  return [hexagonal](test::ScriptedGame& game, const nlohmann::json& dump) {
    EXPECT_EQ(dump["preview"].size(), 3u);
    EXPECT_TRUE(dump["selected"].is_null());
    const auto move = FirstMove(dump, hexagonal);
    if (!move) return false;
    const auto [brick, cell] = *move;
    game.Run("tap-cell " + std::to_string(brick.x) + " " + std::to_string(brick.y));
    if (game.moves == 0) {
      EXPECT_EQ(game.Dump()["selected"], nlohmann::json::array({brick.x, brick.y}))
          << "the dump shows the selection";
    }
    game.Run("tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    return true;
  };
}

// The board is stored full, as it ended.
void ExpectTheFullBoardStored(const nlohmann::json& stored, const nlohmann::json& last) {
  ASSERT_EQ(stored["field"].size(), 49u);
  EXPECT_EQ(stored["field"], last["board"]);
  for (int n : stored["field"]) EXPECT_GT(n, 0) << "the board was stored full";
}

// Both boards, each bought (Hexagon has a price) and paged to.
const test::WholeGame kBoards[] = {
    {"pathmove", 11, test::NewPlayer::kBought, 400, MoveTheFirstBrick(false), ExpectTheFullBoardStored},
    {"hexagon", 11, test::NewPlayer::kBought, 400, MoveTheFirstBrick(true), ExpectTheFullBoardStored},
};

TEST(PathMoveWholeGameTest, ASeededScriptPlaysEachBoardFromANewGameToGameOver) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ScriptedGame game(board);
    const auto last = test::PlayToGameOver(game, board);
    const auto first = nlohmann::json::parse(game.dumps.front());
    EXPECT_EQ(first["game"], board.id);
    int bricks = 0;
    for (int n : first["board"]) bricks += n > 0 ? 1 : 0;
    EXPECT_EQ(bricks, 5) << "a new board";
    ASSERT_TRUE(last["gameOver"]);
    EXPECT_TRUE(last["busy"]);
    EXPECT_GT(game.moves, 5);
    test::ExpectStoredGameOver(game.prefs(), board, last);

    // The next launch does not resume a game that ended: a new board, the best score kept.
    test::ExpectTheNextLaunchStartsANewGame(game, board.seed, last);
  }
}

TEST(PathMoveWholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectTheBinaryReplays(board);
  }
}

TEST(PathMoveWholeGameTest, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectEveryKillLeavesASettledState(board, 10);
  }
}

TEST(PathMoveWholeGameTest, AQuitInTheMiddleOfAMoveKeepsItsOutcomeAndThePreview) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectAQuitMidMoveKeepsItsOutcome(board, 10, {"preview"});
  }
}

TEST(PathMoveWholeGameTest, UndoAndRedoRetraceEachBoardWithTheSameLuck) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectUndoAndRedoRetrace(board, 40);
  }
}

TEST(PathMoveWholeGameTest, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectACoinIsTakenBackButNotAPurchase(board, 60);
  }
}

TEST(PathMoveWholeGameTest, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectUndoBringsBackEndedAndReplacedGames(board);
  }
}

TEST(PathMoveWholeGameTest, TheUndoHistoryOutlivesARelaunch) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectTheHistoryOutlivesARelaunch(board, 6);
  }
}

TEST(PathMoveWholeGameTest, UndoKeysPressedDuringAMoveWaitForIt) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectUndoKeysWaitForTheMove(board);
  }
}

TEST(PathMoveWholeGameTest, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectTheFiguresFollowAScriptedSeries(board, test::HighestNumberOnTheBoard);
  }
}

TEST(PathMoveWholeGameTest, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.id);
    test::ExpectUndoTakesMovesOutOfTheFigures(board);
  }
}

}  // namespace
}  // namespace tb
