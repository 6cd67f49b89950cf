// Falling bricks from its first frame: a new board (every power of two once along the bottom, the
// first brick at the top of the middle column, a preview of 2 to 16), the column strips, a
// restored game with its falling brick and preview, stored states that cannot be resumed, and
// one set of command handlers however often the board is paged away and back.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/numbered_brick.h"
#include "engine/node.h"
#include "falling_fixture.h"
#include "games/falling/input_controller.h"
#include "support/kept_save.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;

// Each cell of row 0 must hold a brick, as the result of at() is dereferenced unchecked; a new
// game fills that row.
std::vector<int> BottomRow(const GameController_2048Bricks& game) {
  std::vector<int> row;
  row.reserve(static_cast<std::size_t>(game.bricksCount.x));
  for (int x = 0; x < game.bricksCount.x; ++x) row.push_back(game.Field().at(x, 0)->Number());
  return row;
}

TEST(FallingStartTest, ANewGameHasEveryPowerOfTwoOnceAlongTheBottomAndABrickAtTheTop) {
  struct Case {
    Vec2i size;
    Vec2i spawn;
  };
  // The spawn cell is on the top row at half the width, rounded down: 5 / 2 = 2, 1 / 2 = 0, and of
  // four columns the third, 4 / 2 = 2.
  for (const Case c :
       {Case{{5, 6}, {2, 5}}, Case{{5, 7}, {2, 6}}, Case{{4, 5}, {2, 4}}, Case{{1, 3}, {0, 2}}}) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y) + ", seed " +
                   std::to_string(seed));
      FallingFixture f(seed);
      auto& game = f.Start(c.size);
      std::vector<int> row = BottomRow(game);
      std::vector<int> expected;
      for (int k = 1; k <= c.size.x; ++k) expected.push_back(1 << k);
      // The order along the row is left open, so it is sorted before the comparison: 2, 4, 8, 16,
      // 32 for five columns.
      std::sort(row.begin(), row.end());
      EXPECT_EQ(row, expected);
      EXPECT_EQ(game.CurrentBrick(), c.spawn);
      const NumberedBrick* falling = f.At(c.spawn);
      ASSERT_NE(falling, nullptr);
      EXPECT_TRUE(std::set<int>({2, 4, 8, 16}).contains(falling->Number()));
      EXPECT_TRUE(std::set<int>({2, 4, 8, 16}).contains(game.NextBrickNumber()));
      EXPECT_EQ(game.NextBrick()->ColorIndex(),
                GameController_2048Bricks::GetColorIndex(game.NextBrickNumber()));
      int bricks = 0;
      for (int n : game.SavedBoard()) bricks += n > 0 ? 1 : 0;
      EXPECT_EQ(bricks, c.size.x + 1) << "nothing else on the board";
      EXPECT_EQ(f.Score(), 0);
      const auto stored = f.Stored();
      ASSERT_FALSE(stored.is_null()) << "a new game is stored at once";
      EXPECT_EQ(stored["field"], game.SavedBoard());
      EXPECT_EQ(stored["currentBrick"], (nlohmann::json{{"x", c.spawn.x}, {"y", c.spawn.y}}));
      EXPECT_EQ(stored["nextBrick"], game.NextBrickNumber());
    }
  }
}

TEST(FallingStartTest, NumbersArePowersOfTwoColouredFromTwo) {
  // The index is the exponent less one: 2048 is 2 to the 11th, so 10. 1 << 30 is the largest power
  // of two an int holds.
  const struct {
    int number;
    int colorIndex;
  } cases[] = {{2, 0}, {4, 1}, {8, 2}, {16, 3}, {2048, 10}, {1 << 30, 29}};
  for (const auto& c : cases)
    EXPECT_EQ(GameController_2048Bricks::GetColorIndex(c.number), c.colorIndex) << c.number;
  for (int n : {2, 4, 1024, 1 << 30}) EXPECT_TRUE(GameController_2048Bricks::IsBrickNumber(n)) << n;
  // 1 is a power of two but no brick number. The last value is the smallest int, written as a
  // difference because 2147483648 does not fit an int; it has a single bit set, so a test of the
  // bits alone would let it through.
  for (int n : {-4, 0, 1, 3, 6, 1000, -2147483647 - 1})
    EXPECT_FALSE(GameController_2048Bricks::IsBrickNumber(n)) << n;
}

