// Steering, falling, landing and merging: blocked moves, the column command that a brick in the
// way stops, the drop rule (and the arrow keys' way to it), the steady fall that keeps nobody
// waiting, merges by the size of the group with the bricks above falling after, and the end of
// the game when the spawn cell stays occupied.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/numbered_brick.h"
#include "engine/node.h"
#include "falling_fixture.h"
#include "games/falling/input_controller.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;

// A 5 × 7 board with the bottom row full and nothing else but the falling brick.
const Strings kLow{". . . . .", ". . . . .", ". . . . .",  ". . . . .",
                   ". . . . .", ". . . . .", "4 2 8 16 32"};

Strings WithBrick(Strings picture, Vec2i cell, int number) {
  const std::size_t row = picture.size() - 1 - static_cast<std::size_t>(cell.y);
  std::vector<std::string> cells;
  std::string word;
  // The added space closes the last word: without it the 32 at the end of "4 2 8 16 32" would not
  // reach cells.
  for (char ch : picture[row] + " ") {
    if (ch != ' ') {
      word += ch;
    } else if (!word.empty()) {
      cells.push_back(word);
      word.clear();
    }
  }
  cells[static_cast<std::size_t>(cell.x)] = std::to_string(number);
  std::string line;
  for (const auto& c : cells) line += (line.empty() ? "" : " ") + c;
  picture[row] = line;
  return picture;
}

class FallingMoveTest : public ::testing::Test {
 protected:
  InputController::Commands& Commands() { return InputController::Of(f.ctx); }
  // Any column command, then a drop; then everything runs until the next brick falls.
  void DropHere() {
    // The brick's own column moves nothing but still counts as a column command, and Down does
    // nothing until one has been given.
    Commands().Move.emit(f.game->CurrentBrick().x);
    Commands().Down.emit();
    f.Settle();
  }
  FallingFixture f;
};

TEST_F(FallingMoveTest, BlockedMovesLeaveTheBrickWhereItIs) {
  struct Case {
    const char* what;
    Strings picture;
    Vec2i from;
    Key key;
  };
  const Case cases[] = {
      {"left at column 0", WithBrick(kLow, {0, 4}, 2), {0, 4}, Key::Left},
      {"right at the last column", WithBrick(kLow, {4, 4}, 2), {4, 4}, Key::Right},
      {"left next to a brick", WithBrick(WithBrick(kLow, {2, 4}, 2), {1, 4}, 64), {2, 4}, Key::Left},
      {"right next to a brick", WithBrick(WithBrick(kLow, {2, 4}, 2), {3, 4}, 64), {2, 4}, Key::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallingFixture g;
    g.StoreGame(c.picture, c.from, 4);
    g.Start();
    g.PressKey(c.key);
    EXPECT_EQ(g.game->CurrentBrick(), c.from);
    EXPECT_EQ(g.Picture(), c.picture);
  }
}

TEST_F(FallingMoveTest, AColumnCommandGoesAllTheWayOrNotAtAll) {
  // The falling 2 is at (0, 4); a 64 stands at (2, 4).
  const Strings picture = WithBrick(WithBrick(kLow, {0, 4}, 2), {2, 4}, 64);
  struct Case {
    int value;
    Vec2i to;
  };
  // Only column 1 can be reached. Column 2 holds the 64, column 4 is free but lies behind it, 0 is
  // where the brick already is, and -1 and 5 are off the board. A blocked command must not leave
  // the brick part of the way, at column 1.
  for (const Case c : {Case{1, {1, 4}}, Case{2, {0, 4}}, Case{4, {0, 4}}, Case{0, {0, 4}}, Case{-1, {0, 4}},
                       Case{5, {0, 4}}}) {
    SCOPED_TRACE(c.value);
    FallingFixture g;
    g.StoreGame(picture, {0, 4}, 4);
    g.Start();
    InputController::Of(g.ctx).Move.emit(c.value);
    EXPECT_EQ(g.game->CurrentBrick(), c.to);
    EXPECT_NE(g.At(c.to), nullptr);
    EXPECT_EQ(g.At(c.to)->Number(), 2);
    EXPECT_TRUE(g.game->IsMoved()) << "it counts as a column command all the same";
  }
}

TEST_F(FallingMoveTest, ADropNeedsAColumnCommandFirstAndThenFallsFast) {
  auto& game = f.Start();
  const Vec2i spawn = game.CurrentBrick();
  f.PressKey(Key::Down);
  EXPECT_FALSE(game.IsFalling()) << "a drop right after the brick appears does nothing";
  EXPECT_EQ(game.CurrentBrick(), spawn);

  Commands().Move.emit(spawn.x);
  Commands().Down.emit();
  EXPECT_TRUE(game.IsFalling());
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{spawn.x, spawn.y - 1})) << "one step at once";
  // 24 rows a second: a step every 2.5 frames.
  f.Frames(5);
  // One row at once and two more in five frames bring it from row 6 to row 3. With the bottom row
  // full it can fall as far as row 1, so it is still in the air when steering is tried.
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{spawn.x, spawn.y - 3}));
  f.PressKey(Key::Left);
  Commands().Move.emit(0);
  EXPECT_EQ(game.CurrentBrick().x, spawn.x) << "steering is over once the drop has begun";
  EXPECT_TRUE(f.world.busy()) << "a drop is waited for, to the next brick";
  f.Settle();
  EXPECT_FALSE(game.IsFalling());
  EXPECT_EQ(game.CurrentBrick(), spawn) << "the next brick";
}

