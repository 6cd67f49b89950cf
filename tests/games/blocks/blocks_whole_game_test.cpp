// A whole block-puzzle game played by a seeded script from a new board to game over: in process
// through the script runner, then by the real `tindlebox` binary running the same script twice.
// Each move drags the first figure in hand that fits onto the first cell where it fits, with
// `place`, as a finger would; the end is checked in the SQLite file itself, and the same seed
// must give the same game every time.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/whole_game.h"

namespace tb {
namespace {

// The first slot, column and row (x-major) where a figure of the dump fits: "SLOT X Y".
std::optional<std::string> FirstFit(const nlohmann::json& dump) {
  const int columns = dump["columns"], rows = dump["rows"];
  const auto& board = dump["board"];
  const auto& slots = dump["figureCells"];
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (slots[s].empty()) continue;
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < rows; ++y) {
        bool fits = true;
        for (const auto& c : slots[s]) {
          const int cx = x + c[0].get<int>(), cy = y + c[1].get<int>();
          fits = fits && cx < columns && cy < rows && board[static_cast<std::size_t>(cx * rows + cy)] == 0;
        }
        if (fits) return std::to_string(s) + " " + std::to_string(x) + " " + std::to_string(y);
      }
    }
  }
  return std::nullopt;
}

bool PlaceTheFirstFit(test::ScriptedGame& game, const nlohmann::json& dump) {
  const auto move = FirstFit(dump);
  if (!move) return false;
  game.Run("place " + *move);
  return true;
}

// The board and the figures in hand are stored as they ended.
void ExpectTheBoardAndFiguresStored(const nlohmann::json& stored, const nlohmann::json& last) {
  EXPECT_EQ(stored["field"], last["board"]);
  EXPECT_EQ(stored["figures"], last["figures"]);
  EXPECT_EQ(stored["figureRotations"], last["figureRotations"]);
  EXPECT_EQ(stored["figureIndexes"], last["figureIndexes"]);
  ASSERT_EQ(stored["field"].size(), 100u);
}

// A new player whose current game is the block puzzle.
const test::WholeGame kBlocks{
    "blocks", 11, test::NewPlayer::kChose, 400, PlaceTheFirstFit, ExpectTheBoardAndFiguresStored};

TEST(BlocksWholeGameTest, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::ScriptedGame game(kBlocks);
  const auto last = test::PlayToGameOver(game, kBlocks);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["game"], "blocks");
  EXPECT_EQ(first["score"], 0);
  int bricks = 0;
  for (int n : first["board"]) bricks += n > 0 ? 1 : 0;
  EXPECT_EQ(bricks, 9) << "a new board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]);
  EXPECT_GT(game.moves, 5);
  EXPECT_GT(last["score"].get<int>(), game.moves) << "every figure scores at least one point";
  EXPECT_FALSE(FirstFit(last)) << "no figure in hand fits";
  test::ExpectStoredGameOver(game.prefs(), kBlocks, last);

  // The next launch does not resume the ended game: a new board, the best score kept.
  test::ExpectTheNextLaunchStartsANewGame(game, kBlocks.seed + 1, last);
}

TEST(BlocksWholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) { test::ExpectTheBinaryReplays(kBlocks); }

TEST(BlocksWholeGameTest, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  test::ExpectEveryKillLeavesASettledState(kBlocks, 10);
}

TEST(BlocksWholeGameTest, AQuitInTheMiddleOfAMoveKeepsItsOutcome) {
  test::ExpectAQuitMidMoveKeepsItsOutcome(kBlocks, 0, {"figures", "figureIndexes"});
}

TEST(BlocksWholeGameTest, UndoAndRedoRetraceTheGameWithTheSameLuck) {
  test::ExpectUndoAndRedoRetrace(kBlocks, 40);
}

TEST(BlocksWholeGameTest, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  test::ExpectACoinIsTakenBackButNotAPurchase(kBlocks, 60);
}

TEST(BlocksWholeGameTest, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  test::ExpectUndoBringsBackEndedAndReplacedGames(kBlocks);
}

TEST(BlocksWholeGameTest, TheUndoHistoryOutlivesARelaunch) {
  test::ExpectTheHistoryOutlivesARelaunch(kBlocks, 6);
}

TEST(BlocksWholeGameTest, UndoKeysPressedDuringAMoveWaitForIt) {
  test::ExpectUndoKeysWaitForTheMove(kBlocks);
}

TEST(BlocksWholeGameTest, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  test::ExpectTheFiguresFollowAScriptedSeries(kBlocks);
}

TEST(BlocksWholeGameTest, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  test::ExpectUndoTakesMovesOutOfTheFigures(kBlocks);
}

}  // namespace
}  // namespace tb
