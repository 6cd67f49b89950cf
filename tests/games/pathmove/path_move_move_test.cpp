// Moves on the path-move boards, from a tap to the stored board: selecting and reselecting;
// routes that exist or not (the hexagonal board walks diagonally where the square one is cut
// off); a move that completes a group of four, which merges with no drop, including a group that
// only the hexagonal neighbours join; a move without a merge, after which the preview drops one
// brick after another; the last refill of a game; and a second walk sent while the first walks.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interface_texts.h"
#include "engine/node.h"
#include "path_move_fixture.h"
#include "support/board_picture.h"

namespace tb::test {
namespace {

// Bricks that appear on the board after a moment, each with its number and the frame it appeared in.
struct Appearance {
  const NumberedBrick* brick;
  int number;
  std::uint64_t frame;
};

class PathMoveMoveTest : public ::testing::Test {
 protected:
  std::set<const NumberedBrick*> BricksNow(const PathMoveFixture& f) const {
    std::set<const NumberedBrick*> out;
    for (int x = 0; x < f.game->Field().width(); ++x) {
      for (int y = 0; y < f.game->Field().height(); ++y) {
        if (const NumberedBrick* b = f.game->Field().at(x, y)) out.insert(b);
      }
    }
    return out;
  }
  // Runs frames until the board rests, noting every brick that was not there before.
  std::vector<Appearance> SettleWatching(PathMoveFixture& f, std::set<const NumberedBrick*> known) {
    std::vector<Appearance> seen;
    for (int i = 0; i < 900 && f.world.busy(); ++i) {
      f.world.frame();
      for (const NumberedBrick* b : BricksNow(f)) {
        if (known.insert(b).second) seen.push_back({b, b->Number(), f.ctx.clock().frameCount()});
      }
    }
    EXPECT_FALSE(f.world.busy());
    return seen;
  }
  static std::multiset<int> NumbersOf(const std::vector<Appearance>& seen) {
    std::multiset<int> out;
    for (const auto& a : seen) out.insert(a.number);
    return out;
  }
};

TEST_F(PathMoveMoveTest, ATapSelectsABrickWhichBlinksUntilAnotherIsSelected) {
  PathMoveFixture f;
  f.StoreBoard({". . . . .", ". 2 . 4 .", ". . . . .", ". . . . .", ". . . . ."});
  f.Start();
  NumberedBrick* a = f.At({1, 3});
  NumberedBrick* b = f.At({3, 3});
  const std::string stored = f.ctx.prefs().getString(f.Id());

  f.TapCell({0, 0});
  f.Frames(1);
  EXPECT_TRUE(f.Sounds().empty()) << "an empty cell with nothing selected does nothing";
  EXPECT_FALSE(f.game->SelectedCoords());

  f.TapCell({1, 3});
  f.Frames(1);
  EXPECT_EQ(f.AnimationOf(*a), "Blink");
  EXPECT_EQ(f.game->SelectedCoords(), (Vec2i{1, 3}));
  EXPECT_EQ(f.Sounds(), (std::vector<std::string>{"click"}));

  f.TapCell({1, 3});
  f.Frames(1);
  EXPECT_EQ(f.AnimationOf(*a), "Blink") << "the same brick again: it keeps blinking";
  EXPECT_EQ(f.Sounds().size(), 1u) << "and no sound";

  f.TapCell({3, 3});
  f.Frames(1);
  EXPECT_EQ(f.AnimationOf(*a), "Default");
  EXPECT_EQ(f.AnimationOf(*b), "Blink");
  EXPECT_EQ(f.game->SelectedCoords(), (Vec2i{3, 3}));
  EXPECT_EQ(f.Sounds(), (std::vector<std::string>{"click", "click"}));
  EXPECT_EQ(f.ctx.prefs().getString(f.Id()), stored) << "selecting stores nothing";
}

// (1, 2) is walled in on the square board; on the hexagonal one its odd column also touches
// (0, 3) and (2, 3), so the brick walks in diagonally.
TEST_F(PathMoveMoveTest, ACellCutOffByBricksWarnsAndChangesNothingButHexagonsReachItDiagonally) {
  const std::vector<std::string> board = {
      ". . . . .",  //
      ". 4 . . .",  //
      "4 . 4 . .",  //
      ". 4 . . .",  //
      "2 . . . .",
  };
  {
    SCOPED_TRACE("square");
    PathMoveFixture f(BoardShape::Square);
    InterfaceTexts::Of(f.ctx).SetLookup([](const std::string& id) -> std::optional<std::string> {
      if (id == "pathmove_no_path") return "Kein Weg!";
      return std::nullopt;
    });
    f.StoreBoard(board);
    f.Start();
    const std::string stored = f.ctx.prefs().getString(f.Id());
    const auto preview = f.game->PreviewNumbers();
    NumberedBrick* brick = f.At({0, 0});
    f.TapCell({0, 0});
    f.Frames(1);
    f.TapCell({1, 2});
    f.Frames(1);
    EXPECT_EQ(f.AnimationOf(*brick), "Default") << "the brick stops blinking";
    EXPECT_FALSE(f.game->SelectedCoords()) << "and is deselected";
    EXPECT_EQ(f.WarningState(), "Play");
    EXPECT_EQ(f.game->node().find("NoPathWarning")->find("Message")->text()->text, "Kein Weg!")
        << "in the interface language";
    EXPECT_EQ(f.Picture(), board);
    EXPECT_EQ(f.game->PreviewNumbers(), preview);
    f.Settle();
    EXPECT_EQ(f.WarningState(), "Hidden") << "the warning fades";
    EXPECT_EQ(f.ctx.prefs().getString(f.Id()), stored) << "nothing is stored";

    f.TapCell({4, 4});
    f.Settle();
    EXPECT_EQ(f.Picture(), board) << "a later tap on an empty cell does nothing";
  }
  {
    SCOPED_TRACE("hexagonal");
    PathMoveFixture f(BoardShape::Hexagonal);
    f.StoreBoard(board);
    f.Start();
    NumberedBrick* brick = f.At({0, 0});
    f.TapCell({0, 0});
    f.Frames(1);
    f.TapCell({1, 2});
    EXPECT_EQ(f.At({1, 2}), brick) << "the board has the brick at its destination at once";
    EXPECT_EQ(f.At({0, 0}), nullptr);
    // The cells the brick passes, as the nearest cell frame by frame, until it arrives.
    std::vector<Vec2i> steps{{0, 0}};
    for (int i = 0; i < 120 && brick->node().rect().anchoredPosition != f.Position({1, 2}); ++i) {
      f.world.frame();
      const Vec2 p = brick->node().rect().anchoredPosition;
      Vec2i nearest{0, 0};
      float best = 1e9f;
      for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
          const Vec2 d = f.Position({x, y}) - p;
          if (d.x * d.x + d.y * d.y < best) {
            best = d.x * d.x + d.y * d.y;
            nearest = {x, y};
          }
        }
      }
      if (nearest != steps.back()) steps.push_back(nearest);
    }
    ASSERT_EQ(steps.back(), (Vec2i{1, 2}));
    bool diagonal = false;
    for (std::size_t i = 1; i < steps.size(); ++i) {
      const auto next = f.game->GetAdjacentCoords(steps[i - 1]);
      EXPECT_NE(std::find(next.begin(), next.end(), steps[i]), next.end())
          << "every step is to a neighbour: " << steps[i - 1].x << "," << steps[i - 1].y << " to "
          << steps[i].x << "," << steps[i].y;
      diagonal = diagonal || (steps[i].x != steps[i - 1].x && steps[i].y != steps[i - 1].y);
    }
    EXPECT_TRUE(diagonal) << "and one of them is diagonal";
    EXPECT_EQ(f.WarningState(), "Hidden");
  }
}

