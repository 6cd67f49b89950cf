// The colours a chart is drawn in, taken from the theme so it belongs to the screen, and chosen
// so that every bar and line stands out from the card it is drawn on (WCAG's 3:1 for graphics)
// in every theme, the dark and the colour-blind ones included. The brick ramps differ from theme
// to theme, so the choice is made from the theme's own tables at run time rather than fixed.
#pragma once

#include "engine/math.h"

namespace tb {

class ThemePreset;

// What a chart needs at least against its card.
inline constexpr double kChartContrast = 3.0;

struct ChartColors {
  Color card;     // what the chart is drawn on: the theme's field colour
  Color bar;      // a finished game
  Color best;     // the best of them, set apart from the others
  Color average;  // the line across at the average
  Color current;  // the outline of the game in progress, drawn lighter inside
};

// The first brick (then button) colour that reaches 3:1 on the card for the bars, else the text
// colour; for the best bar the first colour of the text, bricks and buttons that reaches 3:1 and
// is clearly another colour than the bars; the text colour for the average.
ChartColors ChartColorsOf(const ThemePreset& theme);

}  // namespace tb
