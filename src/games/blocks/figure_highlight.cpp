/*
 * Keeps one hidden overlay node per board cell and switches on those the held figure concerns.
 * start builds the overlays once; after that Show and Hide only change the stored cells, lines,
 * colour index and fit, and leave the drawing to Paint. Because that state is kept, a theme change
 * repaints without the caller's help, and a Show that came before start is drawn as soon as the
 * overlays and a theme are there. Until then Paint does nothing.
 */
#include "games/blocks/figure_highlight.h"

#include <algorithm>
#include <string>

#include "core/base_game_controller.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "themes/control_colors.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace tb {
namespace {

// An index past either end takes the nearest entry: with six colours, 9 gives the last one. The
// result may refer to `fallback` itself, so it must not outlive it.
const Color& Pick(const std::vector<Color>& table, int index, const Color& fallback) {
  if (table.empty()) return fallback;
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

void FigureHighlight::start() {
  if (!board_.fieldTransform) return;
  Node& layer = board_.fieldTransform->createChild("FigureHighlight");
  layer.rect().stretch();
  layer_ = &layer;
  const Vec2 size = board_.GetBrickSize();
  for (int x = 0; x < board_.bricksCount.x; ++x) {
    for (int y = 0; y < board_.bricksCount.y; ++y) {
      Node& cell = layer.createChild("Highlight " + std::to_string(x) + "," + std::to_string(y));
      cell.rect().anchorMin = cell.rect().anchorMax = {0, 0};
      cell.rect().sizeDelta = {size.x * 0.93f, size.y * 0.93f};
      cell.rect().anchoredPosition = board_.CellCentre({x, y});
      auto& image = cell.setGraphic<Image>();
      image.shape = Shape::RoundedRect;
      image.radius = 0.14f;
      image.raycastTarget = false;
      // The second tone of an outline: drawn where the figure does not fit, over any brick.
      Node& inner = cell.createChild("Inner");
      inner.rect().stretch(kOutlineTone);
      auto& ring = inner.setGraphic<Image>();
      ring.shape = Shape::Outline;
      ring.radius = 0.14f;
      ring.thickness = kOutlineTone;
      ring.raycastTarget = false;
      cell.setActive(false);
      // Pushed column by column from y = 0 up, the order At counts on.
      overlays_.push_back(&cell);
    }
  }
  auto& themes = ThemeController::Instance(context());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { Paint(theme); }));
  if (themes.CurrentTheme()) Paint(*themes.CurrentTheme());
}

const Node* FigureHighlight::Overlay(Vec2i cell) const { return At(cell); }

Node* FigureHighlight::At(Vec2i cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= board_.bricksCount.x || cell.y >= board_.bricksCount.y)
    return nullptr;
  // On a board 10 cells high, (2, 3) is overlay 2 * 10 + 3 = 23. The range check above has to come
  // first, since (0, 10) would otherwise give 10, the overlay of (1, 0).
  const auto i = static_cast<std::size_t>(cell.x) * board_.bricksCount.y + cell.y;
  return i < overlays_.size() ? overlays_[i] : nullptr;
}

void FigureHighlight::Show(const std::vector<Vec2i>& cells, const std::vector<Vec2i>& lines, int colorIndex,
                           bool fits) {
  cells_ = cells;
  lines_ = fits ? lines : std::vector<Vec2i>{};
  colorIndex_ = colorIndex;
  fits_ = fits;
  if (auto& theme = ThemeController::Instance(context()).CurrentTheme()) Paint(*theme);
}

void FigureHighlight::Hide() {
  if (cells_.empty() && lines_.empty()) return;
  cells_.clear();
  lines_.clear();
  if (auto& theme = ThemeController::Instance(context()).CurrentTheme()) Paint(*theme);
}

void FigureHighlight::Paint(const ThemePreset& theme) {
  if (!layer_) return;
  // Clears what the last call drew, so overlays outside the new cells do not stay lit.
  for (Node* o : overlays_) o->setActive(false);
  // Drawn over the bricks that landed since the last time.
  layer_->setAsLastSibling();
  const Color colour = Pick(theme.spriteColors, colorIndex_, theme.text);
  const auto paint = [&](Vec2i cell, Shape shape, Color c) {
    Node* o = At(cell);
    if (!o) return;
    auto* image = o->image();
    image->shape = shape;
    // The same overlay serves as tint and as outline, so the thickness is set for both.
    image->thickness = shape == Shape::Outline ? kOutlineTone : 0.0f;
    image->color = c;
    Node* inner = o->find("Inner");
    inner->setActive(shape == Shape::Outline);
    if (const Color* tone = SetThemeColor::Pick(theme, control_colors::kHighlightInner))
      inner->image()->color = *tone;
    o->setActive(true);
  };
  const Color* outer = SetThemeColor::Pick(theme, control_colors::kHighlightOuter);
  // Lines go first, and landing cells among them are skipped below: painting those again would
  // weaken them from 0.65 to 0.5.
  for (Vec2i cell : lines_) paint(cell, Shape::RoundedRect, colour.withAlpha(kLineAlpha));
  for (Vec2i cell : cells_) {
    if (fits_) {
      if (std::find(lines_.begin(), lines_.end(), cell) == lines_.end()) {
        paint(cell, Shape::RoundedRect, colour.withAlpha(kLandingAlpha));
      }
    } else {
      paint(cell, Shape::Outline, outer ? *outer : theme.backgroundColor);
    }
  }
}

}  // namespace tb