// A move that completes a group of four merges into the moved brick: 2 becomes 8, the score grows
// by 8, no preview brick drops and the board is stored. The second case's group is joined only
// through the hexagonal board's diagonal neighbours.
TEST_F(PathMoveMoveTest, AMoveThatCompletesFourEqualBricksMergesThemWithNoDrop) {
  struct Case {
    const char* what;
    BoardShape shape;
    std::vector<std::string> board;
    Vec2i from, to;
    bool merges;
  };
  const std::vector<std::string> row = {". . . . .", ". . . . .", "2 . . . .", ". . . . .", ". 2 2 2 ."};
  const std::vector<std::string> bend = {"2 . . . .", ". . 2 . .", ". . . . .", ". 2 . 2 .", ". . . . ."};
  const Case cases[] = {
      {"a row of four, square", BoardShape::Square, row, {0, 2}, {0, 0}, true},
      {"a row of four, hexagonal", BoardShape::Hexagonal, row, {0, 2}, {0, 0}, true},
      {"diagonal neighbours, hexagonal", BoardShape::Hexagonal, bend, {0, 4}, {2, 2}, true},
      {"the same bricks, square", BoardShape::Square, bend, {0, 4}, {2, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathMoveFixture f(c.shape);
    f.StoreBoard(c.board);
    f.Start();
    const auto preview = f.game->PreviewNumbers();
    const int bricks = f.BrickCount();
    f.TapCell(c.from);
    f.Frames(1);
    f.TapCell(c.to);
    f.Settle();
    if (!c.merges) {
      EXPECT_EQ(f.At(c.to)->Number(), 2);
      EXPECT_EQ(f.BrickCount(), bricks + 3) << "the preview dropped instead";
      continue;
    }
    ASSERT_NE(f.At(c.to), nullptr);
    EXPECT_EQ(f.At(c.to)->Number(), 8);
    EXPECT_EQ(f.At(c.to)->ColorIndex(), 3);
    EXPECT_EQ(f.BrickCount(), 1) << "the other three walked in";
    EXPECT_EQ(f.game->gameState->Score(), 8);
    EXPECT_EQ(f.game->PreviewNumbers(), preview) << "no preview brick dropped";
    EXPECT_EQ(f.Sounds(), (std::vector<std::string>{"click", "merge"}));
    EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()));
    EXPECT_EQ(f.Stored()["score"], 8);
    EXPECT_FALSE(f.game->IsAnimating());
  }
}

