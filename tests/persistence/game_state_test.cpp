// The game-state records every game stores, and the one two games share: the score rule,
// copy-in/copy-out arrays, defaults when read from "{}", and the stored JSON form. Each game's own
// record is tested beside that game.
#include "persistence/game_state.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/game_state_merged.h"
#include "support/record_checks.h"

namespace tb {
namespace {

using Ints = std::vector<std::int32_t>;

TEST(GameState, TheTopScoreFollowsTheBestScoreOnly) {
  GameState state;
  std::vector<std::pair<int, int>> seen;  // (score, top) as a listener sees them
  auto connection = state.StateUpdate.connect([&] { seen.emplace_back(state.Score(), state.TopScore()); });
  for (int score : {10, 4, 0}) state.SetScore(score);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 10}, {4, 10}, {0, 10}}));
  EXPECT_EQ(state.Score(), 0);
  EXPECT_EQ(state.TopScore(), 10);
}

// A stored score may already sit at the top of the range; points added to it stop there.
TEST(GameState, AddedPointsStopAtTheLargestScore) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  GameState state;
  state.AddScore(5);
  state.AddScore(7);
  EXPECT_EQ(state.Score(), 12);
  state.SetScore(kTop - 3);
  state.AddScore(10);
  EXPECT_EQ(state.Score(), kTop);
  EXPECT_EQ(state.TopScore(), kTop);
}

TEST(GameState, SettingTheScoreWithoutListenersIsFine) {
  GameState state;
  state.SetScore(3);
  EXPECT_EQ(state.TopScore(), 3);
}

TEST(GameState, ArraysCopyOnTheWayInAndOut) {
  test::ExpectCopiesInAndOut(&GameState::GetField, &GameState::SetField, Ints{1, 2, 3});
  test::ExpectCopiesInAndOut(&GameStateMerged::GetNextBricks, &GameStateMerged::SetNextBricks, Ints{1, 2, 3});
}

TEST(GameState, RecordsReadFromAnEmptyObjectHaveTheirDefaults) {
  GameState plain;
  GameStateMerged merged;
  for (GameState* s : std::initializer_list<GameState*>{&plain, &merged}) {
    ASSERT_TRUE(readJsonText(*s, "{}"));
    EXPECT_EQ(s->Score(), 0) << s->TypeName();
    EXPECT_EQ(s->TopScore(), 0) << s->TypeName();
    EXPECT_TRUE(s->GetField().empty()) << s->TypeName();
    EXPECT_FALSE(s->IsGameOver()) << s->TypeName();
    EXPECT_EQ(s->ThemeId(), "") << s->TypeName();
  }
  EXPECT_TRUE(merged.GetNextBricks().empty());
}

TEST(GameState, StoresTheBaseMembersFirstAndReadsBackTheSame) {
  GameState plain;
  test::FillBase(plain);
  test::ExpectStoredForm(
      plain, [] { return std::make_shared<GameState>(); }, "");
  GameStateMerged merged;
  test::FillBase(merged);
  merged.SetNextBricks({1, 3});
  test::ExpectStoredForm(
      merged, [] { return std::make_shared<GameStateMerged>(); }, R"(,"nextBricks":[1,3])");
}

TEST(GameState, ANoThemeStateStoresAnEmptyThemeId) {
  GameState state;
  EXPECT_EQ(toJsonText(state), R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":""})");
}

TEST(GameState, ATwoByThreeBoardIsStoredColumnByColumnFromTheBottom) {
  // Cell (x, y) holds 10x + y + 1, placed at x * rows + y.
  const std::size_t columns = 2, rows = 3;
  Ints field(columns * rows);
  for (std::size_t x = 0; x < columns; ++x) {
    for (std::size_t y = 0; y < rows; ++y) field[x * rows + y] = static_cast<std::int32_t>(10 * x + y + 1);
  }
  GameState state;
  state.SetField(field);
  EXPECT_EQ(toJson(state)["field"].dump(), "[1,2,3,11,12,13]");  // (0,0) (0,1) (0,2) (1,0) (1,1) (1,2)
}

}  // namespace
}  // namespace tb
