// The common board look: a themed panel, one themed empty cell per grid cell, the field rectangle
// fitted into the parent with square cells, and the display states; the board's brick positions
// fall on the empty cells' centres.
#include "core/board_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "engine/animator.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "support/test_context.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

class BoardViewTest : public ::testing::Test {
 protected:
  Node& Parent(Vec2 size) {
    Node& parent = world.root().createChild("Parent");
    parent.rect().sizeDelta = size;
    return parent;
  }
  Context ctx{test::testOptions()};
  World world{ctx};
};

TEST_F(BoardViewTest, TheFieldIsTheLargestRowOfSquareCellsThatFitsInsideItsRim) {
  struct Case {
    const char* what = "";
    Vec2 parent;
    Vec2i cells;
    float cell = 0;  // the side of one cell
  };
  const Case cases[] = {
      {"square board, tall parent", {600, 900}, {5, 5}, 600.0f / 5 * 0.94f},
      {"square board, wide parent", {900, 600}, {5, 5}, 600.0f / 5 * 0.94f},
      {"wide board", {600, 600}, {8, 4}, 600.0f / 8 * 0.94f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    const BoardView view = BuildBoardView(Parent(c.parent), "game", c.cells);
    ASSERT_NE(view.root, nullptr);
    EXPECT_EQ(view.root->name(), "game");
    EXPECT_EQ(view.root->size(), c.parent) << "the board's node fills its parent";
    EXPECT_NEAR(view.field->size().x, c.cell * c.cells.x, 1e-3f);
    EXPECT_NEAR(view.field->size().y, c.cell * c.cells.y, 1e-3f);
    Node* cells = view.field->find("Cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->childCount(), static_cast<std::size_t>(c.cells.x * c.cells.y));
  }
}

TEST_F(BoardViewTest, BrickPositionsFallOnTheEmptyCellsCentres) {
  const BoardView view = BuildBoardView(Parent({600, 800}), "game", {4, 6});
  auto& board = view.root->addBehaviour<BaseGameController>();
  board.bricksCount = {4, 6};
  board.fieldTransform = view.field;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 6; ++y) {
      Node* cell = view.field->find("Cell " + std::to_string(x) + "," + std::to_string(y));
      ASSERT_NE(cell, nullptr);
      const Vec2 p = board.GetBrickPosition({static_cast<float>(x), static_cast<float>(y)});
      EXPECT_NEAR(cell->rect().anchoredPosition.x, p.x, 1e-3f);
      EXPECT_NEAR(cell->rect().anchoredPosition.y, p.y, 1e-3f);
    }
  }
}

// Odd columns stand half a cell higher, so the field is rows + 1/2 cells tall; the hexagons reach
// a sixth of a column past the field's sides, and the panel still holds them all.
TEST_F(BoardViewTest, AHexagonalBoardIsHalfARowTallerAndItsPanelHoldsEveryHexagon) {
  const BoardView view = BuildBoardView(Parent({600, 600}), "game", {5, 5}, BoardShape::Hexagonal);
  const float cell = view.field->size().x / 5;
  EXPECT_NEAR(view.field->size().y, cell * 5.5f, 1e-3f);
  EXPECT_LE(view.root->find("Panel")->size().x, 600.0f) << "fitted into the parent";
  const Vec2 panelHalf = view.root->find("Panel")->size() * 0.5f;
  const Vec2 fieldHalf = view.field->size() * 0.5f;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      const Node* c = view.field->find("Cell " + std::to_string(x) + "," + std::to_string(y));
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->image()->shape, Shape::Polygon);
      EXPECT_NEAR(c->rect().anchoredPosition.y, (y + (x % 2 == 1 ? 1.0f : 0.5f)) * cell, 1e-3f);
      // The cell's box, from the field's centre, lies inside the panel with a rim to spare.
      const Vec2 centre = c->rect().anchoredPosition - fieldHalf;
      const Vec2 half = c->rect().sizeDelta * 0.5f;
      EXPECT_LE(std::abs(centre.x) + half.x, panelHalf.x - 0.1f * cell) << x << "," << y;
      EXPECT_LE(std::abs(centre.y) + half.y, panelHalf.y - 0.1f * cell) << x << "," << y;
    }
  }
}

TEST_F(BoardViewTest, PanelAndCellsTakeTheThemesColoursAndTheStatesFollowTheSelector) {
  auto theme = std::make_shared<ThemePreset>();
  theme->fieldColor = {0.2f, 0.3f, 0.4f, 1};
  theme->emptyColor = {0.7f, 0.6f, 0.5f, 1};
  theme->labelColors = theme->spriteColors = theme->buttonColors = {{0, 0, 0, 1}};
  ThemeController::Instance(ctx).SetCurrentTheme(theme);
  const BoardView view = BuildBoardView(Parent({500, 500}), "game", {3, 3});
  world.frame();
  Node* panel = view.root->find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->image()->color, theme->fieldColor);
  EXPECT_EQ(view.field->find("Cell 2,1")->image()->color, theme->emptyColor);

  ASSERT_NE(view.fieldAnimator, nullptr);
  EXPECT_EQ(view.fieldAnimator->currentState(), "Big");
  // Each display state is reached by a short ease from the size before it, not by a jump.
  const std::pair<const char*, float> states[] = {{"Small", 0.6f}, {"Middle", 0.82f}, {"Big", 1.0f}};
  float before = 1.0f;
  for (const auto& [state, scale] : states) {
    SCOPED_TRACE(state);
    view.fieldAnimator->setTrigger(state);
    for (int i = 0; i < 8; ++i) world.frame();
    const float midway = panel->rect().localScale.x;
    EXPECT_GT(midway, std::min(before, scale));
    EXPECT_LT(midway, std::max(before, scale));
    for (int i = 0; i < 20; ++i) world.frame();
    EXPECT_EQ(view.fieldAnimator->currentState(), state);
    EXPECT_FLOAT_EQ(panel->rect().localScale.x, scale);
    before = scale;
  }
}

}  // namespace
}  // namespace tb
