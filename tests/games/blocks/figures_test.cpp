// The figure table and the layout of a figure in its panel: the 11 shapes cell by cell, their
// bounding boxes in every quarter turn, which rotations count as quarter turns, and where
// SpawnFigure puts the bricks of a figure in a panel of 4 × 4 cells.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "blocks_fixture.h"
#include "core/numbered_brick.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figures_1010.h"

namespace tb {
namespace {

TEST(Figures1010Test, TheElevenShapesAreExactlyTheTable) {
  struct Case {
    const char* what;
    std::vector<Vec2i> cells;  // from the lower-left cell, bottom row first, left to right
  };
  const Case cases[] = {
      {"single block", {{0, 0}}},
      {"bar of two", {{0, 0}, {1, 0}}},
      {"bar of three", {{0, 0}, {1, 0}, {2, 0}}},
      {"bar of four", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"corner of three", {{0, 0}, {1, 0}, {0, 1}}},
      {"square of four", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"L, stub up at the left end", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
      {"L, stub up at the right end", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
      {"S", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {"Z", {{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
  };
  ASSERT_EQ(Figures1010::Count(), 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(Figures1010::Cells(i, 0), cases[i].cells);
    const auto& shape = Figures1010::Figures()[static_cast<std::size_t>(i)];
    EXPECT_LE(shape.size(), shape.front().size()) << "no shape is taller than wide";
  }
  EXPECT_TRUE(Figures1010::Cells(11, 0).empty());
  EXPECT_TRUE(Figures1010::Cells(-1, 0).empty());
}

TEST(Figures1010Test, EveryShapeKeepsItsBricksAndTurnsItsBoundingBoxInEveryQuarterTurn) {
  for (int i = 0; i < Figures1010::Count(); ++i) {
    const auto flat = Figures1010::Cells(i, 0);
    const Vec2i box = Figures1010::BoundingBox(i, 0);
    for (const float rotation : {0.0f, 90.0f, 180.0f, 270.0f}) {
      SCOPED_TRACE(testing::Message() << "shape " << i << " at " << rotation);
      const auto cells = Figures1010::Cells(i, rotation);
      ASSERT_EQ(cells.size(), flat.size());
      std::set<std::pair<int, int>> distinct;
      int minX = 99, minY = 99;
      for (Vec2i c : cells) {
        distinct.insert({c.x, c.y});
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
      }
      EXPECT_EQ(distinct.size(), cells.size());
      EXPECT_EQ(minX, 0);
      EXPECT_EQ(minY, 0);
      const bool upright = rotation == 90 || rotation == 270;
      EXPECT_EQ(Figures1010::BoundingBox(i, rotation), (upright ? Vec2i{box.y, box.x} : box));
      EXPECT_LE(std::max(box.x, box.y), 4) << "fits a 4 x 4 panel";
    }
  }
  // Counter-clockwise as the player sees it: the L with its stub up at the left end, turned a
  // quarter, stands on its stub: a column at x = 1 with the stub at its foot, to the left.
  const std::vector<Vec2i> turned{{1, 0}, {1, 1}, {1, 2}, {0, 0}};
  EXPECT_EQ(Figures1010::Cells(6, 90), turned);
}

TEST(Figures1010Test, OnlyWholeQuarterTurnsCount) {
  struct Case {
    float rotation;
    std::optional<int> turns;
  };
  const Case cases[] = {{0, 0},
                        {90, 1},
                        {180, 2},
                        {270, 3},
                        {360, 0},
                        {450, 1},
                        {-90, 3},
                        {45, std::nullopt},
                        {90.5f, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    EXPECT_EQ(Figures1010::QuarterTurns(c.rotation), c.turns);
  }
}

// A figure's bricks in its panel, as SpawnFigure lays them out: the panel is 4 board cells of
// w each way, the figure's bounding box centred in it.
class FigureLayoutTest : public ::testing::Test, public test::BlocksFixture {
 protected:
  FigureLayoutTest() { Start(); }

  FigureController& Slot0() const { return *game->FigureControllers()[0]; }
  float CellSide() const { return Slot0().Piece().node().size().x * 0.25f; }
  std::vector<Vec2> Positions() const {
    std::vector<Vec2> out;
    for (NumberedBrick* b : Slot0().Piece().Bricks())
      out.push_back(b->node().rect().anchoredPosition * (1 / CellSide()));
    return out;
  }
};

TEST_F(FigureLayoutTest, BricksSitOnTheCellsOfAFourByFourGridWithTheFigureCentred) {
  struct Case {
    int shape;
    std::vector<Vec2> positions;  // in cells, bottom row first
  };
  const Case cases[] = {
      {0, {{0, 0}}},
      {3, {{-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}}},
      {4, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    game->SpawnFigure(Slot0(), c.shape, 0, 2);
    const auto positions = Positions();
    ASSERT_EQ(positions.size(), c.positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      EXPECT_NEAR(positions[i].x, c.positions[i].x, 1e-4f);
      EXPECT_NEAR(positions[i].y, c.positions[i].y, 1e-4f);
    }
    for (NumberedBrick* b : Slot0().Piece().Bricks()) {
      EXPECT_EQ(b->Number(), 2);
      EXPECT_EQ(b->ColorIndex(), 2);
      EXPECT_EQ(b->node().size(), (Vec2{CellSide(), CellSide()})) << "a brick is one board cell";
    }
  }
}

TEST_F(FigureLayoutTest, ATurnedFigureKeepsItsBrickFacesUprightAndSitsAboveThePointer) {
  game->SpawnFigure(Slot0(), 2, 90, 1);
  DraggablePiece& piece = Slot0().Piece();
  EXPECT_EQ(piece.node().rect().rotation, 90);
  for (NumberedBrick* b : piece.Bricks()) EXPECT_EQ(b->node().rect().rotation, -90);
  // The bar stands upright: its lowest brick is a cell below the centre, so the panel goes a
  // cell above the pointer.
  Vec2 local;
  ASSERT_TRUE(piece.node().parent()->screenPointToLocal({300, 300}, local));
  EXPECT_NEAR(piece.ScreenPointToAnchoredPosition({300, 300}).y - local.y, CellSide(), 1e-3f);

  game->SpawnFigure(Slot0(), 5, 270, 1);
  EXPECT_EQ(piece.Bricks().size(), 4u) << "the previous figure's bricks are gone";
}

}  // namespace
}  // namespace tb
