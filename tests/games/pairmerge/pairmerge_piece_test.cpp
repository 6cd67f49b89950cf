// The piece beside the board: a tap turns it a quarter turn clockwise in 0.15 s and says so once;
// a tap while it turns does nothing; a press that becomes a drag never turns it and is dropped
// (or refused and glides home); the turn is remembered up to the drop; the cells a dragged piece
// would take light up; the keyboard plays it; and a brick at 7 shows its picture.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/draggable_piece.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"
#include "pairmerge_fixture.h"
#include "support/board_picture.h"
#include "support/frames.h"
#include "support/keyboard_outline_check.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace tb::test {
namespace {

using Cells = std::vector<Vec2i>;
// Pictures list the top row first: entry 4 is the row y = 0, and the character column is x.
const std::vector<std::string> kEmpty = {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."};
constexpr int kTurnFrames = 10;  // 0.15 s and the frame that ends it

// The board cells under the active marks whose names start with `prefix`.
Cells MarkedCellsOf(const PairMergeFixture& g, const std::string& prefix) {
  // The cells come out in the order of the marks among the field's children, not sorted, so a test
  // that compares whole lists also checks that order.
  Cells out;
  Node& field = *g.game->fieldTransform;
  for (std::size_t i = 0; i < field.childCount(); ++i) {
    Node& n = field.child(i);
    if (!n.name().starts_with(prefix) || !n.activeSelf()) continue;
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        // The comparison is exact: a mark that is not precisely on a cell centre adds no cell, and
        // the list comes out shorter than expected.
        if (n.rect().anchoredPosition == g.game->CellCentre({x, y})) out.push_back({x, y});
      }
    }
  }
  return out;
}

// Starts a board from a stored picture and piece, then counts the two signals that tell a tap from
// a released drag. Tests that need several boards build their own fixtures instead, because these
// counters follow one board.
class PairMergePieceTest : public ::testing::Test {
 protected:
  void StartWith(const std::vector<std::string>& board, const std::vector<int>& piece) {
    // The save has to be written before Start, which resumes from it. The counters are connected
    // afterwards, so they begin with the test's own input.
    f.Store(board, piece);
    f.Start();
    f.game->nextBrickController->PointerClick.connect([this](NextBrickController&) { ++clicks; }).release();
    f.game->nextBrickController->PointerUp.connect([this](NextBrickController&) { ++ups; }).release();
  }
  Node& PieceNode() const { return f.PieceController().node(); }
  Cells MarkedCells(const std::string& prefix) const { return MarkedCellsOf(f, prefix); }

  PairMergeFixture f;
  // PointerClick signals since the start: one for each tap, or press of R, that the piece
  // accepted.
  int clicks = 0;
  // PointerUp signals since the start, raised when a dragged piece is let go and not when it is
  // tapped.
  int ups = 0;
};

