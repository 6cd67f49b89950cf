// Dad 11's start: a new game fills the board and stores it at once, a stored game resumes as
// it was, and a stored game that cannot be resumed (over, missing or of another size) gives way
// to a new one that keeps the best score. Also the numbers new bricks carry.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "get11_fixture.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"

namespace tb::test {
namespace {

// Checks the size before reading any cell. A fatal ASSERT leaves only this helper, so the calling
// test still runs its remaining checks. The upper bound of 3 also tells new bricks from a stored
// board of 4s.
void ExpectFreshBoard(Get11Fixture& f) {
  const auto& field = f.game->Field();
  ASSERT_EQ(field.width(), 5);
  ASSERT_EQ(field.height(), 5);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      const NumberedBrick* brick = field.at(x, y);
      ASSERT_NE(brick, nullptr) << "cell " << x << "," << y;
      EXPECT_GE(brick->Number(), 1);
      EXPECT_LE(brick->Number(), 3);
      EXPECT_EQ(brick->ColorIndex(), brick->Number() - 1);
    }
  }
}

TEST(Get11StartTest, ANewGameFillsTheBoardWithOneToThreeAndStoresItAtOnce) {
  Get11Fixture f;
  f.Start();
  ExpectFreshBoard(f);
  EXPECT_EQ(f.Score(), 0);
  EXPECT_FALSE(f.game->IsAnimating());

  auto& progress = UserProgress::Current(f.ctx);
  EXPECT_EQ(progress.CurrentGameId(), "dad11");
  EXPECT_EQ(progress.GetGameState<GameState>("dad11"), f.game->gameState) << "the state is registered";

  const auto stored = f.Stored();
  // Stops here if nothing was stored, before the lookups by key below.
  ASSERT_TRUE(stored.is_object()) << "the new game is stored in its first frame";
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), Flatten(f.Picture()));
  EXPECT_EQ(stored["score"], 0);
  EXPECT_EQ(stored["isGameOver"], false);
}

TEST(Get11StartTest, AStoredGameResumesAsItWas) {
  // Rows are written top first, so the last string is y = 0. Cell (4, 0) is therefore the 8 at the
  // end of that row, and its colour index is 8 - 1 = 7.
  const std::vector<std::string> board = {
      "5 1 2 3 4",  //
      "1 2 3 4 5",  //
      "2 3 4 5 6",  //
      "3 4 5 6 7",  //
      "4 5 6 7 8",
  };
  Get11Fixture f;
  f.StoreBoard(board, 12, 40);
  f.Start();
  EXPECT_EQ(f.Picture(), board);
  EXPECT_EQ(f.Score(), 12);
  EXPECT_EQ(f.TopScore(), 40);
  EXPECT_EQ(f.At({4, 0})->ColorIndex(), 7);
  EXPECT_EQ(f.Position({4, 0}), f.At({4, 0})->node().rect().anchoredPosition);
}

TEST(Get11StartTest, AStateThatCannotResumeStartsANewGameKeepingTheBestScore) {
  const std::vector<int> sixBySix(36, 2);
  const std::vector<int> fiveByFive(25, 4);
  // The score of 17 and the best score of 30 differ from each other and from 0, so the checks can
  // tell a reset score from a kept best score.
  const auto text = [](const std::vector<int>& field, bool over) {
    nlohmann::ordered_json j;
    j["score"] = 17;
    j["topScore"] = 30;
    j["field"] = field;
    j["isGameOver"] = over;
    return j.dump();
  };
  const struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"a 6 x 6 board", text(sixBySix, false)},
      {"a board marked over", text(fiveByFive, true)},
      {"an empty board", text({}, false)},
      {"a board one cell short", text(std::vector<int>(24, 4), false)},
      {"no board at all", R"({"score": 17, "topScore": 30})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Get11Fixture f;
    f.StoreText(c.stored);
    f.Start();
    ExpectFreshBoard(f);
    EXPECT_EQ(f.Score(), 0);
    EXPECT_EQ(f.TopScore(), 30);
    const auto stored = f.Stored();
    EXPECT_EQ(stored["field"].get<std::vector<int>>(), Flatten(f.Picture()));
    EXPECT_EQ(stored["score"], 0);
    EXPECT_EQ(stored["topScore"], 30);
    EXPECT_EQ(stored["isGameOver"], false);
  }
}

TEST(Get11StartTest, NewNumbersFollowTheHighestNumberOnTheBoard) {
  // The largest new number stays at 3 up to a highest of 4, is one below the highest for 5 and 6,
  // and is still 5 when the highest is 9.
  const struct {
    int highest;
    int largestNew;
  } cases[] = {{1, 3}, {4, 3}, {5, 4}, {6, 5}, {9, 5}};
  constexpr int kDraws = 3000;
  for (const auto& c : cases) {
    SCOPED_TRACE("highest " + std::to_string(c.highest));
    Get11Fixture f(7);
    // One cell holds the highest number and the rest are 1s, so equal neighbours remain and the
    // resumed game still has moves.
    f.StoreBoard({
        "1 1 1 1 1",
        "1 1 1 1 1",
        "1 1 " + std::to_string(c.highest) + " 1 1",
        "1 1 1 1 1",
        "1 1 1 1 1",
    });
    f.Start();
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[f.game->GetRandomNumber()];
    // As many distinct integers as largestNew, with 1 the smallest and largestNew the largest,
    // leave no gap: for 4 they must be 1, 2, 3 and 4.
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.largestNew))
        << "every number from 1 up, and no other";
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, c.largestNew);
    // An even share is 1000 draws for three numbers, 750 for four and 600 for five. The 20%
    // tolerance then allows 200, 150 or 120 draws either way, and the fixed seed of 7 keeps the
    // draws repeatable.
    const int even = kDraws / c.largestNew;
    for (const auto& [number, count] : counts) {
      EXPECT_NEAR(count, even, even * 0.2) << "number " << number << " is drawn as often as the others";
    }
  }
}

}  // namespace
}  // namespace tb::test
