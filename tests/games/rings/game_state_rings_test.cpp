// The rings game's saved state: the next ring's slots copy on the way in and out; the list of
// cells is copied but the cells in it are shared; read from "{}" it has no cells and no colours;
// stored after the base members.
#include "games/rings/game_state_rings.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/record_checks.h"

namespace tb {
namespace {

using Ints = std::vector<std::int32_t>;

TEST(GameStateRings, TheNextRingCopiesOnTheWayInAndOut) {
  test::ExpectCopiesInAndOut(&GameStateRings::GetNextRings, &GameStateRings::SetNextRings, Ints{0, 3, 1});
}

TEST(GameStateRings, TheListIsCopiedButTheCellsAreShared) {
  GameStateRings state;
  auto cell = std::make_shared<RingState>();
  std::vector<std::shared_ptr<RingState>> mine = {cell};
  state.SetRings(mine);

  cell->State.push_back(5);  // through the caller's object
  ASSERT_EQ(state.GetRings().size(), 1u);
  EXPECT_EQ(state.GetRings()[0], cell);
  EXPECT_EQ(state.GetRings()[0]->State, (Ints{5}));

  mine.push_back(std::make_shared<RingState>());  // the list itself is the record's own
  auto out = state.GetRings();
  out.clear();
  EXPECT_EQ(state.GetRings().size(), 1u);
}

TEST(GameStateRings, ReadFromAnEmptyObjectItHasNoCellsAndNoColours) {
  GameStateRings state;
  ASSERT_TRUE(readJsonText(state, "{}"));
  EXPECT_TRUE(state.GetRings().empty());
  EXPECT_TRUE(state.GetNextRings().empty());
  EXPECT_EQ(state.Colors(), 0);
  EXPECT_EQ(state.RingsCleared(), 0) << "a save from before the count starts it at none";
}

TEST(GameStateRings, StoresTheCellsAfterTheBaseMembersAndReadsBackTheSame) {
  GameStateRings state;
  test::FillBase(state);
  auto a = std::make_shared<RingState>();
  a->State = {1, 0, 2};
  state.SetRings({a, std::make_shared<RingState>()});
  state.SetNextRings({0, 3, 0});
  state.SetColors(4);
  state.SetRingsCleared(9);
  test::ExpectStoredForm(
      state, [] { return std::make_shared<GameStateRings>(); },
      R"(,"rings":[{"State":[1,0,2]},{"State":[]}],"nextRing":[0,3,0],"colors":4,"ringsCleared":9)");
}

}  // namespace
}  // namespace tb
