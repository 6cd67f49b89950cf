// The game-state records: the score rule, copy-in/copy-out arrays, shared ring cells, defaults
// when read from "{}", and the stored JSON form of each record type.
#include "persistence/game_state.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/game_state_1010.h"
#include "persistence/game_state_2048_bricks.h"
#include "persistence/game_state_merged.h"
#include "persistence/game_state_rings.h"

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

// Every array accessor pair of every record, as (get, set) on one record of its type.
struct IntArrayAccessor {
  const char* name;
  std::function<std::shared_ptr<GameState>()> make;
  std::function<Ints(GameState&)> get;
  std::function<void(GameState&, const Ints&)> set;
  friend void PrintTo(const IntArrayAccessor& a, std::ostream* os) { *os << a.name; }
};

template <class T>
IntArrayAccessor accessor(const char* name, Ints (T::*get)() const, void (T::*set)(const Ints&)) {
  return {name, [] { return std::make_shared<T>(); },
          [get](GameState& s) { return (dynamic_cast<T&>(s).*get)(); },
          [set](GameState& s, const Ints& v) { (dynamic_cast<T&>(s).*set)(v); }};
}

class GameStateArrays : public ::testing::TestWithParam<IntArrayAccessor> {};

TEST_P(GameStateArrays, CopyOnTheWayInAndOut) {
  const auto& a = GetParam();
  auto state = a.make();
  Ints mine = {1, 2, 3};
  a.set(*state, mine);
  mine[0] = 99;  // changing the caller's array after passing it
  mine.push_back(4);
  EXPECT_EQ(a.get(*state), (Ints{1, 2, 3}));

  Ints out = a.get(*state);
  out[1] = 77;  // changing the array that came out
  out.clear();
  EXPECT_EQ(a.get(*state), (Ints{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameStateArrays,
    ::testing::Values(
        accessor<GameState>("Field", &GameState::GetField, &GameState::SetField),
        accessor<GameState1010>("Figures", &GameState1010::GetFigures, &GameState1010::SetFigures),
        accessor<GameState1010>("FigureIndexes", &GameState1010::GetFigureIndexes,
                                &GameState1010::SetFigureIndexes),
        accessor<GameStateMerged>("NextBricks", &GameStateMerged::GetNextBricks,
                                  &GameStateMerged::SetNextBricks),
        accessor<GameStateRings>("NextRings", &GameStateRings::GetNextRings, &GameStateRings::SetNextRings)),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameState1010, RotationsCopyOnTheWayInAndOut) {
  GameState1010 state;
  std::vector<float> mine = {0.0f, 90.0f};
  state.SetFigureRotations(mine);
  mine[0] = 180.0f;
  auto out = state.GetFigureRotations();
  out[1] = 270.0f;
  EXPECT_EQ(state.GetFigureRotations(), (std::vector<float>{0.0f, 90.0f}));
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

TEST(GameState, AllRecordsReadFromAnEmptyObjectHaveTheirDefaults) {
  GameStateRings rings;
  GameState2048Bricks bricks;
  GameState1010 blocks;
  GameStateMerged merged;
  for (GameState* s : std::initializer_list<GameState*>{&rings, &bricks, &blocks, &merged}) {
    ASSERT_TRUE(readJsonText(*s, "{}"));
    EXPECT_EQ(s->Score(), 0) << s->TypeName();
    EXPECT_EQ(s->TopScore(), 0) << s->TypeName();
    EXPECT_TRUE(s->GetField().empty()) << s->TypeName();
    EXPECT_FALSE(s->IsGameOver()) << s->TypeName();
    EXPECT_EQ(s->ThemeId(), "") << s->TypeName();
  }
  EXPECT_TRUE(blocks.GetFigures().empty());
  EXPECT_TRUE(blocks.GetFigureRotations().empty());
  EXPECT_TRUE(blocks.GetFigureIndexes().empty());
  EXPECT_EQ(bricks.CurrentBrick(), (Vec2i{0, 0}));
  EXPECT_EQ(bricks.NextBrick(), 0);
  EXPECT_TRUE(merged.GetNextBricks().empty());
  EXPECT_TRUE(rings.GetRings().empty());
  EXPECT_TRUE(rings.GetNextRings().empty());
  EXPECT_EQ(rings.Colors(), 0);
}

// A base state with every member set, as the games leave it after a move.
void fillBase(GameState& s) {
  s.SetScore(12);
  s.SetScore(7);
  s.SetField({0, 2, 4});
  s.SetIsGameOver(true);
  s.SetThemeId("Ocean");
}
constexpr const char* kBaseText =
    R"("score":7,"topScore":12,"field":[0,2,4],"isGameOver":true,"themeId":"Ocean")";

struct StoredForm {
  const char* name;
  std::function<std::shared_ptr<GameState>()> make;  // a filled record
  std::string extra;                                 // the members after the base ones
  friend void PrintTo(const StoredForm& f, std::ostream* os) { *os << f.name; }
};

class GameStateStoredForm : public ::testing::TestWithParam<StoredForm> {};

TEST_P(GameStateStoredForm, WritesBaseMembersFirstAndReadsBackTheSame) {
  auto state = GetParam().make();
  const std::string expected = std::string("{") + kBaseText + GetParam().extra + "}";
  const GameState& asBase = *state;  // saving goes through the base type
  EXPECT_EQ(toJsonText(asBase), expected);

  // A fresh record of the same type read from the text writes the same text again.
  auto fresh = GetParam().make();
  GameState blank;
  ASSERT_TRUE(readJsonText(*fresh, toJsonText(blank)));  // wipe the filled values first
  ASSERT_TRUE(readJsonText(*fresh, expected));
  EXPECT_EQ(toJsonText(*fresh), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameStateStoredForm,
    ::testing::Values(
        StoredForm{"GameState",
                   [] {
                     auto s = std::make_shared<GameState>();
                     fillBase(*s);
                     return s;
                   },
                   ""},
        StoredForm{"GameState1010",
                   [] {
                     auto s = std::make_shared<GameState1010>();
                     fillBase(*s);
                     s->SetFigures({3, -1, 17});
                     s->SetFigureRotations({0.0f, 90.0f, 270.0f});
                     s->SetFigureIndexes({2, 0, 5});
                     return s;
                   },
                   R"(,"figures":[3,-1,17],"figureRotations":[0.0,90.0,270.0],"figureIndexes":[2,0,5])"},
        StoredForm{"GameState2048Bricks",
                   [] {
                     auto s = std::make_shared<GameState2048Bricks>();
                     fillBase(*s);
                     s->SetCurrentBrick({2, 5});
                     s->SetNextBrick(8);
                     return s;
                   },
                   R"(,"currentBrick":{"x":2,"y":5},"nextBrick":8)"},
        StoredForm{"GameStateMerged",
                   [] {
                     auto s = std::make_shared<GameStateMerged>();
                     fillBase(*s);
                     s->SetNextBricks({1, 3});
                     return s;
                   },
                   R"(,"nextBricks":[1,3])"},
        StoredForm{"GameStateRings",
                   [] {
                     auto s = std::make_shared<GameStateRings>();
                     fillBase(*s);
                     auto a = std::make_shared<RingState>();
                     a->State = {1, 0, 2};
                     s->SetRings({a, std::make_shared<RingState>()});
                     s->SetNextRings({0, 3, 0});
                     s->SetColors(4);
                     return s;
                   },
                   R"(,"rings":[{"State":[1,0,2]},{"State":[]}],"nextRing":[0,3,0],"colors":4)"}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(GameState, DamagedMembersOfASavedStateKeepTheirDefaults) {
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
