// The draggable piece through the real event system and frame clock: the conversion of a pointer
// point into the piece's position (lowest brick at the point, as turned), the lift (from the rest
// place to float above the finger, growing to full size), following the finger, the drop asked
// of the game, the glide home that never jumps, the tap of a piece that lifts only on a drag, and
// which board cell a brick lies over, halves to even.
#include "core/draggable_piece.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/move_helper.h"
#include "core/numbered_brick.h"
#include "core/piece_cells.h"
#include "support/test_board.h"

namespace tb {
namespace {

constexpr float kNear = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, kNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

// A 4 × 4 board of 100-unit cells centred on the canvas (lower-left corner at (160, 440)), and a
// 100 × 100 piece under a slot at the canvas's lower middle, rest scale 0.5.
class DraggablePieceTest : public ::testing::Test, public test::BoardFixture {
 protected:
  static constexpr Vec2 kBoardCorner{160, 440};

  DraggablePieceTest() { Build({4, 4}, {400, 400}); }

  DraggablePiece& MakePiece(DraggablePieceConfig config, const std::vector<Vec2>& brickPositions) {
    Node& slot = world.root().createChild("Slot");
    slot.rect().anchorAt({0.5f, 0}, {200, 200});
    slot.rect().anchoredPosition = {0, 200};  // the slot's centre is at (360, 200) on the canvas
    Node& panel = slot.createChild("Panel");
    panel.rect().anchorAt({0.5f, 0.5f}, {100, 100});
    panel.rect().localScale = {0.5f, 0.5f, 1};
    auto& piece = panel.addBehaviour<DraggablePiece>(std::move(config));
    BrickTemplate quarter = board->brickTemplate;
    quarter.size = {25, 25};
    for (Vec2 p : brickPositions) {
      NumberedBrick& brick = quarter.Instantiate(panel, "Brick");
      brick.node().rect().anchorMin = brick.node().rect().anchorMax = {0.5f, 0.5f};
      brick.node().rect().anchoredPosition = p;
      piece.AddBrick(brick);
    }
    world.frame();  // the piece takes its rest place at its first frame
    return piece;
  }

  Vec2 Shown(const DraggablePiece& piece) const { return piece.node().rect().anchoredPosition; }

