// The board frame every controller shares: neighbour orders on square and hexagonal boards,
// cell size and brick positions, the saved board's layout, and the coin drop with its effect.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base_game_controller.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "support/test_board.h"

namespace tb {
namespace {

using test::TestBoard;
using Coords = std::vector<Vec2i>;

// Runs an action from inside a frame's update, once.
class InFrame : public Behaviour {
 public:
  std::function<void()> once;

 protected:
  void update(float) override {
    // The exchange empties the member before the call, so the action runs once, and a new action
    // it might assign to once is kept for the next update.
    if (auto f = std::exchange(once, {})) f();
  }
};

class BoardFrameTest : public ::testing::Test, public test::BoardFixture {};

TEST_F(BoardFrameTest, NeighboursComeAboveBelowLeftRightThenTheDiagonals) {
  struct Case {
    const char* what;
    bool hexagonal;
    bool withDiagonals;
    Vec2i cell;
    Coords expected;
  };
  // A cell is {column, row} with rows counted upwards, and neighbours off the field are left out
  // without a gap: {0, 0} keeps just the one above and the one to the right. Hexagonal diagonals
  // depend on the column: an odd one stands half a row higher, so {1, 2} touches row 3 on both
  // sides, while the even {2, 2} touches row 1. Lists are compared in order, repeats included.
  const Case cases[] = {
      {"square corner", false, false, {0, 0}, {{0, 1}, {1, 0}}},
      {"square interior", false, false, {2, 2}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}}},
      {"square top right", false, false, {4, 4}, {{4, 3}, {3, 4}}},
      {"square corner with diagonals", false, true, {0, 0}, {{0, 1}, {1, 0}, {1, 1}}},
      {"square far corner with diagonals", false, true, {4, 4}, {{4, 3}, {3, 4}, {3, 3}}},
      {"square interior with diagonals",
       false,
       true,
       {2, 2},
       {{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 1}, {3, 1}}},
      {"bottom edge with diagonals", false, true, {2, 0}, {{2, 1}, {1, 0}, {3, 0}, {1, 1}, {3, 1}}},
      {"hexagonal even column", true, false, {2, 2}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 1}, {3, 1}}},
      {"hexagonal odd column", true, false, {1, 2}, {{1, 3}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {2, 3}}},
      {"hexagonal odd column, top row: no diagonals", true, false, {1, 4}, {{1, 3}, {0, 4}, {2, 4}}},
      {"hexagonal even column, bottom row: no diagonals", true, false, {2, 0}, {{2, 1}, {1, 0}, {3, 0}}},
      {"hexagonal left edge", true, false, {0, 2}, {{0, 3}, {0, 1}, {1, 2}, {1, 1}}},
      // The diagonal additions go onto the board's own neighbour list, hexagonal here.
      {"hexagonal with diagonals",
       true,
       true,
       {1, 2},
       {{1, 3}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {2, 3}, {0, 3}, {2, 3}, {0, 1}, {2, 1}}},
  };
  TestBoard& board = Build({5, 5}, {500, 500});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board.hexagonal = c.hexagonal;
    EXPECT_EQ(c.withDiagonals ? board.GetAdjacentAreaCoords(c.cell) : board.GetAdjacentCoords(c.cell),
              c.expected);
  }
}

TEST_F(BoardFrameTest, NeighboursTakeTheirBoundsFromTheFieldNotFromBricksCount) {
  TestBoard& board = Build({5, 5}, {500, 500});
  board.bricksCount = {3, 2};  // the field stays 5 × 5
  // By bricksCount, {2, 2} and {3, 1} would lie outside; the field still has them, so they are
  // listed.
  EXPECT_EQ(board.GetAdjacentCoords({2, 1}), (Coords{{2, 2}, {2, 0}, {1, 1}, {3, 1}}));
  board.bricksCount = {5, 5};
  // Now the field is the smaller one, 3 columns by 2 rows, which makes {2, 1} its top right
  // corner: above and right fall away. Being empty does not exclude a cell, so the null ones are
  // still listed.
  board.Cells() = Array2D<NumberedBrick*>(3, 2, nullptr);
  EXPECT_EQ(board.GetAdjacentCoords({2, 1}), (Coords{{2, 0}, {1, 1}}));
  EXPECT_EQ(board.GetAdjacentAreaCoords({2, 1}), (Coords{{2, 0}, {1, 1}, {1, 0}}));
}

