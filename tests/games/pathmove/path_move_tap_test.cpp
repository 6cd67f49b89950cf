// Taps on the hexagonal board reach the cell drawn where the finger lands. Its hexagons are a
// column and a third wide and interlock, so each one's box reaches over its neighbours' and only
// the drawn shape may decide. A grid of taps, routed like touches, over every drawn hexagon, on
// empty cells and on bricks, on board areas of several shapes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/board_view.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "path_move_fixture.h"

namespace tb::test {
namespace {

// The canvas corners of what a node draws: its image's polygon placed on its rectangle.
std::vector<Vec2> DrawnOutline(const Node& node) {
  const auto corners = node.worldCorners();  // lower-left, upper-left, upper-right, lower-right
  const Vec2 across = corners[3] - corners[0], up = corners[1] - corners[0];
  std::vector<Vec2> out;
  for (const Vec2 f : node.image()->points) out.push_back(corners[0] + across * f.x + up * f.y);
  return out;
}

// Strictly inside a convex polygon whose corners run counter-clockwise.
bool InsideConvex(const std::vector<Vec2>& corners, Vec2 p) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) <= 0) return false;
  }
  return true;
}

// The points of a 12 × 12 grid over the outline's bounding box that lie inside it.
std::vector<Vec2> TapsInside(const std::vector<Vec2>& outline) {
  Vec2 lo = outline.front(), hi = outline.front();
  for (const Vec2 c : outline) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  constexpr int kSteps = 12;
  std::vector<Vec2> out;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const Vec2 p{lerp(lo.x, hi.x, (static_cast<float>(i) + 0.5f) / kSteps),
                   lerp(lo.y, hi.y, (static_cast<float>(j) + 0.5f) / kSteps)};
      if (InsideConvex(outline, p)) out.push_back(p);
    }
  }
  return out;
}

// A 5 × 5 board: bricks where `brickAt` says, the other cells empty.
std::vector<std::string> Board(bool (*brickAt)(int x, int y)) {
  std::vector<std::string> rows;
  for (int y = 4; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < 5; ++x) row += std::string(x ? " " : "") + (brickAt(x, y) ? "2" : ".");
    rows.push_back(row);
  }
  return rows;
}

TEST(PathMoveTapTest, EveryTapOnADrawnHexagonReachesItsCell) {
  const struct {
    const char* what;
    bool (*brickAt)(int, int);
  } boards[] = {
      {"an empty board", [](int, int) { return false; }},
      {"bricks on every other cell", [](int x, int y) { return (x + y) % 2 == 0; }},
      {"bricks on the others", [](int x, int y) { return (x + y) % 2 == 1; }},
  };
  // A square area, one wider than tall and one taller than wide: the board fits each differently.
  const Vec2 areas[] = {{500, 500}, {700, 360}, {300, 620}};
  for (const Vec2 area : areas) {
    for (const auto& board : boards) {
      SCOPED_TRACE(std::string(board.what) + " in an area of " + std::to_string(area.x) + " x " +
                   std::to_string(area.y));
      PathMoveFixture f(BoardShape::Hexagonal);
      f.area.rect().sizeDelta = area;
      f.StoreBoard(Board(board.brickAt));
      f.Start();

      // Each cell's tap target (its brick, else its empty cell) and the drawn hexagon of it.
      std::optional<Vec2i> reached;
      std::vector<Connection> listening;
      struct Target {
        Vec2i cell;
        std::vector<Vec2> outline;
      };
      std::vector<Target> empty, bricks;
      for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
          const Vec2i cell{x, y};
          Node* cellNode = f.game->fieldTransform->find("Cell " + CellName(cell));
          ASSERT_NE(cellNode, nullptr);
          NumberedBrick* brick = f.At(cell);
          Brick* target = brick ? brick : cellNode->getBehaviour<Brick>();
          ASSERT_NE(target, nullptr);
          listening.push_back(target->PointerClick.connect([&reached, cell](Brick&) { reached = cell; }));
          if (brick) {
            bricks.push_back({cell, DrawnOutline(*brick->node().find("Body"))});
          } else {
            empty.push_back({cell, DrawnOutline(*cellNode)});
          }
        }
      }
      // Empty cells first: nothing is selected yet, so their taps move nothing.
      int taps = 0, astray = 0;
      for (const auto* group : {&empty, &bricks}) {
        for (const Target& t : *group) {
          for (const Vec2 p : TapsInside(t.outline)) {
            reached.reset();
            f.world.events().pointerDown(p);
            f.world.events().pointerUp(p);
            ++taps;
            if (reached == t.cell) continue;
            ++astray;
            ADD_FAILURE() << "a tap at " << p << " inside cell " << t.cell << " reached "
                          << (reached ? CellName(*reached) : std::string("no cell"));
            if (astray > 5) return;
          }
        }
      }
      EXPECT_GT(taps, 25 * 40) << "every hexagon was tapped all over";
    }
  }
}

TEST(PathMoveTapTest, ATapNearAHexagonsSlantedSideSendsTheSelectedBrickThere) {
  // Inside cell (1, 2) by its lower right side, where the box of cell (2, 2) (half a row lower,
  // and drawn later) reaches over it: a box would hand the tap to the neighbour.
  PathMoveFixture f(BoardShape::Hexagonal);
  f.StoreBoard({". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 . . . ."});
  f.Start();
  f.TapCell({0, 0});
  const std::vector<Vec2> hexagon = DrawnOutline(*f.game->fieldTransform->find("Cell 1,2"));
  const Vec2 centre = f.game->CellCentreOnCanvas({1, 2});
  const Vec2 right = hexagon[3] - centre, lowerRight = hexagon[2] - centre;
  const Vec2 bySide = centre + right * 0.6f + lowerRight * 0.2f;
  ASSERT_TRUE(f.game->fieldTransform->find("Cell 2,2")->containsCanvasPoint(bySide));
  f.world.events().pointerDown(bySide);
  f.world.events().pointerUp(bySide);
  f.Settle();
  EXPECT_EQ(f.At({0, 0}), nullptr);
  EXPECT_NE(f.At({1, 2}), nullptr) << "the brick went to the cell drawn under the tap";
}

}  // namespace
}  // namespace tb::test
