// Grid searches on small boards drawn as pictures: groups listed in wave order, shortest paths
// chosen by the neighbour order (square and hexagonal), and when the predicate is consulted.
#include "core/wave_algorithm.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/grid_neighbours.h"
#include "core/hexagonal_board.h"

namespace tb {
namespace {

using Path = std::vector<Vec2i>;
using Picture = std::vector<std::string>;

// A board drawn as text, top row first (the top row has the highest y): '.' is an empty cell (0),
// a digit is a brick with that number.
Array2D<int> Board(const Picture& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  Array2D<int> board(width, height);
  for (int row = 0; row < height; ++row) {
    const std::string& line = rows[static_cast<std::size_t>(row)];
    EXPECT_EQ(static_cast<int>(line.size()), width) << "ragged picture row " << row;
    for (int x = 0; x < width && x < static_cast<int>(line.size()); ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      board.at(x, height - 1 - row) = c == '.' ? 0 : c - '0';
    }
  }
  return board;
}

// The boards' own neighbour orders: above, below, left, right; on the hexagonal board followed by
// the two diagonal neighbours.
auto Square(const Array2D<int>& field) {
  return [&field](Vec2i c) { return OrthogonalAdjacentCoords(c, field.width(), field.height()); };
}
auto Hex(const Array2D<int>& field) {
  return [&field](Vec2i c) { return HexagonalAdjacentCoords(c, field.width(), field.height()); };
}

bool IsEmpty(const int& cell) { return cell == 0; }
auto HasNumber(int number) {
  return [number](const int& cell) { return cell == number; };
}

// Counts the predicate's calls per cell content; each picture below gives the cell of interest a
// content of its own.
struct CountingPredicate {
  std::function<bool(const int&)> accept;
  std::vector<int> calls = std::vector<int>(10, 0);
  bool operator()(const int& cell) {
    ++calls[static_cast<std::size_t>(cell)];
    return accept(cell);
  }
};

TEST(WaveAlgorithmGetArea, CollectsTheConnectedGroupInWaveOrder) {
  struct Case {
    const char* name;
    Picture picture;
    Vec2i start;
    int number;
    Path expected;
  };
  const std::vector<Case> cases = {
      {"three twos, empty corner", {"2.", "22"}, {0, 0}, 2, {{0, 0}, {0, 1}, {1, 0}}},
      {"isolated cell, diagonals do not count", {"121", "212", "121"}, {1, 1}, 1, {{1, 1}}},
      {"L from its top end", {"1..", "1..", "111"}, {0, 2}, 1, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {"L from its corner, wave before depth",
       {"1..", "1..", "111"},
       {0, 0},
       1,
       {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}},
      {"start cell is not tested", {"151"}, {1, 0}, 1, {{1, 0}, {0, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Array2D<int> field = Board(c.picture);
    EXPECT_EQ(WaveAlgorithm::GetArea(field, c.start, Square(field), HasNumber(c.number)), c.expected);
  }
}

TEST(WaveAlgorithmGetArea, RetestsAFailedCellEachTimeItIsReachedButNeverAMember) {
  const Array2D<int> field = Board({"2.", "22"});
  CountingPredicate predicate{HasNumber(2)};
  WaveAlgorithm::GetArea(field, {0, 0}, Square(field), std::ref(predicate));
  EXPECT_EQ(predicate.calls[0], 2);  // the empty corner, reached from (0, 1) and from (1, 0)
  EXPECT_EQ(predicate.calls[2], 2);  // (0, 1) and (1, 0) once each; the start never
}

TEST(WaveAlgorithmGetPath, FindsTheShortestPathPreferringUpDownLeftRight) {
  struct Case {
    const char* name;
    Picture picture;
    Vec2i start;
    Vec2i end;
    Path expected;
  };
  const std::vector<Case> cases = {
      {"empty but for the start", {"...", "...", "1.."}, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
      {"up before right", {"...", "...", "..."}, {0, 0}, {2, 2}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"down before left", {"...", "...", "..."}, {2, 2}, {0, 0}, {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
      {"up before down around a brick",
       {"...", ".1.", "..."},
       {0, 1},
       {2, 1},
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}},
      {"left before right around a brick",
       {"...", ".1.", "..."},
       {1, 0},
       {1, 2},
       {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}},
      {"through a serpentine",
       {"...", "11.", "...", ".11", "..."},
       {2, 0},
       {2, 4},
       {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}, {2, 4}}},
      {"end holds a brick", {"...", "...", "..1"}, {0, 0}, {2, 0}, {}},
      {"end walled off", {".1.", "..1", "..."}, {0, 0}, {2, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Array2D<int> field = Board(c.picture);
    EXPECT_EQ(WaveAlgorithm::GetPath(field, c.start, c.end, Square(field), IsEmpty), c.expected);
  }
}

TEST(WaveAlgorithmGetPath, StartEqualToEndIsThatCellWhateverItHolds) {
  struct Case {
    const char* name;
    Picture picture;
    Vec2i cell;
    std::function<bool(const int&)> predicate;
  };
  const std::vector<Case> cases = {
      {"empty cell", {"...", "...", "..."}, {1, 1}, IsEmpty},
      {"cell with a brick", {"1"}, {0, 0}, IsEmpty},
      {"predicate refuses everything", {"...", ".3.", "..."}, {1, 1}, [](const int&) { return false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Array2D<int> field = Board(c.picture);
    EXPECT_EQ(WaveAlgorithm::GetPath(field, c.cell, c.cell, Square(field), c.predicate), Path{c.cell});
  }
}

TEST(WaveAlgorithmGetPath, RetestsAFailedCellEachTimeItIsReached) {
  const Array2D<int> field = Board({"...", ".1.", "..."});
  CountingPredicate predicate{IsEmpty};
  const Path path = WaveAlgorithm::GetPath(field, {0, 0}, {2, 2}, Square(field), std::ref(predicate));
  EXPECT_EQ(path, (Path{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(predicate.calls[1], 4);  // the brick, from each of its four sides
  EXPECT_EQ(predicate.calls[0], 7);  // every other cell once; the start never
}

TEST(WaveAlgorithmGetPath, FollowsTheNeighbourFunctionItIsGiven) {
  struct Case {
    const char* name;
    Vec2i start;
    Vec2i end;
    Path hexagonal;
    Path square;
  };
  // On a hexagonal board the raised odd column joins (1, 0) to (2, 1) directly.
  const std::vector<Case> cases = {
      {"up the raised column", {0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {"down the raised column", {2, 1}, {0, 0}, {{2, 1}, {1, 0}, {0, 0}}, {{2, 1}, {2, 0}, {1, 0}, {0, 0}}},
  };
  const Array2D<int> field = Board({"...", "...", "..."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WaveAlgorithm::GetPath(field, c.start, c.end, Hex(field), IsEmpty), c.hexagonal);
    EXPECT_EQ(WaveAlgorithm::GetPath(field, c.start, c.end, Square(field), IsEmpty), c.square);
  }
}

}  // namespace
}  // namespace tb