TEST_F(BoardFrameTest, CellSizeAndBrickPositions) {
  struct Case {
    const char* what = "";
    bool hexagonal = false;
    Vec2 fieldSize;
    Vec2 pivot;
    Vec2 cell;
    Vec2 expected;
  };
  // The position is (cell + pivot) × cell size from the field's lower-left corner. For (4, 2) on
  // 500 × 500 that is 4.5 × 100 and 2.5 × 100, so {450, 250}; the wide board has 200 × 50 cells,
  // so (1, 1) gives {300, 75}. A hexagonal field of 550 holds 5.5 rows of 100, and an odd column
  // adds half a row: (1, 4) lies at (4 + 0.5 + 0.5) × 100 = 500.
  const Case cases[] = {
      {"square, first cell", false, {500, 500}, {0.5f, 0.5f}, {0, 0}, {50, 50}},
      {"square, (4, 2)", false, {500, 500}, {0.5f, 0.5f}, {4, 2}, {450, 250}},
      {"square, pivot at the lower left", false, {500, 500}, {0, 0}, {4, 2}, {400, 200}},
      {"square, pivot at the top right", false, {500, 500}, {1, 1}, {0, 0}, {100, 100}},
      {"square, a wide board", false, {1000, 250}, {0.5f, 0.5f}, {1, 1}, {300, 75}},
      {"hexagonal, first cell", true, {500, 550}, {0.5f, 0.5f}, {0, 0}, {50, 50}},
      {"hexagonal, odd column half a row higher", true, {500, 550}, {0.5f, 0.5f}, {1, 0}, {150, 100}},
      {"hexagonal, odd column top row", true, {500, 550}, {0.5f, 0.5f}, {1, 4}, {150, 500}},
      {"hexagonal, even column top row", true, {500, 550}, {0.5f, 0.5f}, {4, 4}, {450, 450}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& board = fixture.Build({5, 5}, c.fieldSize);
    board.hexagonal = c.hexagonal;
    board.brickTemplate.pivot = c.pivot;
    EXPECT_EQ(board.GetBrickPosition(c.cell), c.expected);
  }
}

// GetBrickSize divides the height by the 5 rows even here, giving 110, while GetBrickPosition
// steps rows by 550 / 5.5 = 100. Row spacing on a hexagonal board therefore cannot be taken from
// GetBrickSize.
TEST_F(BoardFrameTest, TheHexagonalBoardKeepsTheSquareCellSize) {
  TestBoard& hexagonal = Build({5, 5}, {500, 550});
  hexagonal.hexagonal = true;
  EXPECT_EQ(hexagonal.GetBrickSize(), (Vec2{100, 110}));
  EXPECT_EQ(Build({5, 5}, {500, 500}).GetBrickSize(), (Vec2{100, 100}));
}

TEST_F(BoardFrameTest, ACellsCentreOnTheCanvasIsTheCentreOfItsBrickWhateverThePivot) {
  struct Case {
    const char* what = "";
    bool hexagonal = false;
    Vec2 pivot;
  };
  const Case cases[] = {
      {"centred pivot", false, {0.5f, 0.5f}},
      {"lower-left pivot", false, {0, 0}},
      {"lopsided pivot", false, {1, 0.25f}},
      {"hexagonal, odd column", true, {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({5, 5}, {500, c.hexagonal ? 550.0f : 500.0f});
    b.hexagonal = c.hexagonal;
    b.brickTemplate.pivot = c.pivot;
    // Off-centre, so a conversion that forgot the field's own offset would miss the brick.
    b.fieldTransform->rect().anchoredPosition = {10, -40};
    NumberedBrick& brick = b.Place({3, 1}, 2);
    const auto corners = brick.node().worldCorners();
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const Vec2 onCanvas = b.CellCentreOnCanvas({3, 1});
    EXPECT_NEAR(onCanvas.x, centre.x, 1e-3f);
    EXPECT_NEAR(onCanvas.y, centre.y, 1e-3f);
    // The same point must also reach the brick through the event system. The hit may be a child
    // such as the body, hence the descendant test.
    const Node* hit = fixture.world.events().raycast(onCanvas);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isDescendantOf(brick.node()));
  }
}

// Rows are written top first, so the columns read upwards are (1, 3), (2, empty) and (empty, 6),
// with 0 saved for an empty cell.
TEST_F(BoardFrameTest, TheSavedBoardListsEachColumnBottomUp) {
  TestBoard& board = Build({"3 . 6", "1 2 ."});
  EXPECT_EQ(board.SavedBoard(), (std::vector<int>{1, 3, 2, 0, 0, 6}));
}

class CoinDropTest : public BoardFrameTest {
 protected:
  CoinDropTest() {
    Build({5, 5}, {500, 500});
    board->fieldTransform->rect().anchoredPosition = {10, -40};
  }
  // Effects are added beside the field, under its parent, and are collected in child order, so
  // back() is the newest.
  std::vector<Node*> Effects() const {
    std::vector<Node*> out;
    Node& parent = *board->fieldTransform->parent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i).name() == "CoinVFX") out.push_back(&parent.child(i));
    }
    return out;
  }
  // Reads the stored text itself, not the live UserProgress; -1 means no coin count was stored, as
  // distinct from a stored 0.
  int StoredCoins() {
    return nlohmann::json::parse(ctx.prefs().getString("UserProgress", "{}")).value("coins", -1);
  }
};

