// A whole game of Pairs played by a seeded script from a new board to game over: in process
// through the script runner, then by the real `tindlebox` binary running the same script twice.
// The player drops each piece on the first cells it fits (column by column), turning it when it
// fits nowhere as it stands. The end is checked in the SQLite file itself, and the same seed must
// give the same game every time.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/whole_game.h"

namespace tb {
namespace {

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

// Drops the piece on its first fit, turning it (up to three times) while it fits nowhere.
bool DropOnTheFirstFit(test::ScriptedGame& game, const nlohmann::json& dump) {
  auto fit = FirstFit(dump);
  for (int turns = 0; !fit && turns < 3; ++turns) {
    game.Run("tap-piece");
    game.Run("settle");
    fit = FirstFit(game.Dump());
  }
  if (!fit) return false;
  game.Run("place-piece " + std::to_string(fit->first) + " " + std::to_string(fit->second));
  return true;
}

// The full board and the brick dealt next are stored as they ended.
void ExpectTheFullBoardStored(const nlohmann::json& stored, const nlohmann::json& last) {
  EXPECT_EQ(stored["field"], last["board"]);
  ASSERT_EQ(stored["field"].size(), 25u);
  for (int n : stored["field"]) {
    EXPECT_GE(n, 1) << "the game ends on a full board";
    EXPECT_LE(n, 7);
  }
  EXPECT_EQ(stored["nextBricks"], last["nextBricks"]);
  EXPECT_EQ(stored["nextBricks"].size(), 1u) << "a pair that fits nowhere is dealt as one brick";
}

// A profile whose current game is Pairs, as the game selector leaves it.
const test::WholeGame kPairs{
    "pairmerge", 12, test::NewPlayer::kChose, 400, DropOnTheFirstFit, ExpectTheFullBoardStored};

TEST(PairsWholeGameTest, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::ScriptedGame game(kPairs);
  const auto last = test::PlayToGameOver(game, kPairs);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["game"], "pairmerge");
  EXPECT_EQ(first["board"], std::vector<int>(25, 0)) << "a new game starts on an empty board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]);
  EXPECT_GT(last["score"], 0) << "the game merged on the way";
  EXPECT_GT(game.moves, 10);
  test::ExpectStoredGameOver(game.prefs(), kPairs, last);
  std::string error;
  EXPECT_TRUE(game.Execute("tap-piece", error)) << "the piece is there, behind the card";
}

TEST(PairsWholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) { test::ExpectTheBinaryReplays(kPairs); }

TEST(PairsWholeGameTest, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  test::ExpectEveryKillLeavesASettledState(kPairs, 12);
}

TEST(PairsWholeGameTest, AQuitInTheMiddleOfAMoveKeepsItsOutcome) {
  test::ExpectAQuitMidMoveKeepsItsOutcome(kPairs, 3, {"nextBricks"});
}

TEST(PairsWholeGameTest, UndoAndRedoRetraceTheGameWithTheSameLuck) {
  test::ExpectUndoAndRedoRetrace(kPairs, 40);
}

TEST(PairsWholeGameTest, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  test::ExpectACoinIsTakenBackButNotAPurchase(kPairs, 60);
}

TEST(PairsWholeGameTest, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  test::ExpectUndoBringsBackEndedAndReplacedGames(kPairs);
}

TEST(PairsWholeGameTest, TheUndoHistoryOutlivesARelaunch) {
  test::ExpectTheHistoryOutlivesARelaunch(kPairs, 6);
}

TEST(PairsWholeGameTest, UndoKeysPressedDuringAMoveWaitForIt) { test::ExpectUndoKeysWaitForTheMove(kPairs); }

TEST(PairsWholeGameTest, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  test::ExpectTheFiguresFollowAScriptedSeries(kPairs, test::HighestNumberOnTheBoard);
}

TEST(PairsWholeGameTest, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  test::ExpectUndoTakesMovesOutOfTheFigures(kPairs);
}

}  // namespace
}  // namespace tb
