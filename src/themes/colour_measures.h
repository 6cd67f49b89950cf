// How far apart two colours look, for choosing theme colours at run time that must stay apart
// and for holding the shipped themes to it: WCAG 2 luminance and contrast (lightness), and
// CIE L*a*b* under D65 with the CIE76 distance (lightness and hue).
#pragma once

#include "engine/math.h"

namespace tb {

// WCAG 2 relative luminance of an sRGB colour; alpha is not looked at.
double RelativeLuminance(const Color& c);
// 1 (the same) … 21 (black on white).
double ContrastRatio(const Color& a, const Color& b);

struct Lab {
  double l, a, b;
};
Lab ToLab(const Color& c);
// CIE76: about 30 between colours anyone tells apart at a glance.
inline constexpr double kClearlyDifferentColours = 30;
double ColourDistance(const Color& a, const Color& b);

}  // namespace tb
