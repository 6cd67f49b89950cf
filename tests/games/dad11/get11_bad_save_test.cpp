// Dad 11 started on saves that are well-formed JSON but not sound: they are resumed only as far
// as they can be, the reason is logged, the stored text is kept under "dad11.unreadable", and no
// save can leave a board that takes no move and never ends. Also numbers at the 32-bit edge.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "get11_fixture.h"
#include "persistence/user_progress.h"

namespace tb::test {
namespace {

std::string Text(const std::vector<int>& field, int score = 17, bool over = false) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = 30;
  j["field"] = field;
  j["isGameOver"] = over;
  return j.dump();
}

std::vector<int> Full(int number) { return std::vector<int>(25, number); }

std::vector<int> With(std::vector<int> field, std::size_t index, int number) {
  field[index] = number;
  return field;
}

bool FullBoard(const Get11Fixture& f) {
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      if (!f.At({x, y})) return false;
    }
  }
  return true;
}

TEST(Get11BadSaveTest, ABoardThatCannotBeResumedIsLoggedKeptAndReplacedByANewGame) {
  const struct {
    const char* name;
    std::string stored;
    const char* why;
  } cases[] = {
      {"a 6 x 6 board", Text(std::vector<int>(36, 2)), "its board has 36 cells, not 5 x 5"},
      {"a board one cell short", Text(std::vector<int>(24, 4)), "its board has 24 cells, not 5 x 5"},
      {"a negative number", Text(With(Full(2), 7, -3)), "cell (1, 2) holds -3"},
      {"a number no merge reaches", Text(With(Full(2), 0, 1001)), "cell (0, 0) holds 1001"},
      {"the largest 32-bit number", Text(With(Full(2), 24, INT_MAX)), "cell (4, 4) holds 2147483647"},
      {"entries that are not integers", R"({"score":17,"topScore":30,"field":[1.5,2,3]})", "field[0]"},
      // Two flaws of one save: one copy, both reasons logged.
      {"a negative score on a board one cell short", R"({"score":-5,"topScore":30,"field":[1,2,3]})",
       "its board has 3 cells, not 5 x 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Get11Fixture f;
    f.StoreText(c.stored);
    f.Start();
    EXPECT_TRUE(FullBoard(f));
    EXPECT_EQ(f.Score(), 0);
    EXPECT_EQ(f.TopScore(), 30);
    EXPECT_TRUE(f.ctx.log().contains(c.why));
    EXPECT_TRUE(f.ctx.log().contains("kept under \"dad11.unreadable\""));
    EXPECT_EQ(f.ctx.prefs().getString("dad11.unreadable"), c.stored);
    EXPECT_FALSE(f.ctx.prefs().hasKey("dad11.unreadable.2"));
  }
}

TEST(Get11BadSaveTest, AGameThatIsOverOrNeverHadABoardStartsAnewWithoutACopy) {
  for (const std::string& stored : {Text(Full(4), 17, true), Text({}), std::string(R"({"topScore":30})")}) {
    SCOPED_TRACE(stored);
    Get11Fixture f;
    f.StoreText(stored);
    f.Start();
    EXPECT_TRUE(FullBoard(f));
    EXPECT_FALSE(f.ctx.prefs().hasKey("dad11.unreadable"));
  }
}

TEST(Get11BadSaveTest, HolesInAResumedBoardAreFilledAndTheGamePlaysOn) {
  const std::vector<int> someHoles =
      With(With(Flatten({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}), 3, 0), 12, 0);
  for (const auto& field : {std::vector<int>(25, 0), someHoles}) {
    Get11Fixture f;
    const std::string stored = Text(field, 12);
    f.StoreText(stored);
    f.Start();
    EXPECT_TRUE(FullBoard(f));
    EXPECT_EQ(f.Score(), 12) << "the score of the resumed game is kept";
    EXPECT_TRUE(f.ctx.log().contains("empty cells; they are filled with new bricks"));
    EXPECT_EQ(f.ctx.prefs().getString("dad11.unreadable"), stored);
    const auto saved = f.Stored()["field"].get<std::vector<int>>();
    EXPECT_EQ(saved, f.game->SavedBoard());
    EXPECT_EQ(std::count(saved.begin(), saved.end(), 0), 0);
    // Either a move is left, or the game has ended: never a board that takes nothing.
    if (!f.game->IsAnimating()) {
      EXPECT_FALSE(f.Stored()["isGameOver"].get<bool>());
    } else {
      EXPECT_TRUE(f.Stored()["isGameOver"].get<bool>());
    }
  }
}

TEST(Get11BadSaveTest, ScoresAndCoinsAtTheTopOfTheRangeStayThere) {
  Get11Fixture f;
  f.StoreBoard({"3 4 3 4 3", "4 3 4 3 4", "3 4 3 4 3", "4 3 4 3 4", "999 999 4 3 4"}, INT_MAX, INT_MAX);
  auto& progress = UserProgress::Current(f.ctx);
  progress.SetCoins(INT_MAX);
  f.Start();
  f.game->coinProbability = 1;
  f.TapCell({0, 0});
  f.Settle();
  EXPECT_EQ(f.Score(), INT_MAX);
  EXPECT_EQ(f.TopScore(), INT_MAX);
  EXPECT_EQ(progress.Coins(), INT_MAX);
  EXPECT_EQ(f.At({0, 0})->Number(), 1000);
}

}  // namespace
}  // namespace tb::test
