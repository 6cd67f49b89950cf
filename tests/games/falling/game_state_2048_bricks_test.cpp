// The falling-brick game's saved state: the falling brick's cell and the next brick, (0, 0) and
// 0 when read from "{}", stored after the base members.
#include "games/falling/game_state_2048_bricks.h"

#include <memory>

#include <gtest/gtest.h>

#include "support/record_checks.h"

namespace tb {
namespace {

TEST(GameState2048Bricks, ReadFromAnEmptyObjectItHasItsDefaults) {
  GameState2048Bricks state;
  ASSERT_TRUE(readJsonText(state, "{}"));
  EXPECT_EQ(state.CurrentBrick(), (Vec2i{0, 0}));
  EXPECT_EQ(state.NextBrick(), 0);
}

TEST(GameState2048Bricks, StoresTheBricksAfterTheBaseMembersAndReadsBackTheSame) {
  GameState2048Bricks state;
  test::FillBase(state);
  state.SetCurrentBrick({2, 5});
  state.SetNextBrick(8);
  test::ExpectStoredForm(
      state, [] { return std::make_shared<GameState2048Bricks>(); },
      R"(,"currentBrick":{"x":2,"y":5},"nextBrick":8)");
}

}  // namespace
}  // namespace tb
