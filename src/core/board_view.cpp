#include "core/board_view.h"

#include <algorithm>
#include <memory>

#include "engine/animator.h"
#include "engine/node.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

std::shared_ptr<const AnimatorController> displayStates() {
  using T = AnimTrack::Target;
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Big";
  const auto state = [](const char* name, float scale) {
    return AnimState{name, 0.3f, false, "", {{T::Scale, {{0, scale}, {0.3f, scale}}}}};
  };
  c->states = {state("Big", 1.0f), state("Middle", 0.82f), state("Small", 0.6f)};
  for (const char* s : {"Big", "Middle", "Small"}) c->transitions.push_back({s, "", s});
  return c;
}

}  // namespace

BoardView BuildBoardView(Node& parent, const std::string& name, Vec2i bricksCount,
                         std::function<Vec2(Vec2i, Vec2)> cellCentre) {
  BoardView view;
  Node& root = parent.createChild(name);
  root.rect().stretch();
  view.root = &root;

  // The largest rectangle of square cells that fits, leaving a margin for the panel's rim.
  const Vec2 area = root.size();
  const float cell = std::min(area.x / bricksCount.x, area.y / bricksCount.y) * 0.94f;
  const Vec2 fieldSize{cell * bricksCount.x, cell * bricksCount.y};
  const float rim = cell * 0.12f;

  Node& panel = root.createChild("Panel");
  panel.rect().sizeDelta = {fieldSize.x + 2 * rim, fieldSize.y + 2 * rim};
  auto& panelImage = panel.setGraphic<Image>();
  panelImage.shape = Shape::RoundedRect;
  panelImage.radius = 0.04f;
  panel.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Field);

  Node& field = panel.createChild("Field");
  field.rect().sizeDelta = fieldSize;
  view.field = &field;
  view.fieldAnimator = &panel.addBehaviour<Animator>(displayStates());

  if (!cellCentre) {
    cellCentre = [bricksCount](Vec2i c, Vec2 size) {
      const Vec2 s{size.x / bricksCount.x, size.y / bricksCount.y};
      return Vec2{(c.x + 0.5f) * s.x, (c.y + 0.5f) * s.y};
    };
  }
  Node& cells = field.createChild("Cells");
  cells.rect().stretch();
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      Node& c = cells.createChild("Cell " + std::to_string(x) + "," + std::to_string(y));
      c.rect().anchorMin = c.rect().anchorMax = {0, 0};
      c.rect().anchoredPosition = cellCentre({x, y}, fieldSize);
      c.rect().sizeDelta = {cell * 0.93f, cell * 0.93f};
      auto& image = c.setGraphic<Image>();
      image.shape = Shape::RoundedRect;
      image.radius = 0.12f;
      c.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Empty);
    }
  }
  return view;
}

}  // namespace tb