TEST_F(PathMoveMoveTest, AMoveWithoutAMergeDropsThePreviewOneBrickAfterAnother) {
  PathMoveFixture f;
  f.StoreBoard({". . . . .", ". 16 . . .", ". . . . .", ". . . 32 .", ". . . . ."});
  f.Start();
  const auto preview = f.game->PreviewNumbers();
  Node& previewRow = *f.controls.find("NextBricks");
  std::set<const Node*> oldPreview;
  for (std::size_t i = 0; i < previewRow.childCount(); ++i) oldPreview.insert(&previewRow.child(i));

  f.TapCell({1, 3});
  f.Frames(1);
  f.TapCell({4, 4});
  // The walk: the route's three cells, one step each; no drop yet.
  f.Frames(2);
  EXPECT_EQ(f.BrickCount(), 2);
  const auto seen = SettleWatching(f, BricksNow(f));
  ASSERT_EQ(seen.size(), 3u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].number, preview[i]) << "in preview order";
  EXPECT_LT(seen[0].frame, seen[1].frame) << "one after another";
  EXPECT_LT(seen[1].frame, seen[2].frame);
  EXPECT_EQ(f.Sounds(), (std::vector<std::string>{"click", "land", "land", "land"}));

  std::size_t fresh = 0;
  for (std::size_t i = 0; i < previewRow.childCount(); ++i)
    fresh += oldPreview.count(&previewRow.child(i)) ? 0 : 1;
  EXPECT_EQ(fresh, 3u) << "a new preview of three";
  EXPECT_EQ(f.game->PreviewNumbers().size(), 3u);
  EXPECT_FALSE(f.game->IsAnimating());
  EXPECT_FALSE(f.game->gameState->IsGameOver());
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()))
      << "stored after the refill";
}

// Two empty cells, three preview numbers: the first goes to the first empty cell in column order
// (the last cell is never drawn while there are others), the second to the other, the third is
// discarded, and the full board ends the game.
TEST_F(PathMoveMoveTest, TheLastRefillFillsTheBoardDiscardsTheRestAndEndsTheGame) {
  PathMoveFixture f;
  f.StoreBoard({". 64 16", "128 32 256", "512 . 1024"}, 10, 40);
  f.Build({3, 3});
  int gameOvers = 0;
  auto connection = f.game->GameOver.connect([&] { ++gameOvers; });
  f.Frames(1);
  const auto preview = f.game->PreviewNumbers();
  f.TapCell({1, 2});
  f.Frames(1);
  f.TapCell({0, 2});
  f.Settle();
  EXPECT_EQ(f.At({0, 2})->Number(), 64);
  ASSERT_NE(f.At({1, 0}), nullptr);
  ASSERT_NE(f.At({1, 2}), nullptr);
  EXPECT_EQ(f.At({1, 0})->Number(), preview[0]);
  EXPECT_EQ(f.At({1, 2})->Number(), preview[1]);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(f.game->IsAnimating()) << "an ended game stays busy";
  const auto stored = f.Stored();
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()));
  EXPECT_EQ(stored["topScore"], 40);

  f.TapCell({0, 0});
  f.Frames(1);
  EXPECT_FALSE(f.game->SelectedCoords()) << "taps are ignored";
}