TEST_F(PairMergePieceTest, ATapTurnsThePairAQuarterTurnClockwiseAndFourTapsBringItBack) {
  StartWith(kEmpty, {2, 5});
  const Vec2 rest = PieceNode().rect().anchoredPosition;
  const Vec3 scale = PieceNode().rect().localScale;
  const Vec2 firstBrick = f.PieceController().Bricks().front()->node().worldPosition();
  // A clockwise quarter turn takes an offset (x, y) to (y, -x). The second brick starts at (1, 0),
  // so it goes to (0, -1), (-1, 0), (0, 1) and back to (1, 0), while the first brick stays the
  // origin.
  const Cells turns[] = {{{0, 0}, {0, -1}}, {{0, 0}, {-1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("tap " + std::to_string(i + 1));
    f.TapPiece();
    EXPECT_EQ(clicks, i + 1) << "PointerClick once per tap";
    EXPECT_EQ(f.PlaysOf("click"), i + 1);
    EXPECT_TRUE(f.PieceController().IsAnimating());
    // One frame fewer than kTurnFrames, so the check fails if the turn lasts even one frame longer
    // than nine.
    f.Frames(kTurnFrames - 1);
    EXPECT_FALSE(f.PieceController().IsAnimating()) << "the turn takes 0.15 s";
    EXPECT_FLOAT_EQ(PieceNode().rect().rotation, -90.0f * static_cast<float>(i + 1)) << "clockwise";
    // Each brick turns against the piece by the same angle, so the two cancel. Both angles keep
    // adding up, to -360 and 360 after the fourth tap, and do not wrap to 0.
    for (MergedBrick* b : f.PieceController().Bricks())
      EXPECT_FLOAT_EQ(b->node().rect().rotation, 90.0f * static_cast<float>(i + 1)) << "numbers stay upright";
    EXPECT_EQ(f.PieceCells(), turns[i]);
    EXPECT_EQ(PieceNode().rect().anchoredPosition, rest) << "a tap does not lift the piece";
    EXPECT_EQ(PieceNode().rect().localScale, scale);
  }
  // The position is compared with a tolerance because a rotation by 360 degrees in floating point
  // need not give back the exact starting coordinates.
  const Vec2 back = f.PieceController().Bricks().front()->node().worldPosition();
  EXPECT_NEAR(back.x, firstBrick.x, 0.01f);
  EXPECT_NEAR(back.y, firstBrick.y, 0.01f);
  EXPECT_EQ(ups, 0);
}

TEST_F(PairMergePieceTest, ATapWhileThePieceTurnsDoesNothing) {
  StartWith(kEmpty, {2, 5});
  f.TapPiece();
  f.Frames(3);
  // This tap comes three frames into the turn. The counts are read only after the turn has ended,
  // so a tap that was queued rather than ignored would show up as a second click.
  f.TapPiece();
  f.Frames(kTurnFrames);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.PlaysOf("click"), 1);
  EXPECT_FLOAT_EQ(PieceNode().rect().rotation, -90.0f);
  f.TapPiece();
  EXPECT_EQ(clicks, 2) << "taps are taken again once the turn has ended";
}

TEST_F(PairMergePieceTest, APressThatBecomesADragNeverTurnsAndARefusedDropGlidesHome) {
  StartWith(kEmpty, {2, 5});
  const Vec2 rest = PieceNode().rect().anchoredPosition;
  const Vec3 scale = PieceNode().rect().localScale;
  // Taken before the press, so that the comparison after the refused drop covers the whole stored
  // state and not just the board.
  const auto stored = f.Stored();
  // Held with its first brick over the last column, the pair's second brick is off the board.
  const Vec2 pointer = f.Hold({4, 2});
  EXPECT_TRUE(f.PieceController().IsDragged());
  EXPECT_EQ(PieceNode().rect().localScale, (Vec3{1, 1, 1})) << "full size while held";
  f.Up(pointer);
  EXPECT_EQ(clicks, 0) << "no turn";
  EXPECT_FLOAT_EQ(PieceNode().rect().rotation, 0.0f);
  EXPECT_EQ(ups, 1) << "PointerUp, not PointerClick";
  EXPECT_EQ(f.Picture(), kEmpty) << "refused as a whole";
  EXPECT_EQ(f.Stored(), stored) << "and nothing is stored";
  // Seven frames are enough for the glide. The position and scale are then compared exactly, so
  // the piece must end on its resting values and not merely near them.
  f.Frames(7);
  EXPECT_EQ(PieceNode().rect().anchoredPosition, rest) << "it glided home";
  EXPECT_EQ(PieceNode().rect().localScale, scale);
  EXPECT_EQ(f.Piece(), (std::vector<int>{2, 5}));
}

TEST_F(PairMergePieceTest, AnEmptyPieceRaisesNothing) {
  StartWith(kEmpty, {2, 5});
  // TakeBricks hands the bricks over and leaves the piece empty. The test then destroys their
  // nodes itself, so that no brick is left to be pressed.
  for (MergedBrick* b : f.PieceController().TakeBricks()) b->node().destroyImmediate();
  const Vec2 p = PieceNode().worldPosition();
  // Both gestures are tried on the empty piece: first a tap, then a press that moves far enough to
  // be a drag.
  f.Tap(p);
  f.Down(p);
  f.Drag(p + Vec2{0, 60});
  f.Drag(p + Vec2{0, 200});
  f.Up(p + Vec2{0, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 0);
}

TEST_F(PairMergePieceTest, TheTurnIsRememberedAndTheDropTakesTheTurnedCells) {
  struct Case {
    int taps;
    std::vector<std::string> board;
  };
  // The first brick lands on (2, 2) each time and the second on that cell plus its turned offset.
  // After one tap the offset is (0, -1), so the 5 lands on (2, 1), the fourth line of the picture.
  const Case cases[] = {
      {0, {". . . . .", ". . . . .", ". . 2 5 .", ". . . . .", ". . . . ."}},
      {1, {". . . . .", ". . . . .", ". . 2 . .", ". . 5 . .", ". . . . ."}},
      {2, {". . . . .", ". . . . .", ". 5 2 . .", ". . . . .", ". . . . ."}},
      {3, {". . . . .", ". . 5 . .", ". . 2 . .", ". . . . .", ". . . . ."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.taps) + " taps");
    PairMergeFixture g;
    g.Store(kEmpty, {2, 5});
    g.Start();
    for (int i = 0; i < c.taps; ++i) {
      g.TapPiece();
      // Each turn has to finish before the next tap, which would otherwise be ignored and leave
      // the piece a quarter turn short.
      g.Frames(kTurnFrames);
    }
    g.Drop({2, 2});
    EXPECT_EQ(g.Picture(), c.board);
    EXPECT_EQ(g.PlaysOf("land"), 1);
    // The picture is checked straight after the drop, but the save only once the board has come to
    // rest.
    g.Settle();
    EXPECT_EQ(g.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(c.board));
  }
}

TEST_F(PairMergePieceTest, TheCellsADraggedPieceWouldTakeLightUpWhileItFits) {
  StartWith({". . . . .", ". . . . .", ". . . 4 .", ". . . . .", ". . . . ."}, {2, 5});
  // The 4 stands on (3, 2). With the first brick over (2, 2), the second would need that very
  // cell, so neither cell may light up, not even the free one.
  const Vec2 over = f.Hold({2, 2});
  EXPECT_TRUE(MarkedCells("DropCell").empty()) << "the second brick would land on the 4";
  f.Up(over);
  // Lets the refused piece glide home before it is picked up again.
  f.Frames(7);
  const Vec2 fits = f.Hold({1, 2});
  EXPECT_EQ(MarkedCells("DropCell"), (Cells{{1, 2}, {2, 2}}));
  f.Up(fits);
  EXPECT_TRUE(MarkedCells("DropCell").empty()) << "gone once the piece is let go";
  EXPECT_EQ(f.Picture()[2], ". 2 5 4 .");
}

// Runs 4 turns by 8 moments of the lift, 32 boards in all. With its middle on a cell centre, the
// pair lies exactly between two placements, so the test accepts either one, but the lit cells and
// the landing must agree on it.
TEST_F(PairMergePieceTest,
       APairHeldCentredOnACellLandsOnTheTwoNeighbouringCellsThatLitUpAtAnyFrameOfTheLift) {
  for (int taps = 0; taps < 4; ++taps) {
    for (int lift = 0; lift <= 7; ++lift) {
      SCOPED_TRACE(testing::Message() << taps << " taps, " << lift << " frames into the lift");
      PairMergeFixture g;
      g.Store(kEmpty, {2, 6});
      g.Start();
      for (int i = 0; i < taps; ++i) {
        g.TapPiece();
        g.Frames(kTurnFrames);
      }
      // The pair's middle over the middle of cell (2, 2): half a cell from each brick's centre.
      const Vec2i second = g.PieceCells()[1];
      // The step between cells that differ by one column and one row, which gives the cell width
      // in x and the cell height in y.
      const Vec2 cell = g.game->CellCentreOnCanvas({1, 1}) - g.game->CellCentreOnCanvas({0, 0});
      DraggablePiece& piece = g.PieceController().Draggable();
      // FingerOver gives the finger position that puts the first brick on (2, 2); moving back by
      // half the second brick's offset centres the pair there. Unturned, the offset is (1, 0), so
      // the bricks sit at columns 1.5 and 2.5.
      const Vec2 finger =
          piece.FingerOver(*g.game, {2, 2}) - Vec2{second.x * cell.x, second.y * cell.y} * 0.5f;
      g.Down(piece.node().worldPosition());
      g.Drag(finger);
      g.Frames(lift);
      const Cells lit = MarkedCellsOf(g, "DropCell");
      ASSERT_EQ(lit.size(), 2u) << "exactly two cells light up";
      EXPECT_EQ(std::abs(lit[0].x - lit[1].x) + std::abs(lit[0].y - lit[1].y), 1) << "side by side";
      // The drawn positions are checked only from the sixth frame on, when the piece must have its
      // full size. For earlier frames the marks and the landing are checked alone.
      if (lift >= 6) {
        const auto bricks = g.PieceController().Bricks();
        const Vec2 gap = bricks[1]->node().worldPosition() - bricks[0]->node().worldPosition();
        // The gap is measured against the cell width even when the pair stands upright, so this
        // relies on cells being as high as they are wide.
        EXPECT_NEAR(std::hypot(gap.x, gap.y), cell.x, 1e-2f) << "one board cell apart";
        for (const MergedBrick* b : bricks) {
          const Vec2 at = b->node().worldPosition();
          const bool overLit = std::any_of(lit.begin(), lit.end(), [&](Vec2i c) {
            const Vec2 centre = g.game->CellCentreOnCanvas(c);
            return std::hypot(at.x - centre.x, at.y - centre.y) < 1e-2f;
          });
          EXPECT_TRUE(overLit) << "each brick is drawn over a lit cell";
        }
      }
      g.Up(finger);
      int bricks = 0;
      for (const Vec2i c : lit) bricks += g.At(c) ? 1 : 0;
      EXPECT_EQ(bricks, 2) << "the pair landed on the lit cells";
      // Counts the brick nodes under the field and not the field's entries, so a view left behind
      // without an entry is noticed too.
      int views = 0;
      for (std::size_t i = 0; i < g.game->fieldTransform->childCount(); ++i) {
        views += g.game->fieldTransform->child(i).getBehaviour<MergedBrick>() ? 1 : 0;
      }
      EXPECT_EQ(views, 2) << "and no other brick view is on the board";
    }
  }
}

TEST_F(PairMergePieceTest, ADragStillHeldWhenTheNextPairIsDealtDoesNotTurnItWhenLetGo) {
  StartWith(kEmpty, {2, 5});
  f.Drop({0, 0});
  // The press below has to begin while the piece is still empty; otherwise this would be an
  // ordinary drag of a dealt pair.
  ASSERT_TRUE(f.Piece().empty()) << "the next pair comes a moment after the drop";
  const Vec2 p = PieceNode().worldPosition();
  f.Down(p);
  f.Drag(p + Vec2{0, 200});
  f.Frames(10);
  ASSERT_FALSE(f.Piece().empty()) << "dealt under the finger";
  const Cells cells = f.PieceCells();
  f.Up(p + Vec2{0, 200});
  f.Frames(kTurnFrames);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.PlaysOf("click"), 0);
  // The remembered turn is checked as well as the cells, since it is what a later drop would use.
  EXPECT_FLOAT_EQ(f.PieceController().CachedRotation(), 0.0f);
  EXPECT_EQ(f.PieceCells(), cells);
}

TEST_F(PairMergePieceTest, RTurnsThePieceAtTheFirstPress) {
  StartWith(kEmpty, {2, 5});
  // R acts on its very first press, unlike an arrow key, whose first press only shows the outline
  // where it stands.
  f.PressKey(Key::R);
  EXPECT_EQ(clicks, 1);
  f.Frames(kTurnFrames);
  EXPECT_EQ(f.PieceCells(), (Cells{{0, 0}, {0, -1}}));
  EXPECT_EQ(MarkedCells("PieceOutline").size(), 2u) << "and the outline shows";
}

TEST_F(PairMergePieceTest, ArrowKeysMoveTheOutlineRTurnsAndSpaceDrops) {
  StartWith({". . . . .", ". . . . .", ". . . . .", ". . . . .", "4 . . . ."}, {2, 5});
  f.PressKey(Key::Right);
  EXPECT_EQ(MarkedCells("PieceOutline"), (Cells{{0, 0}, {1, 0}})) << "the first key shows the outline";
  f.PressKey(Key::Space);
  EXPECT_EQ(f.Picture()[4], "4 . . . .") << "the outline lies over the 4: nothing is dropped";
  // Up and Right bring the first brick from (0, 0) to (1, 1). R then swings the second from (2, 1)
  // to (1, 0), beside the 4, so Space can drop the 2 on (1, 1) and the 5 on (1, 0).
  f.PressKey(Key::Up);
  f.PressKey(Key::Right);
  f.PressKey(Key::R);
  EXPECT_EQ(clicks, 1) << "R turns the piece as a tap does";
  f.Frames(kTurnFrames);
  EXPECT_EQ(MarkedCells("PieceOutline"), (Cells{{1, 1}, {1, 0}}));
  f.PressKey(Key::Space);
  EXPECT_EQ(f.Picture(),
            (std::vector<std::string>{". . . . .", ". . . . .", ". . . . .", ". 2 . . .", "4 5 . . ."}));
}

TEST_F(PairMergePieceTest, TheKeyboardOutlineHidesAtAPointerPress) {
  StartWith(kEmpty, {2, 5});
  ExpectTheKeyboardOutlineHidesAtAPointerPress(
      f, Key::Right, [&] { return f.game->fieldTransform->find("PieceOutline 0"); });
  EXPECT_EQ(f.Picture(), kEmpty) << "the keys only showed the outline";
}

TEST_F(PairMergePieceTest, ABrickAtSevenShowsItsPictureInTheThemesLastColours) {
  StartWith({". . . . .", ". . . . .", ". . . . .", ". . . . .", "7 6 . . ."}, {2, 5});
  const ThemePreset& theme = *ThemeController::Instance(f.ctx).CurrentTheme();
  // The field hands out a more general brick type. The cast is valid because this game's board
  // holds MergedBrick objects.
  auto& seven = static_cast<MergedBrick&>(*f.game->Field().at(0, 0));
  auto& six = static_cast<MergedBrick&>(*f.game->Field().at(1, 0));
  EXPECT_TRUE(seven.IsMaxNumber());
  EXPECT_FALSE(seven.label->activeSelf()) << "no number";
  ASSERT_TRUE(seven.labelImage->activeSelf());
  EXPECT_EQ(seven.labelImage->image()->picture, MergedBrick::kXBrickPicture);
  EXPECT_EQ(seven.labelImage->image()->color, theme.labelColors.back());
  EXPECT_EQ(seven.sprite->color, theme.spriteColors.back());

  EXPECT_FALSE(six.IsMaxNumber());
  EXPECT_TRUE(six.label->activeSelf());
  EXPECT_EQ(six.label->text()->text, "6");
  EXPECT_FALSE(six.labelImage->activeSelf());
  // A number n takes the colour at index n - 1, so 6 uses index 5.
  EXPECT_EQ(six.sprite->color, theme.spriteColors[5]);
}

TEST_F(PairMergePieceTest, TheTapSoundIsSilentWhileAChainMerges) {
  // The dropped 2 makes a 3 that then merges with the two 3s: that chain runs after the next
  // piece has been dealt.
  StartWith({". . . . .", ". . . . .", ". . . . .", ". . 3 3 .", "2 2 . . ."}, {2});
  f.Drop({2, 0});
  // Waits for the moment when both hold: the next piece has been dealt and the chain is still
  // running. The wait gives up after 120 frames, so the condition is asserted again below.
  FramesUntil(
      f.world, [&] { return f.game->IsAnimating() && !f.Piece().empty(); }, 120);
  ASSERT_TRUE(f.game->IsAnimating() && !f.Piece().empty());
  f.TapPiece();
  EXPECT_EQ(clicks, 1) << "the piece still takes the tap";
  EXPECT_EQ(f.PlaysOf("click"), 0);
}

}  // namespace
}  // namespace tb::test