TEST_F(FallingMoveTest, AStepSidewaysCountsAsAColumnCommandSoTheKeysCanDrop) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool drops;
  };
  const Case cases[] = {
      {"down alone", {Key::Down}, false},
      {"left, then down", {Key::Left, Key::Down}, true},
      {"right, then down", {Key::Right, Key::Down}, true},
      {"left and right in one frame, then down", {Key::Left, Key::Right, Key::Down}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallingFixture g;
    auto& game = g.Start();
    for (Key k : c.keys) g.PressKey(k);
    EXPECT_EQ(game.IsFalling(), c.drops);
  }
  // The same frame: left first, then right, so the brick ends where it started.
  FallingFixture g;
  auto& game = g.Start();
  // Both keys go to the input before a single frame runs, so the board gets them together: column
  // 2 to 1 and back to 2.
  g.ctx.input().pressKey(Key::Left);
  g.ctx.input().pressKey(Key::Right);
  g.world.frame();
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 6}));
}

TEST_F(FallingMoveTest, ALandingForgetsTheColumnCommandSoTheNextBrickWaitsForItsOwn) {
  auto& game = f.Start();
  f.PressKey(Key::Left);
  f.PressKey(Key::Down);
  ASSERT_TRUE(game.IsFalling());
  // Commands during the landing and the cascade are heard, and forgotten at every pass.
  f.Frames(12);
  // By now the brick is down: from row 6 to row 1 it takes one step at once and four more at 2.5
  // frames each, about ten frames. This key comes too late to steer it and must not count for the
  // next brick.
  f.PressKey(Key::Right);
  f.Settle();
  ASSERT_EQ(game.CurrentBrick(), (Vec2i{2, 6}));
  EXPECT_FALSE(game.IsMoved());
  f.PressKey(Key::Down);
  EXPECT_FALSE(game.IsFalling());
}

TEST_F(FallingMoveTest, TheSteadyFallKeepsTheWindowDrawingButNobodyWaiting) {
  auto& game = f.Start();
  // One row every 1 / 1.2 s, the frame the board started in included.
  f.Frames(49);
  // At 60 frames a second a row takes 50 frames: one ran in Start, 49 here.
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 5}));
  f.Frames(1);
  EXPECT_FALSE(f.world.busy());
  EXPECT_TRUE(f.world.needsFrames());
  f.Frames(48);
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 5}));
  f.Frames(1);
  EXPECT_EQ(game.CurrentBrick(), (Vec2i{2, 4}));
  EXPECT_FALSE(f.world.busy());
}