  static constexpr Vec2 kSlotCentre{360, 200};
  static inline const std::vector<Vec2> kBarOfThree{{-25, 0}, {0, 0}, {25, 0}};
};

TEST_F(DraggablePieceTest, ThePointerPutsTheLowestBrickOfThePieceAsTurnedAtThePoint) {
  struct Case {
    const char* what;
    std::vector<Vec2> bricks;
    float rotation;
    Vec2 expected;  // for the pointer 40 right of and 30 above the slot centre
  };
  const Case cases[] = {
      {"one brick at the centre", {{0, 0}}, 0, {40, 30}},
      {"a bar of three, flat", kBarOfThree, 0, {40, 30}},
      {"a bar of three turned 90°: lowest brick 25 below the centre", kBarOfThree, 90, {40, 55}},
      {"a corner of three: lowest bricks 12.5 below",
       {{-12.5f, 12.5f}, {-12.5f, -12.5f}, {12.5f, -12.5f}},
       0,
       {40, 42.5f}},
      {"no bricks", {}, 0, {40, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DraggablePiece& piece = MakePiece({}, c.bricks);
    piece.Rotate(c.rotation);
    ExpectNear(piece.ScreenPointToAnchoredPosition(kSlotCentre + Vec2{40, 30}), c.expected);
    piece.node().parent()->destroyImmediate();
  }
}

TEST_F(DraggablePieceTest, RotateTurnsThePieceAndKeepsEveryBrickFaceUpright) {
  DraggablePiece& piece = MakePiece({}, kBarOfThree);
  piece.Rotate(90);
  EXPECT_EQ(piece.node().rect().rotation, 90);
  for (NumberedBrick* b : piece.Bricks()) {
    EXPECT_EQ(b->node().rect().rotation, -90);
    EXPECT_NEAR(b->node().worldRotation(), 0, kNear);
  }
}

TEST_F(DraggablePieceTest, APressLiftsThePieceAboveTheFingerAndItFollowsTheDrag) {
  DraggablePieceConfig config;
  config.verticalOffset = 80;
  DraggablePiece& piece = MakePiece(std::move(config), kBarOfThree);
  int moved = 0;
  auto counting = piece.Moved.connect([&](DraggablePiece&) { ++moved; });

  const Vec2 finger = kSlotCentre + Vec2{20, -10};  // on the half-size piece
  world.events().pointerDown(finger);
  EXPECT_TRUE(piece.IsHeld());
  // One frame of the 0.1 s lift at once: a sixth of the way from the rest place.
  ExpectNear(Shown(piece), lerp(Vec2{0, 0}, Vec2{20, 70}, 1.0f / 6), "first step");
  EXPECT_NEAR(piece.node().rect().localScale.x, 0.5f + 0.5f / 6, kNear);
  frames(5);
  ExpectNear(Shown(piece), {20, 70}, "20 right, 10 below plus the lift of 80");
  EXPECT_EQ(piece.node().rect().localScale, (Vec3{1, 1, 1})) << "exactly full size after 0.1 s";
  EXPECT_GE(moved, 5) << "every frame of the lift is a move";

  moved = 0;
  world.events().pointerMove(finger + Vec2{0, 100});
  world.events().pointerMove(finger + Vec2{-50, 140});
  ExpectNear(Shown(piece), {-30, 210}, "follows the finger at once");
  EXPECT_EQ(moved, 2);
}

TEST_F(DraggablePieceTest, ARefusedDropGlidesHomeFromWhereverThePieceIsSeen) {
  for (const int liftFrames : {0, 2, 10}) {
    SCOPED_TRACE(testing::Message() << liftFrames << " frames after the press");
    int asked = 0, released = 0;
    DraggablePieceConfig config;
    config.verticalOffset = 80;
    config.drop = [&](DraggablePiece&) {
      ++asked;
      return false;
    };
    DraggablePiece& piece = MakePiece(std::move(config), kBarOfThree);
    auto counting = piece.Released.connect([&](DraggablePiece&) { ++released; });
    world.events().pointerDown(kSlotCentre);
    world.events().pointerMove(kSlotCentre + Vec2{0, 300});
    frames(liftFrames);
    const Vec2 before = Shown(piece);
    const Vec3 scaleBefore = piece.node().rect().localScale;
    world.events().pointerUp(kSlotCentre + Vec2{0, 300});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(piece.IsHeld());
    // The glide's first step is taken at once: a sixth of the way home, no jump.
    ExpectNear(Shown(piece), before * (5.0f / 6), "one step from where it was seen");
    EXPECT_NEAR(piece.node().rect().localScale.x, scaleBefore.x + (0.5f - scaleBefore.x) / 6, kNear);
    frames(5);
    EXPECT_EQ(Shown(piece), piece.RestPosition()) << "exactly home after 0.1 s";
    EXPECT_EQ(piece.node().rect().localScale, piece.RestScale());
    EXPECT_EQ(piece.CurrentOffset(), (Vec2{0, 0}));
    frames(2);
    EXPECT_FALSE(piece.node().hasSequences());
    piece.node().parent()->destroyImmediate();
  }
}

TEST_F(DraggablePieceTest, ATakenDropPutsThePieceAtRestAtOnceAndAnEmptyPieceAsksNothing) {
  std::vector<NumberedBrick*> taken;
  DraggablePieceConfig config;
  config.verticalOffset = 80;
  DraggablePiece* self = nullptr;
  config.drop = [&](DraggablePiece& p) {
    taken = p.TakeBricks();
    self = &p;
    return true;
  };
  DraggablePiece& piece = MakePiece(std::move(config), kBarOfThree);
  int moved = 0;
  auto counting = piece.Moved.connect([&](DraggablePiece&) { ++moved; });
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(kSlotCentre + Vec2{0, 300});
  world.events().pointerUp(kSlotCentre + Vec2{0, 300});
  EXPECT_EQ(self, &piece);
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_FALSE(piece.HasBricks());
  EXPECT_EQ(Shown(piece), piece.RestPosition());
  EXPECT_EQ(piece.node().rect().localScale, piece.RestScale());

  // Now empty: it still lifts and returns with the finger, but asks and reports nothing.
  self = nullptr;
  moved = 0;
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(kSlotCentre + Vec2{0, 300});
  frames(3);
  EXPECT_NE(Shown(piece), piece.RestPosition());
  world.events().pointerUp(kSlotCentre + Vec2{0, 300});
  EXPECT_EQ(self, nullptr) << "no drop asked";
  EXPECT_EQ(moved, 0);
  frames(6);
  EXPECT_EQ(Shown(piece), piece.RestPosition());
}

TEST_F(DraggablePieceTest, APieceThatLiftsOnADragTurnsOnATapAndDropsAfterADrag) {
  int asked = 0, tapped = 0, pressed = 0;
  DraggablePieceConfig config;
  config.lift = DraggablePieceConfig::Lift::OnDragBegin;
  config.verticalOffset = 80;
  config.heldScale.reset();
  config.drop = [&](DraggablePiece&) {
    ++asked;
    return false;
  };
  DraggablePiece& piece = MakePiece(std::move(config), {{-12.5f, 0}, {12.5f, 0}});
  auto c1 = piece.Tapped.connect([&](DraggablePiece&) { ++tapped; });
  auto c2 = piece.Pressed.connect([&](DraggablePiece&) { ++pressed; });

  world.events().pointerDown(kSlotCentre);
  EXPECT_FALSE(piece.IsHeld()) << "a press alone does not lift";
  world.events().pointerMove(kSlotCentre + Vec2{3, 3});  // below the drag threshold
  world.events().pointerUp(kSlotCentre + Vec2{3, 3});
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(Shown(piece), piece.RestPosition()) << "a tap moves nothing";
  EXPECT_FALSE(piece.node().hasSequences());

  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(kSlotCentre + Vec2{0, 200});
  EXPECT_TRUE(piece.IsHeld());
  frames(6);
  ExpectNear(Shown(piece), {0, 280});
  EXPECT_EQ(piece.node().rect().localScale, piece.RestScale()) << "no held scale configured";
  world.events().pointerUp(kSlotCentre + Vec2{0, 200});
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(asked, 1);
  frames(6);
  EXPECT_EQ(Shown(piece), piece.RestPosition());
}

TEST_F(DraggablePieceTest, AReleaseEndsOnlyThePiecesOwnTweensSoATurnOnTheSameNodeFinishes) {
  DraggablePieceConfig config;
  config.lift = DraggablePieceConfig::Lift::OnDragBegin;
  config.drop = [](DraggablePiece&) { return false; };
  DraggablePiece& piece = MakePiece(std::move(config), {{-12.5f, 0}, {12.5f, 0}});
  bool turned = false;
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(kSlotCentre + Vec2{0, 200});
  MoveHelper::DoRotation(piece.node(), -90, [&] { turned = true; });
  world.events().pointerUp(kSlotCentre + Vec2{0, 200});
  frames(10);
  EXPECT_TRUE(turned);
  EXPECT_EQ(piece.node().rect().rotation, -90);
  EXPECT_EQ(Shown(piece), piece.RestPosition());
}

TEST_F(DraggablePieceTest, ABrickLiesOverTheNearestCellAndAHalfGoesToTheEvenOne) {
  struct Case {
    const char* what;
    Vec2 fromCorner;  // the brick's centre relative to the board's lower-left corner
    Vec2i cell;
  };
  const Case cases[] = {
      {"the centre of cell (1, 2)", {150, 250}, {1, 2}},
      {"a little off the centre", {190, 211}, {1, 2}},
      {"halfway between cells 1 and 2: to 2", {200, 50}, {2, 0}},
      {"halfway between cells 2 and 3: to 2", {300, 50}, {2, 0}},
      {"halfway between cells 0 and 1 upwards: to 0", {50, 100}, {0, 0}},
      {"left of the board", {-60, 50}, {-1, 0}},
      {"above the board", {50, 460}, {0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BrickPositionToCoords(*board, kBoardCorner + c.fromCorner, {0.5f, 0.5f}), c.cell);
  }
  EXPECT_EQ(BrickPositionToCoords(*board, kBoardCorner + Vec2{100, 200}, {0, 0}), (Vec2i{1, 2}))
      << "a lower-left pivot counts from the cell's corner";
  EXPECT_FALSE(IsOnBoard(*board, {-1, 0}));
  EXPECT_FALSE(IsOnBoard(*board, {0, 4}));
  EXPECT_TRUE(IsOnBoard(*board, {3, 3}));
}

TEST_F(DraggablePieceTest, AHeldPieceReportsTheCellsItsBricksAreOver) {
  // A corner of three with bricks one board cell (100 units) apart at full size.
  DraggablePiece& piece = MakePiece({}, {{-50, 50}, {-50, -50}, {50, -50}});
  // The lowest bricks come to the finger's height, the piece's centre to its x: this puts the
  // lower-left brick on the centre of cell (1, 1).
  const Vec2 finger = kBoardCorner + Vec2{200, 150};
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(finger);
  frames(6);
  const std::vector<Vec2i> expected{{1, 2}, {1, 1}, {2, 1}};
  EXPECT_EQ(piece.CellsOver(*board), expected);
  world.events().pointerMove(finger + Vec2{0, 1000});
  EXPECT_EQ(piece.CellsOver(*board).front(), (Vec2i{1, 12})) << "off the board is reported as it is";
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// A bar of three whose bricks are board cells (100 units) apart at full size, resting at half
// size in its slot, that counts its cells from the figure table: first brick, then one and two
// cells to its right.
class HeldPieceTest : public DraggablePieceTest {
 protected:
  DraggablePiece& MakeBar(DraggablePieceConfig config = {}) {
    config.verticalOffset = 80;
    config.board = [this]() -> const BaseGameController* { return board; };
    config.cellOffsets = [] { return std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 0}}; };
    return MakePiece(std::move(config), {{-100, 0}, {0, 0}, {100, 0}});
  }
  // The finger that holds the bar, once lifted, with its first brick 20 right of and 10 above
  // the centre of `cell`.
  Vec2 FingerNear(Vec2i cell) const {
    return kBoardCorner + Vec2{cell.x * 100.0f + 50 + 100 + 20, cell.y * 100.0f + 50 - 80 + 10};
  }
};

TEST_F(HeldPieceTest, AReleaseAtAnyMomentOfTheLiftTakesTheCellsTheShapeNamesWhereTheFingerHoldsIt) {
  const std::vector<Vec2i> expected{{0, 1}, {1, 1}, {2, 1}};
  for (int lift = 0; lift <= 7; ++lift) {
    SCOPED_TRACE(testing::Message() << lift << " frames into the lift");
    std::vector<Vec2i> dropped;
    DraggablePieceConfig config;
    config.drop = [&](DraggablePiece& p) {
      dropped = p.CellsOver(*board);
      return false;
    };
    DraggablePiece& piece = MakeBar(std::move(config));
    world.events().pointerDown(kSlotCentre);
    world.events().pointerMove(FingerNear({0, 1}));
    frames(lift);
    EXPECT_EQ(piece.CellsOver(*board), expected) << "while it still grows and glides";
    world.events().pointerUp(FingerNear({0, 1}));
    EXPECT_EQ(dropped, expected);
    piece.node().parent()->destroyImmediate();
  }
}

TEST_F(HeldPieceTest, ADropIsTakenOnlyOnDistinctFreeCellsOfTheBoard) {
  const auto takenCell = [](Vec2i c) { return c == Vec2i{3, 3}; };
  const struct {
    const char* what;
    std::vector<Vec2i> cells;
    bool taken;
  } cases[] = {
      {"free cells", {{0, 0}, {1, 0}, {1, 1}}, true},
      {"one cell named twice", {{0, 0}, {1, 0}, {0, 0}}, false},
      {"a cell left of the board", {{-1, 0}, {0, 0}}, false},
      {"a cell above the board", {{0, 3}, {0, 4}}, false},
      {"a cell in use", {{2, 3}, {3, 3}}, false},
      {"no cells at all", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CanTakeCells(*board, c.cells, takenCell), c.taken);
  }
  EXPECT_EQ(PieceCellsAt({2, 1}, {{0, 0}, {1, 0}, {0, -1}}), (std::vector<Vec2i>{{2, 1}, {3, 1}, {2, 0}}));
}

TEST_F(HeldPieceTest, APieceSnappedToItsCellsIsDrawnRightOverThemAndGlidesHomeFromThere) {
  DraggablePieceConfig config;
  config.drop = [](DraggablePiece&) { return false; };
  DraggablePiece& piece = MakeBar(std::move(config));
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(FingerNear({1, 2}));
  frames(6);
  EXPECT_EQ(piece.node().rect().localScale, (Vec3{1, 1, 1})) << "the board's scale";
  piece.SnapToCells(board);
  const auto bricks = piece.Bricks();
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    ExpectNear(bricks[i]->node().worldPosition(), board->CellCentreOnCanvas({1 + static_cast<int>(i), 2}),
               "over its cell");
  }
  frames(2);
  ExpectNear(bricks[0]->node().worldPosition(), board->CellCentreOnCanvas({1, 2}), "and stays there");
  piece.SnapToCells(nullptr);
  ExpectNear(bricks[0]->node().worldPosition(), board->CellCentreOnCanvas({1, 2}) + Vec2{20, 10},
             "back under the finger");

  piece.SnapToCells(board);
  const Vec2 seen = Shown(piece);
  world.events().pointerUp(FingerNear({1, 2}));
  ExpectNear(Shown(piece), seen * (5.0f / 6), "the glide home starts where it was seen");
}

TEST_F(HeldPieceTest, AHeldPieceTakesTheBoardsScale) {
  board->fieldTransform->rect().localScale = {0.8f, 0.8f, 1};
  DraggablePiece& piece = MakeBar();
  world.events().pointerDown(kSlotCentre);
  frames(7);
  EXPECT_NEAR(piece.node().rect().localScale.x, 0.8f, kNear);
  EXPECT_NEAR(piece.node().rect().localScale.y, 0.8f, kNear);
}

TEST_F(DraggablePieceTest, AReleaseThatEndsADragIsNeverATapEvenAfterThePieceWasPutAtRest) {
  int tapped = 0;
  DraggablePieceConfig config;
  config.lift = DraggablePieceConfig::Lift::OnDragBegin;
  config.drop = [](DraggablePiece&) { return false; };
  DraggablePiece& piece = MakePiece(std::move(config), {{-12.5f, 0}, {12.5f, 0}});
  auto c = piece.Tapped.connect([&](DraggablePiece&) { ++tapped; });
  world.events().pointerDown(kSlotCentre);
  world.events().pointerMove(kSlotCentre + Vec2{0, 200});
  frames(3);
  piece.ResetPosition();  // the game deals its next piece under the finger
  world.events().pointerUp(kSlotCentre + Vec2{0, 200});
  EXPECT_EQ(tapped, 0);
  world.events().pointerDown(kSlotCentre);
  world.events().pointerUp(kSlotCentre);
  EXPECT_EQ(tapped, 1) << "a press alone still is a tap";
}

}  // namespace
}  // namespace tb
