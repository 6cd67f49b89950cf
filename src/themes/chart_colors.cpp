#include "themes/chart_colors.h"

#include <vector>

#include "themes/colour_measures.h"
#include "themes/theme_preset.h"

namespace tb {

ChartColors ChartColorsOf(const ThemePreset& theme) {
  ChartColors colors;
  colors.card = theme.fieldColor;
  const auto readable = [&](const Color& c) { return ContrastRatio(c, colors.card) >= kChartContrast; };

  std::vector<Color> accents = theme.spriteColors;
  accents.insert(accents.end(), theme.buttonColors.begin(), theme.buttonColors.end());
  colors.bar = theme.text;
  for (const Color& c : accents) {
    if (readable(c)) {
      colors.bar = c;
      break;
    }
  }

  // The text colour first: it is the strongest on the card, and a brick colour only when the
  // text is too like the bars (a dark ramp under light text).
  colors.best = theme.text;
  std::vector<Color> forBest{theme.text};
  forBest.insert(forBest.end(), accents.begin(), accents.end());
  for (const Color& c : forBest) {
    if (readable(c) && ColourDistance(c, colors.bar) >= kClearlyDifferentColours) {
      colors.best = c;
      break;
    }
  }
  colors.average = theme.text;
  colors.current = colors.bar;
  // A colour with alpha would show the card through it; the chart's marks are opaque.
  for (Color* c : {&colors.bar, &colors.best, &colors.average, &colors.current}) c->a = 1;
  return colors;
}

}  // namespace tb
