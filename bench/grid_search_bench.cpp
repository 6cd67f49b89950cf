// The grid searches on square boards from 8 x 8 to 256 x 256: the cost must grow with the number
// of cells and no faster, so a large board's move check stays as cheap per cell as a small one's.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/wave_algorithm.h"
#include "engine/array2d.h"
#include "engine/math.h"

namespace {

using tb::Array2D;
using tb::Vec2i;
using tb::WaveAlgorithm;

// Neighbours above, below, left, right, returned as a fresh list just as the boards do.
auto SquareNeighbours(const Array2D<int>& field) {
  return [&field](Vec2i c) {
    std::vector<Vec2i> result;
    if (c.y + 1 < field.height()) result.push_back({c.x, c.y + 1});
    if (c.y - 1 >= 0) result.push_back({c.x, c.y - 1});
    if (c.x - 1 >= 0) result.push_back({c.x - 1, c.y});
    if (c.x + 1 < field.width()) result.push_back({c.x + 1, c.y});
    return result;
  };
}

bool IsEmpty(const int& cell) { return cell == 0; }

// Walls on every other row, each open at the end opposite the last one's, so the only way from
// the bottom-left corner to the top-right one winds through about half the board.
Array2D<int> Serpentine(int n) {
  Array2D<int> field(n, n);
  for (int y = 1; y < n - 1; y += 2) {
    const int gap = (y / 2) % 2 == 0 ? n - 1 : 0;
    for (int x = 0; x < n; ++x) {
      if (x != gap) field.at(x, y) = 1;
    }
  }
  return field;
}

void BM_GetAreaFullBoard(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Array2D<int> field(n, n, 1);
  for (auto _ : state) {
    auto area = WaveAlgorithm::GetArea(field, {0, 0}, SquareNeighbours(field),
                                       [](const int& cell) { return cell == 1; });
    benchmark::DoNotOptimize(area.data());
    if (area.size() != static_cast<std::size_t>(n) * n) state.SkipWithError("area misses cells");
  }
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
}

void RunPath(benchmark::State& state, const Array2D<int>& field) {
  const int n = field.width();
  for (auto _ : state) {
    auto path = WaveAlgorithm::GetPath(field, {0, 0}, {n - 1, n - 1}, SquareNeighbours(field), IsEmpty);
    benchmark::DoNotOptimize(path.data());
    if (path.empty()) state.SkipWithError("no path found");
  }
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
}

void BM_GetPathEmptyBoard(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunPath(state, Array2D<int>(n, n));
}

void BM_GetPathSerpentine(benchmark::State& state) {
  RunPath(state, Serpentine(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_GetAreaFullBoard)->RangeMultiplier(2)->Range(8, 256)->Complexity(benchmark::oN);
BENCHMARK(BM_GetPathEmptyBoard)->RangeMultiplier(2)->Range(8, 256)->Complexity(benchmark::oN);
BENCHMARK(BM_GetPathSerpentine)->RangeMultiplier(2)->Range(8, 256)->Complexity(benchmark::oN);

}  // namespace
