// A whole seeded game of falling bricks played by the real `tindlebox` binary from a new board to
// game over, steered the ways a player steers: arrow keys, taps on the column strips, a swipe and
// a tap on the pad beside the board. The end is checked in the SQLite file itself, and the same
// seed must play the same game twice.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/whole_game.h"

namespace tb {
namespace {

constexpr int kMoves = 150;

// The board and the brick coming next are stored as they ended.
void ExpectTheBoardStored(const nlohmann::json& stored, const nlohmann::json& last) {
  EXPECT_EQ(stored["field"], last["board"]);
  EXPECT_EQ(stored["nextBrick"], last["nextBrick"]);
}

// A new player whose current game is falling bricks (the board shown at start). The moves are the
// fixed script below rather than chosen from the board, so there is no next-move rule.
const test::WholeGame kFalling{"falling", 7, test::NewPlayer::kChose, kMoves, {}, ExpectTheBoardStored};

// Every move steers one way or another and drops; after each, the board rests and is dumped. The
// pad lies left of the board (the game area starts at x = 20, the board's panel near x = 120).
std::string Script() {
  std::string s = "settle\ndump\n";
  for (int i = 0; i < kMoves; ++i) {
    switch (i % 5) {
      case 0:
        s += "key left\nkey down\n";
        break;
      case 1:
        s += "tap-cell " + std::to_string(i * 3 % 5) + " 0\n";
        break;
      case 2:
        s += "key right\nkey right\nkey down\n";
        break;
      case 3:
        s += "down 30 600\ndrag 115 600\nup 115 600\ntap 60 600\n";
        break;
      default:
        s += "tap-cell 2 0\n";
        break;
    }
    s += "settle\ndump\n";
  }
  return s;
}

std::vector<nlohmann::json> Dumps(const std::string& output) {
  std::vector<nlohmann::json> out;
  std::size_t start = 0;
  for (std::size_t end = 0; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    out.push_back(nlohmann::json::parse(output.substr(start, end - start)));
  }
  return out;
}

// One run of the binary: a new board played to its end, which nothing changes after, and the end
// is what the store holds.
void ExpectAGameToGameOver(const std::string& output, const std::string& prefs) {
  const auto dumps = Dumps(output);
  ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kMoves + 1));

  const auto& first = dumps.front();
  EXPECT_EQ(first["game"], "falling");
  EXPECT_EQ(first["score"], 0);
  EXPECT_FALSE(first["gameOver"]);
  EXPECT_EQ(first["currentBrick"], (nlohmann::json{2, 6}));
  std::vector<int> bottom;
  for (std::size_t x = 0; x < 5; ++x) bottom.push_back(first["board"][x * 7]);
  std::sort(bottom.begin(), bottom.end());
  EXPECT_EQ(bottom, (std::vector<int>{2, 4, 8, 16, 32}));

  std::size_t over = 0;
  while (over < dumps.size() && !dumps[over]["gameOver"]) ++over;
  ASSERT_LT(over, dumps.size()) << "no game over after " << kMoves << " moves";
  const auto& last = dumps.back();
  EXPECT_GT(last["score"], 0);
  EXPECT_TRUE(last["busy"]);
  EXPECT_FALSE(last["falling"]);
  EXPECT_NE(last["board"][static_cast<std::size_t>(2 * 7 + 6)], 0) << "the spawn cell is occupied";
  for (std::size_t i = over; i < dumps.size(); ++i) {
    EXPECT_EQ(dumps[i]["board"], dumps[over]["board"]) << "nothing moves after the end (dump " << i << ")";
  }
  for (std::size_t i = 1; i < over; ++i) {
    EXPECT_FALSE(dumps[i]["busy"]) << "every move rests with the next brick falling (dump " << i << ")";
    EXPECT_GE(dumps[i]["score"], dumps[i - 1]["score"]);
  }

  test::ExpectStoredGameOver(prefs, kFalling, last);
}

TEST(FallingWholeGameTest, TheBinaryPlaysASeededGameToGameOverTheSameWayTwice) {
  test::ExpectTheBinaryPlaysTwiceAlike(kFalling, Script(), ExpectAGameToGameOver);
}

// For the kill and quit tests, whose moves are chosen from the board: a step left or right, as
// the board's sum says, and a drop.
bool SteerAndDrop(test::ScriptedGame& game, const nlohmann::json& dump) {
  int sum = 0;
  for (int n : dump["board"]) sum += n;
  game.Run(sum % 4 < 2 ? "key left" : "key right");
  game.Run("key down");
  return true;
}

// clang-format off
const test::WholeGame kSteered{
    "falling", 7, test::NewPlayer::kChose, kMoves, SteerAndDrop, ExpectTheBoardStored};

TEST(FallingWholeGameTest, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  test::ExpectEveryKillLeavesASettledState(kSteered, 12);
}

TEST(FallingWholeGameTest, AQuitInTheMiddleOfAMoveKeepsItsOutcome) {
  test::ExpectAQuitMidMoveKeepsItsOutcome(kSteered, 2, {"currentBrick", "nextBrick"});
}

TEST(FallingWholeGameTest, UndoAndRedoRetraceTheGameWithTheSameLuck) {
  test::ExpectUndoAndRedoRetrace(kSteered, 40);
}

TEST(FallingWholeGameTest, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  test::ExpectACoinIsTakenBackButNotAPurchase(kSteered, 60);
}

TEST(FallingWholeGameTest, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  test::ExpectUndoBringsBackEndedAndReplacedGames(kSteered);
}

TEST(FallingWholeGameTest, TheUndoHistoryOutlivesARelaunch) {
  test::ExpectTheHistoryOutlivesARelaunch(kSteered, 6);
}

TEST(FallingWholeGameTest, UndoKeysPressedDuringAMoveWaitForIt) {
  test::ExpectUndoKeysWaitForTheMove(kSteered);
}

TEST(FallingWholeGameTest, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  test::ExpectTheFiguresFollowAScriptedSeries(kSteered, test::HighestNumberOnTheBoard);
}

TEST(FallingWholeGameTest, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  test::ExpectUndoTakesMovesOutOfTheFigures(kSteered);
}

}  // namespace
}  // namespace tb
