// A drop and what follows on the board: each dropped brick with a group of three or more equal
// bricks becomes its target and goes up by one, lowest number first; a brick raised above 7
// explodes with its eight neighbours (0.25 s later), scoring only its own 8 and dropping no coin;
// a dropped brick an explosion took is skipped; a pair that fits nowhere comes as one brick; the
// game ends exactly when the board is full; and a chain that ends after the next piece has been
// dealt is stored when it ends.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/numbered_brick.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"
#include "pairmerge_fixture.h"
#include "persistence/user_progress.h"
#include "support/board_picture.h"
#include "support/frames.h"

namespace tb::test {
namespace {

using Picture = std::vector<std::string>;

// No two neighbours are equal, so nothing on it merges.
const Picture kFull = {"1 2 3 4 5", "3 4 5 6 1", "5 6 1 2 3", "1 2 3 4 5", "3 4 5 6 1"};

int Coins(PairMergeFixture& f) { return UserProgress::Current(f.ctx).Coins(); }

// A picture's last row is y = 0, so a pair dropped at (2, 0) puts its 2 there and its 5 at (3, 0).
// The 2 completes three 2s in both cases and makes a 3. The 5 has one partner in the first case
// and stays; in the second it has two and makes a 6, so the score is 3 + 6 = 9.
TEST(PairMergeMoveTest, APairOfTwoAndFiveMergesTheTwoAndTheFiveOnlyWithTwoFivesBesideIt) {
  struct Case {
    const char* what;
    Picture board;
    Picture after;
    int score;
    int merges;
  };
  const Case cases[] = {
      {"one 5 beside the 5",
       {". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 2 . . 5"},
       {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 3 5 5"},
       3,
       1},
      {"two 5s beside the 5",
       {". . . . .", ". . . . .", ". . . . .", ". . . 5 .", "2 2 . . 5"},
       {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 3 6 ."},
       9,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PairMergeFixture f;
    f.Store(c.board, {2, 5});
    // A certain coin makes the coin total equal the number of merges, so a missed or doubled offer
    // shows.
    f.Start({5, 5}, /*coinProbability=*/1);
    f.Drop({2, 0});
    // Taken before the merge runs, so that the later comparison tells the same brick raised in
    // place from a new one put in its cell.
    NumberedBrick* dropped = f.game->Field().at(2, 0);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(f.Score(), 0) << "landing scores nothing";
    f.Settle();
    EXPECT_EQ(f.Picture(), c.after);
    EXPECT_EQ(f.game->Field().at(2, 0), dropped) << "the two 2s walked into the dropped 2";
    EXPECT_EQ(f.Score(), c.score);
    EXPECT_EQ(f.PlaysOf("merge"), c.merges);
    EXPECT_EQ(Coins(f), c.merges) << "every raised target offers one coin drop";
    EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(c.after));
    EXPECT_EQ(f.Stored()["nextBricks"].get<std::vector<int>>(), f.Piece()) << "the next piece is stored";
    EXPECT_FALSE(f.Piece().empty());
  }
}

TEST(PairMergeMoveTest, ThreeSevensMakeAnEightThatExplodesWithItsNeighbours) {
  PairMergeFixture f;
  f.Store({". . . . .", ". 1 2 1 .", "7 7 7 4 .", ". 2 1 2 .", ". . . . ."}, {3});
  // With coins certain, the zero at the end shows that the exploding merge offers none, not that
  // luck withheld it.
  f.Start({5, 5}, /*coinProbability=*/1);
  // Read now because the target has left the field by the time the effect's position is compared
  // with it.
  const Vec2 where = f.game->Field().at(1, 2)->node().worldPosition();
  int done = 0;
  bool busy = true;
  // The merge is started on the cascade directly, without a drop, so its own callback can be
  // watched. The flag starts as true and can turn false only inside the callback, which shows the
  // board is already at rest when the cascade reports.
  f.game->Cascade().Merge(Vec2i{1, 2}, true, [&] {
    ++done;
    busy = f.game->IsAnimating();
  });
  // Stops on the frame in which the 8 scores and the target goes. The frame counts below start
  // from here, at 60 to the second.
  const int landed = FramesUntil(
      f.world, [&] { return f.Score() > 0; }, 60);
  EXPECT_EQ(f.Score(), 8) << "the 8 scores once";
  EXPECT_EQ(f.game->Field().at(1, 2), nullptr) << "the target goes at once";
  EXPECT_EQ(f.Picture()[1], ". 1 2 1 .") << "its neighbours are still there";
  Node* vfx = f.world.find("DestroyVFX");
  ASSERT_NE(vfx, nullptr);
  // The brick size is the step from one cell to the next, so the step less the cell is the gap.
  // Three cells and two gaps make the block: a cell of 100 with a step of 110 would give 300 + 20
  // = 320.
  const Vec2 g = f.game->GetBrickSize();
  const Vec2 t = f.game->fieldTransform->find("Cell 0,0")->size();
  EXPECT_FLOAT_EQ(vfx->rect().sizeDelta.x, 3 * t.x + 2 * (g.x - t.x)) << "the 3 x 3 block of cells";
  EXPECT_FLOAT_EQ(vfx->rect().sizeDelta.y, 3 * t.y + 2 * (g.y - t.y));
  EXPECT_NEAR(vfx->worldPosition().x, where.x, 0.01f);
  EXPECT_NEAR(vfx->worldPosition().y, where.y, 0.01f);

  f.Frames(14);
  EXPECT_EQ(f.Picture()[1], ". 1 2 1 .") << "not yet at 0.23 s";
  f.Frames(1);
  EXPECT_EQ(f.Picture(), (Picture{". . . . .", ". . . 1 .", ". . . 4 .", ". . . 2 .", ". . . . ."}))
      << "0.25 s after the target its eight neighbours go";
  EXPECT_NE(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()))
      << "a removal is stored with the rest of the move, once it has settled";
  // 15 frames have passed since the explosion; these 44 make 59, and the next one completes the
  // full second.
  f.Frames(44);
  EXPECT_EQ(done, 0) << "not yet at 0.98 s";
  EXPECT_NE(f.world.find("DestroyVFX"), nullptr);
  f.Frames(1);
  EXPECT_EQ(done, 1) << "the cascade reports when the effect ends, 1 s after the explosion";
  EXPECT_FALSE(busy);
  EXPECT_EQ(f.world.find("DestroyVFX"), nullptr);
  f.Settle();
  EXPECT_EQ(done, 1) << "no chained pass follows an explosion";
  EXPECT_EQ(f.Score(), 8) << "destroyed bricks score nothing";
  EXPECT_EQ(Coins(f), 0) << "and the exploded merge gives no coin";
  EXPECT_GT(landed, 0);
}

// The dropped 6 joins the two 6s on its left and becomes a 7 for 7 points. That 7 stands beside
// the two 7s on its right, so the chain makes an 8 at (2, 0) for 8 more. The blast takes the 1, 4
// and 1 above it, while the 3 at (0, 1) is two columns away and stays.
TEST(PairMergeMoveTest, ADroppedSixThatMakesThreeSevensExplodesInTheChain) {
  PairMergeFixture f;
  f.Store({". . . . .", ". . . . .", ". . . . .", "3 1 4 1 .", "6 6 . 7 7"}, {6});
  f.Start();
  f.Drop({2, 0});
  f.Settle();
  EXPECT_EQ(f.Picture(), (Picture{". . . . .", ". . . . .", ". . . . .", "3 . . . .", ". . . . ."}));
  EXPECT_EQ(f.Score(), 7 + 8);
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()));
}

TEST(PairMergeMoveTest, AnExplosionTakesOnlyTheNeighboursTheBoardHas) {
  struct Case {
    const char* what;
    Vec2i cell;
    int neighbours;
  };
  for (const Case c : {Case{"a corner", {0, 0}, 3}, Case{"an edge", {2, 0}, 5}, Case{"the middle", {2, 2}, 8},
                       Case{"a corner beside an empty cell", {4, 4}, 2}}) {
    SCOPED_TRACE(c.what);
    PairMergeFixture f;
    Picture board = kFull;
    if (c.cell.x == 4 && c.cell.y == 4) board[1] = "3 4 5 6 .";  // (4, 3) is empty
    f.Store(board, {3});
    f.Start();
    NumberedBrick& brick = *f.game->Field()[c.cell];
    // The explosion is called directly on a brick set to 8, so no merge empties cells first and
    // the count of lost bricks is the blast's alone.
    brick.SetNumber(8);
    int done = 0;
    f.game->AnimateDestroyBrick(brick, c.cell, [&] { ++done; });
    // Longer than the effect's one second, so the callback has had time to run.
    f.Seconds(1.1f);
    int left = 0;
    for (int n : f.game->SavedBoard()) left += n > 0 ? 1 : 0;
    // The case with two neighbours is the one that starts with an empty cell, hence 24 bricks. It
    // loses 1 + 2 = 3 of them.
    const int before = c.neighbours == 2 ? 24 : 25;
    EXPECT_EQ(before - left, 1 + c.neighbours);
    EXPECT_EQ(done, 1);
  }
}

TEST(PairMergeMoveTest, TheLowerDroppedBrickMergesFirst) {
  PairMergeFixture f;
  // The pair's first brick is the 4, but the 2 beside it goes first.
  f.Store({". . . . .", ". . . . .", ". . . . .", ". . . . 2", "4 4 . . 2"}, {4, 2});
  f.Start();
  f.Drop({2, 0});
  std::vector<int> scores;
  // Looks at the score after each single frame and keeps only its changes. A longer step could
  // pass over the 3 and show just the final 8, hiding which group went first.
  for (int i = 0; i < 120; ++i) {
    f.Frames(1);
    if (scores.empty() || scores.back() != f.Score()) scores.push_back(f.Score());
  }
  EXPECT_EQ(scores, (std::vector<int>{0, 3, 8})) << "the 2's group scores 3 before the 4's scores 5";
  EXPECT_EQ(f.Picture()[4], ". . 5 3 .");
}

TEST(PairMergeMoveTest, ADroppedBrickThatAnExplosionTookIsSkipped) {
  PairMergeFixture f;
  // The 3 at (1, 2) stands beside the exploding 7s; the 1 at (2, 0) needs 0.3 s to gather its group.
  f.Store({". . . . .", "7 7 7 . .", ". 3 . . .", ". 3 . . 1", ". 3 1 1 1"}, {5});
  f.Start();
  f.game->Cascade().Merge(Vec2i{1, 3}, true);
  f.Frames(6);
  // Both bricks are fetched while they still stand, since the 3 is to be gone before its turn
  // comes.
  NumberedBrick* three = f.game->Field().at(1, 2);
  NumberedBrick* one = f.game->Field().at(2, 0);
  // Empties the piece as a real drop would, so the check at the end can only be met by a newly
  // dealt one.
  for (MergedBrick* b : f.PieceController().TakeBricks()) b->node().destroy();
  // The 3 is listed first, but the lower 1 is merged first, and the blast removes the 3 meanwhile.
  // The four 1s make a single 2 for 2 points, on top of the 8 from the explosion.
  f.game->MergeBricks({three, one});
  f.Settle();
  EXPECT_EQ(f.Picture(), (Picture{". . . . .", ". . . . .", ". . . . .", ". 3 . . .", ". 3 2 . ."}))
      << "the 3s below the blast stay: their dropped 3 was gone when its turn came";
  EXPECT_EQ(f.Score(), 8 + 2);
  EXPECT_FALSE(f.game->Merging());
  EXPECT_FALSE(f.Piece().empty()) << "the next piece is dealt";
}

// The two empty cells, (1, 3) and (3, 1), do not touch, so no pair has room. The deal is repeated
// because one single brick could also come by chance.
TEST(PairMergeMoveTest, APairThatFitsNowhereIsDealtAsOneBrick) {
  PairMergeFixture f;
  f.Store({"1 2 1 2 1", "2 . 2 1 2", "1 2 1 2 1", "2 1 2 . 2", "1 2 1 2 1"}, {3});
  f.Start();
  for (int i = 0; i < 30; ++i) {
    for (MergedBrick* b : f.PieceController().TakeBricks()) b->node().destroyImmediate();
    f.game->SpawnNextBricks(nullptr);
    EXPECT_EQ(f.Piece().size(), 1u);
  }
}

TEST(PairMergeMoveTest, TheGameEndsExactlyWhenTheBoardIsFull) {
  struct Case {
    const char* what;
    Picture board;
    std::vector<int> piece;
    bool over;
    // Bricks in the piece dealt after the move; 0 where the cells the merge frees let any be dealt.
    std::size_t dealt;
  };
  // The first row is y = 4, so each board leaves (4, 4) open for the drop. The second also has (0,
  // 0) empty. In the third the dropped 6 meets 6s at (3, 4) and (3, 3); they merge into it and
  // leave those two cells free, so a full board at landing must not end the game.
  Picture oneEmpty = kFull;
  oneEmpty[0] = "1 2 3 4 .";
  Picture twoApart = oneEmpty;
  twoApart[4] = ". 4 5 6 1";
  Picture mergesLast = oneEmpty;
  mergesLast[0] = "1 2 3 6 .";
  mergesLast[1] = "3 4 5 6 1";
  const Case cases[] = {
      {"the last cell filled", oneEmpty, {6}, true, 1},
      {"one cell still empty", twoApart, {6}, false, 1},
      {"the last brick merges and frees cells", mergesLast, {6}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PairMergeFixture f;
    f.Store(c.board, c.piece, 10, 10);
    f.Start();
    int overs = 0;
    // The connection returned is a temporary that would end the subscription with it; releasing it
    // keeps the counter listening through the move.
    f.game->GameOver.connect([&] { ++overs; }).release();
    ASSERT_FALSE(f.game->gameState->IsGameOver());
    f.Drop({4, 4});
    f.Settle();
    EXPECT_EQ(f.game->gameState->IsGameOver(), c.over);
    EXPECT_EQ(overs, c.over ? 1 : 0);
    EXPECT_EQ(f.Stored()["isGameOver"], c.over) << "stored";
    if (c.over) {
      EXPECT_TRUE(f.game->IsAnimating()) << "an ended game stays busy";
      EXPECT_EQ(f.Piece().size(), 1u);
    } else if (c.dealt > 0) {
      EXPECT_EQ(f.Piece().size(), c.dealt) << "no two empty cells touch: the piece is one brick";
    } else {
      EXPECT_FALSE(f.Piece().empty()) << "a piece is dealt";
    }
  }
}

// The three 2s make a 3 at (2, 0) for 3 points, which then joins the two 3s above to make a 4 for
// 4 more. The next piece arrives between those two merges' start and the chain's end, and the save
// must wait for the end.
TEST(PairMergeMoveTest, AChainThatEndsAfterTheNextPieceIsDealtIsStoredWhenItEnds) {
  PairMergeFixture f;
  f.Store({". . . . .", ". . . . .", ". . . . .", ". . 3 3 .", "2 2 . . ."}, {2});
  f.Start();
  f.Drop({2, 0});
  const int dealt = FramesUntil(
      f.world, [&] { return !f.Piece().empty(); }, 120);
  // A result of 120 means the frames ran out without a deal, and the check on the save below would
  // then prove nothing.
  ASSERT_LT(dealt, 120);
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(),
            SavedBoardFromPicture({". . . . .", ". . . . .", ". . . . .", ". . 3 3 .", "2 2 . . ."}))
      << "nothing of the move is stored while its chain runs: three equal bricks that never merge "
         "would resume";
  f.Settle();
  const Picture after = {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 4 . ."};
  EXPECT_EQ(f.Picture(), after);
  EXPECT_EQ(f.Score(), 3 + 4);
  const auto stored = f.Stored();
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), SavedBoardFromPicture(after))
      << "the chain's end is stored too";
  EXPECT_EQ(stored["score"], 7);
  EXPECT_EQ(stored["nextBricks"].get<std::vector<int>>(), f.Piece());
}

}  // namespace
}  // namespace tb::test