// While one brick walks the player may send another (but not the walking one again); each move
// refills with its own preview, in that preview's order, and the board settles idle.
TEST_F(PathMoveMoveTest, ASecondBrickCanBeSentWhileTheFirstStillWalks) {
  PathMoveFixture f;
  f.StoreBoard({
      ". . . . . . 4",   //
      ". . . . . . .",   //
      ". . . . . . .",   //
      ". . . 64 . . .",  //
      ". . . . . . .",   //
      ". . . . . . .",   //
      "2 . . . . . .",
  });
  f.Start({7, 7});
  NumberedBrick* first = f.At({0, 0});
  NumberedBrick* second = f.At({6, 6});
  const auto firstPreview = f.game->PreviewNumbers();
  f.TapCell({0, 0});
  f.Frames(1);
  f.TapCell({0, 6});
  f.Frames(10);
  ASSERT_NE(first->node().rect().anchoredPosition, f.Position({0, 6})) << "the first still walks";
  // A tap on the walking brick where it is now, halfway up its column.
  f.world.events().pointerDown(first->node().worldPosition());
  f.world.events().pointerUp(first->node().worldPosition());
  f.Frames(1);
  EXPECT_FALSE(f.game->SelectedCoords()) << "a walking brick cannot be picked up again";
  f.TapCell({6, 6});
  f.Frames(1);
  EXPECT_EQ(f.game->SelectedCoords(), (Vec2i{6, 6}));
  f.TapCell({6, 0});

  // The first arrives, and its refill shows the next preview at once.
  std::vector<int> secondPreview;
  std::vector<Appearance> seen;
  std::set<const NumberedBrick*> known = BricksNow(f);
  for (int i = 0; i < 900 && f.world.busy(); ++i) {
    f.world.frame();
    for (const NumberedBrick* b : BricksNow(f)) {
      if (known.insert(b).second) seen.push_back({b, b->Number(), f.ctx.clock().frameCount()});
    }
    if (secondPreview.empty() && !seen.empty()) {
      secondPreview = f.game->PreviewNumbers();
      ASSERT_NE(second->node().rect().anchoredPosition, f.Position({6, 0})) << "while the second walks";
    }
  }
  EXPECT_EQ(f.At({0, 6}), first);
  EXPECT_EQ(f.At({6, 0}), second);
  ASSERT_EQ(seen.size(), 6u) << "two refills of three";
  EXPECT_EQ(seen[0].number, firstPreview[0]);
  std::multiset<int> expected(firstPreview.begin(), firstPreview.end());
  expected.insert(secondPreview.begin(), secondPreview.end());
  EXPECT_EQ(NumbersOf(seen), expected) << "each move dropped its own preview";
  EXPECT_FALSE(f.game->IsAnimating()) << "and the board takes taps again";
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()));
}

// Moves overlap, and one move's merge can take the brick the player has just selected while
// another pass has already let taps through again: that brick can no longer be sent.
TEST_F(PathMoveMoveTest, ASelectedBrickThatAMergeTakesCannotBeSent) {
  PathMoveFixture f;
  f.StoreBoard({". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 2 2 2 ."});
  f.Start();
  f.TapCell({3, 0});
  f.Frames(1);
  ASSERT_EQ(f.game->SelectedCoords(), (Vec2i{3, 0}));
  f.game->Cascade().Merge(Vec2i{0, 0}, true);
  // A pass over an empty cell, as a drop's merge that finds nothing, ends at once and clears the
  // busy flag while the group still walks.
  f.game->Cascade().Merge(Vec2i{4, 4}, true);
  ASSERT_FALSE(f.game->IsAnimating());
  f.TapCell({4, 4});
  f.Settle();
  EXPECT_EQ(f.Picture(),
            (std::vector<std::string>{". . . . .", ". . . . .", ". . . . .", ". . . . .", "8 . . . ."}));
  EXPECT_FALSE(f.game->SelectedCoords());
}

// Without a pointer: the arrow keys move the cursor (left and right along a row, up and down to
// the next row of the column), Space taps where it stands.
TEST_F(PathMoveMoveTest, TheKeyboardSelectsAndSendsAsATapWould) {
  PathMoveFixture f(BoardShape::Hexagonal);
  f.StoreBoard({". . . . .", ". . . . .", ". . . . .", ". . . . 8", "2 . . . ."});
  f.Start();
  NumberedBrick* brick = f.At({0, 0});
  f.PressKey(Key::Space);
  EXPECT_EQ(f.game->SelectedCoords(), (Vec2i{0, 0}));
  f.PressKey(Key::Right);
  f.PressKey(Key::Up);
  const Node* cursor = f.game->fieldTransform->find("Cursor");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->rect().anchoredPosition, f.game->CellCentre({1, 1})) << "on the raised column's cell";
  f.PressKey(Key::Enter);
  EXPECT_EQ(f.At({1, 1}), brick);
  f.Settle();
  EXPECT_EQ(brick->node().rect().anchoredPosition, f.Position({1, 1}));
}

}  // namespace
}  // namespace tb::test