TEST_F(FallingMoveTest, TheBrickGlidesOnScreenWhileTheRulesStepACellAtOnce) {
  auto& game = f.Start();
  f.Settle();  // the board's own entrance
  Node& brick = f.At({2, 6})->node();
  const Vec2 from = brick.worldPosition();
  f.PressKey(Key::Left);
  ASSERT_EQ(game.CurrentBrick(), (Vec2i{1, 6}));
  const Vec2 to = brick.worldPosition();
  EXPECT_LT(to.x, from.x) << "the brick's rectangle stands on its new cell at once";
  // visualOffset shifts only what is drawn. After a step left it is the old x minus the new one,
  // above zero, and it shrinks to zero while the node itself already stands on the new cell.
  EXPECT_EQ(to.x + brick.visualOffset.x, from.x) << "its picture starts where it was";
  f.Frames(1);
  const float drawn = to.x + brick.visualOffset.x;
  EXPECT_GT(drawn, to.x) << "and is on its way";
  EXPECT_LT(drawn, from.x);
  EXPECT_FALSE(f.world.busy()) << "the glide keeps nobody waiting";
  EXPECT_TRUE(f.world.needsFrames());
  f.Frames(5);
  EXPECT_EQ(brick.visualOffset.x, 0.0f) << "and arrives within 0.1 s";
}

TEST_F(FallingMoveTest, TouchingAColumnMovesTheBrickThereAndLiftingDropsIt) {
  auto& game = f.Start();
  f.TapColumn(3, 3);
  EXPECT_TRUE(game.IsFalling());
  f.Settle();
  // Row 1 holds the brick because the default seed's first number differs from the one under it;
  // an equal pair would merge and come to rest on row 0.
  EXPECT_EQ(f.At({3, 1})->Number() > 0, true);
  EXPECT_EQ(f.Picture()[5].substr(0, 4), ". . ") << f.Picture()[5];

  // Sliding along the strips takes the brick with the finger.
  FallingFixture g;
  auto& other = g.Start();
  g.world.events().pointerDown(other.CellCentreOnCanvas({0, 4}));
  g.world.frame();
  EXPECT_EQ(other.CurrentBrick().x, 0);
  g.world.events().pointerMove(other.CellCentreOnCanvas({4, 4}));
  g.world.frame();
  EXPECT_EQ(other.CurrentBrick().x, 4);
  EXPECT_FALSE(other.IsFalling());
  g.world.events().pointerUp(other.CellCentreOnCanvas({4, 4}));
  // No frame runs in between: the release itself starts the drop.
  EXPECT_TRUE(other.IsFalling());
}

TEST_F(FallingMoveTest, TwoFoursMakeAnEightAndTheBricksAboveTheEmptiedCellFall) {
  f.StoreGame({". . . . .", ". . . . .", ". . . . .", ". 4 . . .", "32 . . . .", "16 . . . .", "4 . 2 8 16"},
              {1, 3}, 2);
  auto& game = f.Start();
  // Taken before the drop, to show that this very brick is raised and stays on the board, while
  // the 4 it meets goes.
  NumberedBrick* landed = f.At({1, 3});
  DropHere();
  // The 4 falls down the empty column 1 to row 0 and takes in the 4 on its left. That empties (0,
  // 0), so the 16 and the 32 above it come down one row each. The 2 at the top is the next brick,
  // from the stored preview.
  EXPECT_EQ(f.Picture(), (Strings{". . 2 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .",
                                  "32 . . . .", "16 8 2 8 16"}));
  EXPECT_EQ(f.At({1, 0}), landed) << "the landed brick is the target";
  EXPECT_EQ(landed->ColorIndex(), 2);
  EXPECT_EQ(f.Score(), 8);
  const auto stored = f.Stored();
  EXPECT_EQ(stored["score"], 8) << "stored with the next brick";
  EXPECT_EQ(stored["field"], game.SavedBoard());
  EXPECT_EQ(stored["nextBrick"], game.NextBrickNumber());
}

