// A whole rings game played by a seeded script from a new board to game over: in process through
// the script runner, then by the real `tindlebox` binary running the same script twice. Each move
// drags the piece onto the first cell it fits, through `place-ring`; the end is checked in the
// SQLite file itself, and the same seed must give the same game every time.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/whole_game.h"

namespace tb {
namespace {

// The first cell, in board order, whose slots are free for every ring of the piece.
std::optional<int> FirstFit(const nlohmann::json& dump) {
  const auto piece = dump["nextRing"].get<std::vector<int>>();
  if (piece.size() != 3) return std::nullopt;
  const auto cells = dump["rings"].get<std::vector<std::vector<int>>>();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bool fits = true;
    for (std::size_t s = 0; s < 3; ++s) fits = fits && (piece[s] == -1 || cells[i][s] == -1);
    if (fits) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool PlaceOnTheFirstFit(test::ScriptedGame& game, const nlohmann::json& dump) {
  const auto cell = FirstFit(dump);
  if (!cell) return false;
  const int rows = dump["rows"];
  game.Run("place-ring " + std::to_string(*cell / rows) + " " + std::to_string(*cell % rows));
  return true;
}

// Every cell's rings are stored full, as they ended.
void ExpectTheFullRingsStored(const nlohmann::json& stored, const nlohmann::json& last) {
  EXPECT_EQ(stored["colors"], last["colors"]);
  ASSERT_EQ(stored["rings"].size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(stored["rings"][i]["State"], last["rings"][i]);
    for (int v : stored["rings"][i]["State"]) EXPECT_GE(v, 0) << "every slot was stored full";
  }
}

// The rings game is sold for coins: this new player has bought it.
const test::WholeGame kRings{
    "rings", 13, test::NewPlayer::kBought, 3000, PlaceOnTheFirstFit, ExpectTheFullRingsStored};

TEST(RingsWholeGame, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::ScriptedGame game(kRings);
  const auto last = test::PlayToGameOver(game, kRings);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["game"], "rings");
  EXPECT_EQ(first["score"], 0);
  EXPECT_EQ(first["colors"], 3);
  for (const auto& cell : first["rings"]) EXPECT_EQ(cell, nlohmann::json({-1, -1, -1})) << "a new board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]) << "an ended game ignores the piece";
  EXPECT_GT(last["score"], 0);
  test::ExpectStoredGameOver(game.prefs(), kRings, last);
}

TEST(RingsWholeGame, PlaceRingSaysWhatIsWrong) {
  test::ScriptedGame game(kRings);
  game.Run("settle");
  const std::pair<const char*, const char*> cases[] = {
      {"place-ring 3 0", "cell (3, 0) is outside the 3 x 3 board"},
      {"place-ring 0 -1", "outside"},
      {"place-ring a 1", "two whole numbers"},
      {"place-ring 1 1x", "two whole numbers"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    EXPECT_FALSE(game.Execute(line, error)) << line;
    EXPECT_NE(error.find(message), std::string::npos) << line << ": " << error;
  }
  EXPECT_EQ(game.Dump()["rings"], nlohmann::json(std::vector<std::vector<int>>(9, {-1, -1, -1})));
}

TEST(RingsWholeGame, TheBinaryPlaysTheSameGameTheSameWayTwice) { test::ExpectTheBinaryReplays(kRings); }

TEST(RingsWholeGame, EveryKillLeavesTheStateBeforeOrAfterAMove) {
  test::ExpectEveryKillLeavesASettledState(kRings, 12);
}

TEST(RingsWholeGame, AQuitInTheMiddleOfAMoveKeepsItsOutcome) {
  test::ExpectAQuitMidMoveKeepsItsOutcome(kRings, 3, {"rings", "nextRing", "colors"});
}

TEST(RingsWholeGame, UndoAndRedoRetraceTheGameWithTheSameLuck) { test::ExpectUndoAndRedoRetrace(kRings, 40); }

TEST(RingsWholeGame, UndoTakesBackTheCoinAMoveDroppedButNotAPurchase) {
  test::ExpectACoinIsTakenBackButNotAPurchase(kRings, 60);
}

TEST(RingsWholeGame, UndoBringsBackAnEndedGameAndTheGameNewGameReplaced) {
  test::ExpectUndoBringsBackEndedAndReplacedGames(kRings);
}

TEST(RingsWholeGame, TheUndoHistoryOutlivesARelaunch) { test::ExpectTheHistoryOutlivesARelaunch(kRings, 6); }

TEST(RingsWholeGame, UndoKeysPressedDuringAMoveWaitForIt) { test::ExpectUndoKeysWaitForTheMove(kRings); }

TEST(RingsWholeGame, TheFiguresFollowASeriesOfFinishedAbandonedAndResumedGames) {
  test::ExpectTheFiguresFollowAScriptedSeries(kRings);
}

TEST(RingsWholeGame, UndoTakesAGameOverANewGameAndACoinOutOfTheFigures) {
  test::ExpectUndoTakesMovesOutOfTheFigures(kRings);
}

}  // namespace
}  // namespace tb
