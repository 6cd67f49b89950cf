// How far apart two colours look, for choosing theme colours at run time that must stay apart:
// WCAG 2 contrast (lightness), and the CIE76 distance in L*a*b* under D65 (lightness and hue).
#pragma once

#include "engine/math.h"

namespace tb {

// 1 (the same) … 21 (black on white); alpha is not looked at.
double ContrastRatio(const Color& a, const Color& b);

// About 30 between colours anyone tells apart at a glance.
inline constexpr double kClearlyDifferentColours = 30;
double ColourDistance(const Color& a, const Color& b);

}  // namespace tb
