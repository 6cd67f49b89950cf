/*
 * Works out the chart palette from the theme and gives the node's graphic the colour of its part.
 * Start, a theme change and SetPart all end in UpdateColor, which derives the palette afresh each
 * time.
 */
#include "themes/set_chart_color.h"

#include "engine/context.h"
#include "engine/node.h"
#include "themes/chart_colors.h"
#include "themes/theme_controller.h"

namespace tb {

void SetChartColor::UpdateColor(const ThemePreset& theme) {
  Graphic* graphic = node().graphic();
  if (!graphic) return;
  const ChartColors colors = ChartColorsOf(theme);
  switch (part_) {
    case Part::Bar:
      graphic->color = colors.bar;
      break;
    case Part::Best:
      graphic->color = colors.best;
      break;
    case Part::Average:
      graphic->color = colors.average;
      break;
    case Part::Current:
      graphic->color = colors.current;
      break;
    case Part::CurrentFill:
      // The palette's colours arrive with alpha 1, so the fill gets its transparency here.
      graphic->color = colors.current.withAlpha(kFillAlpha);
      break;
  }
}

void SetChartColor::SetPart(Part part) {
  // Stored before painting, because UpdateColor chooses the colour by part_.
  part_ = part;
  UpdateColor(*ThemeController::Instance(context()).CurrentTheme());
}

void SetChartColor::start() {
  auto& themes = ThemeController::Instance(context());
  UpdateColor(*themes.CurrentTheme());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { UpdateColor(theme); }));
}

}  // namespace tb
