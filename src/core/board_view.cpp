#include "core/board_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/hexagonal_board.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

std::shared_ptr<const AnimatorController> displayStates() {
  using T = AnimTrack::Target;
  constexpr float kEase = 0.25f;
  const std::pair<const char*, float> sizes[] = {
      {"Big", kBigBoardScale}, {"Middle", kMiddleBoardScale}, {"Small", kSmallBoardScale}};
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Big";
  // A resting state per size, and an easing state between every two sizes that ends in the
  // resting one, so the board glides between sizes instead of jumping.
  for (const auto& [name, scale] : sizes) {
    c->states.push_back(AnimState{name, 0, false, "", {{T::Scale, {{0, scale}}}}});
  }
  for (const auto& [from, fromScale] : sizes) {
    for (const auto& [to, toScale] : sizes) {
      if (std::string(from) == to) continue;
      const std::string easing = std::string(from) + "To" + to;
      c->states.push_back(
          AnimState{easing, kEase, false, to, {{T::Scale, {{0, fromScale}, {kEase, toScale}}}}});
      c->transitions.push_back({to, from, easing});
    }
  }
  // A trigger that arrives while the board is still easing takes it straight to the new size.
  for (const auto& [name, scale] : sizes) c->transitions.push_back({name, "", name});
  return c;
}

}  // namespace

std::string CellName(Vec2i cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

BoardView BuildBoardView(Node& parent, const std::string& name, Vec2i bricksCount, BoardShape shape) {
  BoardView view;
  Node& root = parent.createChild(name);
  root.rect().stretch();
  view.root = &root;

  const bool hexagonal = shape == BoardShape::Hexagonal;
  // Hexagonal cells stand a sixth of a column out at both sides of the field and the raised odd
  // columns need half a row more.
  const float overhang = hexagonal ? (kHexagonWidthInColumns - 1) / 2 : 0;
  const float rowsTall = static_cast<float>(bricksCount.y) + (hexagonal ? 0.5f : 0);
  // The largest rectangle of square cells that fits, leaving a margin for the panel's rim.
  const Vec2 area = root.size();
  const float cell =
      std::min(area.x / (static_cast<float>(bricksCount.x) + 2 * overhang), area.y / rowsTall) * 0.94f;
  const Vec2 fieldSize{cell * static_cast<float>(bricksCount.x), cell * rowsTall};
  const float rim = cell * 0.12f;

  Node& panel = root.createChild("Panel");
  panel.rect().sizeDelta = {fieldSize.x + 2 * (rim + overhang * cell), fieldSize.y + 2 * rim};
  auto& panelImage = panel.setGraphic<Image>();
  panelImage.shape = Shape::RoundedRect;
  panelImage.radius = 0.04f;
  panel.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Field);

  Node& field = panel.createChild("Field");
  field.rect().sizeDelta = fieldSize;
  view.field = &field;
  view.fieldAnimator = &panel.addBehaviour<Animator>(displayStates());
  view.fieldAnimator->unscaledTime = true;

  const auto centreOf = [&](Vec2i c) {
    if (hexagonal) {
      return HexagonalBrickPosition({static_cast<float>(c.x), static_cast<float>(c.y)}, fieldSize,
                                    bricksCount, {0.5f, 0.5f});
    }
    return Vec2{(static_cast<float>(c.x) + 0.5f) * cell, (static_cast<float>(c.y) + 0.5f) * cell};
  };
  Node& cells = field.createChild("Cells");
  cells.rect().stretch();
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      Node& c = cells.createChild("Cell " + CellName({x, y}));
      c.rect().anchorMin = c.rect().anchorMax = {0, 0};
      c.rect().anchoredPosition = centreOf({x, y});
      auto& image = c.setGraphic<Image>();
      if (hexagonal) {
        const Vec2 tile{cell * kHexagonWidthInColumns, cell};
        c.rect().sizeDelta = tile * 0.93f;
        image.shape = Shape::Polygon;
        image.points = HexagonOutline();
        image.hitArea = HexagonHitArea(c.rect().sizeDelta, tile);
      } else {
        c.rect().sizeDelta = {cell * 0.93f, cell * 0.93f};
        image.shape = Shape::RoundedRect;
        image.radius = 0.12f;
      }
      c.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Empty);
    }
  }
  return view;
}

}  // namespace tb