TEST_F(CoinDropTest, ACoinProbabilityOfZeroNeverDropsACoin) {
  board->coinProbability = 0;
  // The drop is random, so one refusal would prove little; 500 in a row would very likely expose a
  // small leftover chance.
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(board->DropCoin({100, 100}));
  EXPECT_EQ(UserProgress::Current(ctx).Coins(), 0);
  EXPECT_FALSE(ctx.prefs().hasKey("UserProgress")) << "nothing stored";
  EXPECT_TRUE(Effects().empty());
}

TEST_F(CoinDropTest, ACoinProbabilityOfOneDropsOneCoinAndOneEffectEachTime) {
  board->coinProbability = 1;
  int updates = 0;
  auto connection = UserProgress::Current(ctx).ProgressUpdate.connect([&] { ++updates; });
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // Each drop has its own x (201, 202, 203), which shows that back() is the new effect. No frame
    // runs in this loop, so the earlier ones stay and the count grows.
    EXPECT_TRUE(board->DropCoin({200.0f + n, 300}));
    EXPECT_EQ(UserProgress::Current(ctx).Coins(), n);
    EXPECT_EQ(StoredCoins(), n) << "stored before the notification";
    EXPECT_EQ(updates, n);
    ASSERT_EQ(Effects().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(Effects().back()->worldPosition(), (Vec2{200.0f + n, 300}))
        << "placed where the coin was earned";
  }
}

// A frame is 1/60 s, so 1.5 s are 90 frames: the effect must outlast 89 and be gone after the
// 90th.
TEST_F(CoinDropTest, TheEffectIsShownForOneAndAHalfSeconds) {
  struct Case {
    const char* what;
    bool fromAFrame;
  };
  for (const Case c : {Case{"dropped between frames", false}, Case{"dropped during a frame", true}}) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({5, 5}, {500, 500});
    b.coinProbability = 1;
    if (c.fromAFrame) {
      fixture.world.root().createChild("hook").addBehaviour<InFrame>().once = [&] { b.DropCoin({0, 0}); };
      fixture.frames(1);  // the drop's own frame: 1.5 s are counted from its end
    } else {
      b.DropCoin({0, 0});
    }
    ASSERT_NE(fixture.world.find("CoinVFX"), nullptr);
    fixture.frames(89);
    EXPECT_NE(fixture.world.find("CoinVFX"), nullptr) << "still shown one frame before 1.5 s";
    fixture.frames(1);
    EXPECT_EQ(fixture.world.find("CoinVFX"), nullptr) << "gone at 1.5 s";
  }
}

TEST_F(CoinDropTest, TheEffectWaitsWhileTimeIsFrozen) {
  board->coinProbability = 1;
  board->DropCoin({0, 0});
  // Frozen before the first frame, so none of the 1.5 s has passed; 300 frames at scale 0 add
  // nothing, and the full 90 are still needed afterwards.
  ctx.clock().setTimeScale(0);
  frames(300);
  EXPECT_EQ(Effects().size(), 1u);
  ctx.clock().setTimeScale(1);
  frames(90);
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace tb
