#include "games/blocks/figures_1010.h"

#include <algorithm>
#include <cmath>

namespace tb {

const std::vector<Figures1010::Shape>& Figures1010::Figures() {
  static const std::vector<Shape> kFigures = {
      {{1}},                   // single block
      {{1, 1}},                // bar of two
      {{1, 1, 1}},             // bar of three
      {{1, 1, 1, 1}},          // bar of four
      {{1, 0}, {1, 1}},        // corner of three
      {{1, 1}, {1, 1}},        // square of four
      {{1, 0, 0}, {1, 1, 1}},  // L of four, stub up at the left end
      {{0, 0, 1}, {1, 1, 1}},  // L of four, stub up at the right end
      {{0, 1, 1}, {1, 1, 0}},  // S of four
      {{1, 1, 0}, {0, 1, 1}},  // Z of four
      {{0, 1, 0}, {1, 1, 1}},  // T of four
  };
  return kFigures;
}

std::optional<int> Figures1010::QuarterTurns(float rotation) {
  if (!std::isfinite(rotation)) return std::nullopt;
  const float turns = rotation / 90.0f;
  const float whole = std::round(turns);
  if (std::fabs(turns - whole) > 1e-4f) return std::nullopt;
  const int q = static_cast<int>(std::fmod(whole, 4.0f));
  return (q + 4) % 4;
}

std::vector<Vec2i> Figures1010::Cells(int index, float rotation) {
  if (!IsShape(index)) return {};
  const Shape& shape = Figures()[static_cast<std::size_t>(index)];
  const int rows = static_cast<int>(shape.size());
  const int columns = static_cast<int>(shape.front().size());
  // Brick centres in cell units about the figure's centre, turned as the panel turns them; the
  // lowest and leftmost centre then counts as cell (0, 0).
  const float radians = rotation * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  std::vector<Vec2> centres;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      if (shape[static_cast<std::size_t>(rows - 1 - i)][static_cast<std::size_t>(j)] == 0) continue;
      const Vec2 v{j - columns * 0.5f + 0.5f, i - rows * 0.5f + 0.5f};
      centres.push_back({c * v.x - s * v.y, s * v.x + c * v.y});
    }
  }
  float minX = centres.front().x, minY = centres.front().y;
  for (Vec2 v : centres) {
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
  }
  std::vector<Vec2i> cells;
  for (Vec2 v : centres) {
    cells.push_back({static_cast<int>(std::lround(v.x - minX)), static_cast<int>(std::lround(v.y - minY))});
  }
  return cells;
}

Vec2i Figures1010::BoundingBox(int index, float rotation) {
  Vec2i size{0, 0};
  for (Vec2i c : Cells(index, rotation)) size = {std::max(size.x, c.x + 1), std::max(size.y, c.y + 1)};
  return size;
}

}  // namespace tb
