// The block puzzle's saved state: its figure slots' arrays copy on the way in and out, read from
// "{}" they are empty, they are stored after the base members, and a damaged member keeps its
// default while the rest is read.
#include "games/blocks/game_state_1010.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/record_checks.h"

namespace tb {
namespace {

using Ints = std::vector<std::int32_t>;

TEST(GameState1010, TheSlotArraysCopyOnTheWayInAndOut) {
  test::ExpectCopiesInAndOut(&GameState1010::GetFigures, &GameState1010::SetFigures, Ints{3, -1, 7});
  test::ExpectCopiesInAndOut(&GameState1010::GetFigureIndexes, &GameState1010::SetFigureIndexes,
                             Ints{2, 0, 5});
  test::ExpectCopiesInAndOut(&GameState1010::GetFigureRotations, &GameState1010::SetFigureRotations,
                             std::vector<float>{0.0f, 90.0f});
}

TEST(GameState1010, ReadFromAnEmptyObjectItHasNoSlots) {
  GameState1010 state;
  ASSERT_TRUE(readJsonText(state, "{}"));
  EXPECT_TRUE(state.GetFigures().empty());
  EXPECT_TRUE(state.GetFigureRotations().empty());
  EXPECT_TRUE(state.GetFigureIndexes().empty());
  EXPECT_EQ(state.LinesCleared(), 0) << "a save from before the count starts it at none";
}

TEST(GameState1010, StoresTheSlotsAfterTheBaseMembersAndReadsBackTheSame) {
  GameState1010 state;
  test::FillBase(state);
  state.SetFigures({3, -1, 17});
  state.SetFigureRotations({0.0f, 90.0f, 270.0f});
  state.SetFigureIndexes({2, 0, 5});
  state.SetLinesCleared(6);
  test::ExpectStoredForm(
      state, [] { return std::make_shared<GameState1010>(); },
      R"(,"figures":[3,-1,17],"figureRotations":[0.0,90.0,270.0],"figureIndexes":[2,0,5],"linesCleared":6)");
}

TEST(GameState1010, DamagedMembersKeepTheirDefaults) {
  GameState1010 state;
  ASSERT_TRUE(readJsonText(
      state, R"({"score":"lots","topScore":40,"field":[1,"x"],"figures":[1,2],"figureRotations":"90"})"));
  EXPECT_EQ(state.Score(), 0);
  EXPECT_EQ(state.TopScore(), 40);
  EXPECT_TRUE(state.GetField().empty());  // not resumed: the game starts a new board
  EXPECT_EQ(state.GetFigures(), (Ints{1, 2}));
  EXPECT_TRUE(state.GetFigureRotations().empty());
}

}  // namespace
}  // namespace tb