TEST(FallingStartTest, TheColumnStripsCoverTheBoardInColumnOrderAndAlternateInShade) {
  FallingFixture f;
  auto& game = f.Start();
  Node* columns = game.columnsParent;
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->childCount(), 5u) << "the strips are the container's only children";
  const Vec2 field = game.fieldTransform->size();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Node& strip = columns->child(static_cast<std::size_t>(i));
    EXPECT_EQ(strip.siblingIndex(), i);
    EXPECT_FLOAT_EQ(strip.image()->color.a, i % 2 == 0 ? 0.2f : 0.55f);
    EXPECT_NEAR(strip.size().x, field.x / 5, 1e-3);
    EXPECT_NEAR(strip.size().y, field.y, 1e-3);
    // Every cell of the column, and no other, lies on its strip.
    for (int y = 0; y < 7; ++y) {
      // Bricks stand on row 0 and on the spawn cell, and there too the pointer must hit the strip:
      // a brick that caught the touch would keep its column from being chosen.
      EXPECT_EQ(f.world.events().raycast(game.CellCentreOnCanvas({i, y})), &strip) << "row " << y;
    }
  }
  EXPECT_LT(columns->siblingIndex(), f.At(game.CurrentBrick())->node().siblingIndex())
      << "drawn under the bricks";
}

TEST(FallingStartTest, ARestoredGameGoesOnWithItsFallingBrickAndPreview) {
  FallingFixture f;
  f.StoreGame({". . . . .", ". . . . .", ". 8 . . .", ". . . . .", ". . . . .", "2 . . . .", "4 2 8 16 32"},
              {1, 4}, 16, 120, 300);
  auto& game = f.Start();
  EXPECT_EQ(f.Picture(), (Strings{". . . . .", ". . . . .", ". 8 . . .", ". . . . .", ". . . . .",
                                  "2 . . . .", "4 2 8 16 32"}));
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{1, 4}));
  EXPECT_EQ(game.NextBrickNumber(), 16);
  EXPECT_EQ(game.NextBrick()->ColorIndex(), 3);
  EXPECT_EQ(f.Score(), 120);
  EXPECT_EQ(game.gameState->TopScore(), 300);
  // It falls on at the normal rate: one row after 1 / 1.2 s.
  f.Frames(48);  // the first frame, in which the board started, counts too
  // Start's frame and these 48 make 49 of the 50 a row takes at 60 frames a second, so the next
  // one moves the brick.
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{1, 4}));
  f.Frames(1);
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{1, 3}));
  EXPECT_EQ(f.Stored()["currentBrick"], (nlohmann::json{{"x", 1}, {"y", 4}}))
      << "a step of the fall is not a move: it is stored with the landing";
}

