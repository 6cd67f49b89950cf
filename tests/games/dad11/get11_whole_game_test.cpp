// Whole games of Dad 11 played by a seeded script from a new board to game over: in process
// through the script runner, then by the real `tindlebox` binary running the same script twice.
// Each move taps the first brick with an equal neighbour. The end is checked in the SQLite file
// itself, and the same seed must give the same output every time.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/dump_pair.h"
#include "support/whole_game.h"

namespace tb {
namespace {

bool TapTheFirstPair(test::ScriptedGame& game, const nlohmann::json& dump) {
  const auto pair = test::FirstEqualPair(dump);
  if (!pair) return false;
  game.Run("tap-cell " + std::to_string(pair->x) + " " + std::to_string(pair->y));
  return true;
}

// The board is stored full, as it ended.
void ExpectTheFullBoardStored(const nlohmann::json& stored, const nlohmann::json& last) {
  EXPECT_GE(stored["topScore"], stored["score"]);
  ASSERT_EQ(stored["field"].size(), 25u);
  EXPECT_EQ(stored["field"], last["board"]);
  for (int n : stored["field"]) EXPECT_GT(n, 0) << "the board was stored full";
}

// Dad 11 is the game a new player's empty store opens on.
const test::WholeGame kDad11{
    "dad11", 7, test::NewPlayer::kEmpty, 2000, TapTheFirstPair, ExpectTheFullBoardStored};

TEST(Get11WholeGameTest, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::ScriptedGame game(kDad11);
  const auto last = test::PlayToGameOver(game, kDad11);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["score"], 0);
  EXPECT_FALSE(first["gameOver"]);
  for (int n : first["board"]) EXPECT_LE(n, 3) << "a new board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]) << "an ended game ignores taps";
  EXPECT_GT(game.moves, 0);
  EXPECT_GT(last["score"], 0);
  EXPECT_FALSE(test::FirstEqualPair(last)) << "no two neighbours are equal";
  test::ExpectStoredGameOver(game.prefs(), kDad11, last);

  // Taps on the covered board change nothing.
  game.Run("tap-cell 2 2");
  game.Run("settle");
  EXPECT_EQ(game.Dump()["board"], last["board"]);

  // The next launch does not resume a game that ended: a new board, the best score kept.
  const auto fresh = test::ExpectTheNextLaunchStartsANewGame(game, kDad11.seed, last);
  EXPECT_NE(fresh["board"], last["board"]);
}

TEST(Get11WholeGameTest, PlayAgainOnTheCardStartsTheNextGame) {
  test::ScriptedGame game(kDad11);
  const auto last = test::PlayToGameOver(game, kDad11);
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
  EXPECT_FALSE(game.Execute("press play-again", error)) << "the card is gone";
}

TEST(Get11WholeGameTest, TheBinaryPlaysTheSameGameTheSameWayTwice) { test::ExpectTheBinaryReplays(kDad11); }

TEST(Get11WholeGameTest, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  test::ExpectEveryKillLeavesASettledState(kDad11, 12);
}

TEST(Get11WholeGameTest, AQuitInTheMiddleOfAMoveKeepsItsOutcome) {
  test::ExpectAQuitMidMoveKeepsItsOutcome(kDad11, 10);
}

TEST(Get11WholeGameTest, UndoAndRedoRetraceTheGameWithTheSameLuck) {
  test::ExpectUndoAndRedoRetrace(kDad11, 40);
}

TEST(Get11WholeGameTest, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  test::ExpectACoinIsTakenBackButNotAPurchase(kDad11, 60);
}

TEST(Get11WholeGameTest, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  test::ExpectUndoBringsBackEndedAndReplacedGames(kDad11);
}

TEST(Get11WholeGameTest, TheUndoHistoryOutlivesARelaunch) {
  test::ExpectTheHistoryOutlivesARelaunch(kDad11, 6);
}

TEST(Get11WholeGameTest, UndoKeysPressedDuringAMoveWaitForIt) { test::ExpectUndoKeysWaitForTheMove(kDad11); }

TEST(Get11WholeGameTest, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  test::ExpectTheFiguresFollowAScriptedSeries(kDad11, test::HighestNumberOnTheBoard);
}

TEST(Get11WholeGameTest, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  test::ExpectUndoTakesMovesOutOfTheFigures(kDad11);
}

}  // namespace
}  // namespace tb