TEST_F(FallingMoveTest, BricksFallingBetweenPassesCloseTwoGroupsAndBothAreRaisedAndScored) {
  // The 8 lands on the 2 and takes in the 8 beside it; the 4 and the 2 above that 8 fall one row,
  // each next to its equal: two groups in the next pass.
  f.StoreGame({". . . . .", ". . . . .", ". . 8 . .", ". 2 . . .", "2 4 . . .", "4 8 . . .", "16 32 2 64 128"}, {2, 4},
              2);
  f.Start();
  DropHere();
  // The first pass makes the 16 at (2, 1). In the second the bricks that fell are the ones raised:
  // in column 1 the 4 becomes 8 on row 1 and the 2 becomes 4 on row 2, and column 0 keeps only its
  // 16.
  EXPECT_EQ(f.Picture(), (Strings{". . 2 . .", ". . . . .", ". . . . .", ". . . . .", ". 4 . . .", ". 8 16 . .",
                                  "16 32 2 64 128"}));
  EXPECT_EQ(f.Score(), 16 + 8 + 4) << "no group's bricks vanish unscored";
}

TEST_F(FallingMoveTest, AGroupGrowsByThePowerOfTwoNearestItsSize) {
  struct Case {
    const char* what;
    Strings picture;
    int number;
    int score;
  };
  // The number is multiplied by the power of two nearest the group's size, and the result is also
  // the score. 3 lies midway between 2 and 4 and takes the lower: 2 × 2 = 4. 4 and 5 both take 4:
  // 2 × 4 = 8. 7 takes 8: 2 × 8 = 16. Bricks joined to the landed 2 only through others count too.
  const Case cases[] = {
      {"3 (midway: the lower)",
       {". . . . .", ". . . . .", ". . 2 . .", ". . . . .", ". . . . .", ". . . . .", "2 2 . 32 64"},
       4,
       4},
      {"4",
       {". . . . .", ". . . . .", ". . 2 . .", ". . . . .", ". . . . .", "2 . . . .", "2 2 . 32 64"},
       8,
       8},
      {"5",
       {". . . . .", ". . . . .", ". . 2 . .", ". . . . .", "2 . . . .", "2 . . . .", "2 2 . 32 64"},
       8,
       8},
      {"7",
       {". . . . .", ". . . . .", ". . 2 . .", ". . . . .", "2 . . . .", "2 . . 2 .", "2 2 . 2 64"},
       16,
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallingFixture g;
    g.StoreGame(c.picture, {2, 4}, 32);
    g.Start();
    InputController::Of(g.ctx).Move.emit(2);
    InputController::Of(g.ctx).Down.emit();
    g.Settle();
    ASSERT_NE(g.At({2, 0}), nullptr);
    EXPECT_EQ(g.At({2, 0})->Number(), c.number);
    EXPECT_EQ(g.Score(), c.score);
    int bricks = 0;
    for (int n : g.game->SavedBoard()) bricks += n > 0 ? 1 : 0;
    // Left are the raised brick, the next one at the top, the 64 and, except in the group of 7,
    // the 32, which that picture does not have.
    EXPECT_EQ(bricks, c.number == 16 ? 3 : 4) << "the group's other bricks are gone; the next brick is in";
  }
}

TEST_F(FallingMoveTest, TheGameEndsWhenTheSpawnCellStaysOccupied) {
  // Column 2 is full and no two neighbours are equal, so the falling 8 at the top has nowhere to
  // go, merges with nothing and leaves the spawn cell taken.
  f.StoreGame({". . 8 . .", ". . 4 . .", ". . 2 . .", ". . 4 . .", ". . 2 . .", ". . 4 . .", ". . 2 . ."},
              {2, 6}, 16, 30, 90);
  auto& game = f.Start();
  int gameOvers = 0;
  auto connection = game.GameOver.connect([&] { ++gameOvers; });
  f.Frames(60);  // the steady fall lands it where it is
  f.Settle();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(game.IsAnimating()) << "an ended game stays busy";
  EXPECT_FALSE(game.wantsFrames());
  EXPECT_EQ(f.Stored()["isGameOver"], true);
  const auto before = f.Picture();
  f.PressKey(Key::Left);
  InputController::Of(f.ctx).Move.emit(0);
  InputController::Of(f.ctx).Down.emit();
  f.Frames(120);
  EXPECT_EQ(f.Picture(), before) << "commands are ignored";
  EXPECT_EQ(gameOvers, 1);

  auto& next = f.Restart();
  EXPECT_EQ(f.Score(), 0) << "the next start is a new game";
  EXPECT_EQ(next.gameState->TopScore(), 90);
  EXPECT_FALSE(next.IsAnimating());
}

}  // namespace
}  // namespace tb::test