TEST(FallingStartTest, AStoredGameThatCannotGoOnStartsANewOneAndKeepsTheBest) {
  const Strings good{". . . . .", ". . . . .", ". . 4 . .",  ". . . . .",
                     ". . . . .", ". . . . .", "4 2 8 16 32"};
  struct Case {
    const char* what;
    Strings picture;
    Vec2i current;
    bool over;
    bool logged;
  };
  // Each case spoils a save that could otherwise go on. A game marked over has ended in the
  // ordinary way and logs nothing; the others do. 2147483647 fits an int but is no power of two,
  // {5, 4} is one column past the edge, and {2, 5} is on the board but above the brick at {2, 4}.
  const Case cases[] = {
      {"marked over", good, {2, 4}, true, false},
      {"a board of another size", {"2 4", "8 16"}, {0, 1}, false, true},
      {"a negative number",
       {". . . . .", ". . . . .", ". . 4 . .", ". . . . .", ". . . . .", ". . . . .", "4 -2 8 16 32"},
       {2, 4},
       false,
       true},
      {"a number that is no power of two",
       {". . . . .", ". . . . .", ". . 4 . .", ". . . . .", ". . . . .", ". . . . .", "4 2 12 16 32"},
       {2, 4},
       false,
       true},
      {"a huge number",
       {". . . . .", ". . . . .", ". . 4 . .", ". . . . .", ". . . . .", ". . . . .", "4 2 2147483647 16 32"},
       {2, 4},
       false,
       true},
      {"the falling brick outside the board", good, {5, 4}, false, true},
      {"the falling brick below the board", good, {2, -1}, false, true},
      {"the falling brick on an empty cell", good, {2, 5}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallingFixture f;
    f.StoreGame(c.picture, c.current, 8, 50, 400, c.over);
    auto& game = f.Start();
    EXPECT_EQ(f.Score(), 0);
    // The stored score of 50 goes with the old game; the best of 400 outlives it.
    EXPECT_EQ(game.gameState->TopScore(), 400);
    EXPECT_FALSE(game.gameState->IsGameOver());
    EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 6})) << "a new game's first brick";
    int bricks = 0;
    for (int n : game.SavedBoard()) bricks += n > 0 ? 1 : 0;
    // Five along the bottom and the falling one.
    EXPECT_EQ(bricks, 6);
    EXPECT_EQ(f.Stored()["field"], game.SavedBoard()) << "and stored";
    EXPECT_EQ(!f.GameLog().empty(), c.logged);
  }
}

TEST(FallingStartTest, AStoredPreviewThatIsNoNewBrickIsDrawnAgain) {
  // 32 and 1 << 30 are brick numbers, but a new brick is 2 to 16. Unlike a spoilt board, a bad
  // preview costs only the preview: the score and the falling brick stay, and one log line tells
  // of it.
  for (int next : {0, -8, 3, 32, 1 << 30}) {
    SCOPED_TRACE(next);
    FallingFixture f;
    f.StoreGame({". . . . .", ". . . . .", ". . 4 . .", ". . . . .", ". . . . .", ". . . . .", "4 2 8 16 32"},
                {2, 4}, next, 50);
    auto& game = f.Start();
    EXPECT_EQ(f.Score(), 50) << "the game goes on";
    EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 4}));
    EXPECT_TRUE(std::set<int>({2, 4, 8, 16}).contains(game.NextBrickNumber()));
    ASSERT_EQ(f.GameLog().size(), 1u);
    EXPECT_NE(f.GameLog()[0].find("next brick"), std::string::npos) << f.GameLog()[0];
  }
}

TEST(FallingStartTest, PagingAwayAndBackLeavesOneSetOfCommandHandlers) {
  FallingFixture f;
  f.Start();
  auto& commands = InputController::Of(f.ctx);
  // The commands are reached through the context and stay while boards come and go, so a board
  // that left its handlers behind would make a count of 2 after the first Restart, and one command
  // would be heard twice.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(commands.Left.size(), 1u);
    EXPECT_EQ(commands.Right.size(), 1u);
    EXPECT_EQ(commands.Down.size(), 1u);
    EXPECT_EQ(commands.Move.size(), 1u);
    f.Restart();
  }
  f.game->node().destroyImmediate();
  // The controller went with its node, so the fixture must not go on pointing at it.
  f.game = nullptr;
  EXPECT_TRUE(commands.Left.empty() && commands.Right.empty() && commands.Down.empty() &&
              commands.Move.empty());
  // A command with no board left to hear it goes nowhere.
  f.ctx.input().pressKey(Key::Left);
  // The key is handled in this frame; a handler left behind would be called for a board that is
  // gone.
  f.world.frame();
}

// The check itself is shared through support/kept_save.h; here it runs on a falling board, with
// the game's id as the key of the save.
TEST(KeptSaveTest, ASaveWithABoardOfTheWrongSizeIsKeptUnderItsOwnKey) {
  FallingFixture f;
  ExpectAWrongSizedSaveIsKept(f, FallingFixture::kId);
}

}  // namespace
}  // namespace tb::test
