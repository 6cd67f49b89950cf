// How the eye compares colours, for the tests that hold the shipped themes to being readable and
// distinguishable: WCAG 2 contrast, and CIE L*a*b* / LCh under D65 with the CIE76 distance (the
// measures themselves are the themes library's, which chooses chart colours by them).
#pragma once

#include <cmath>

#include "engine/math.h"
#include "themes/colour_measures.h"

namespace tb::test {

using tb::Lab;
using tb::RelativeLuminance;
using tb::ToLab;

// 1 (the same) … 21 (black on white).
inline double Contrast(const Color& a, const Color& b) { return ContrastRatio(a, b); }

// CIE76: about 30 between clearly different colours.
inline constexpr double kClearlyDifferent = kClearlyDifferentColours;
inline double LabDistance(const Color& c1, const Color& c2) { return ColourDistance(c1, c2); }

// Lightness, chroma and hue (degrees, 0 … 360).
struct Lch {
  double l, c, h;
};

inline Lch ToLch(const Color& col) {
  const Lab lab = ToLab(col);
  double h = std::atan2(lab.b, lab.a) * 180.0 / 3.14159265358979;
  if (h < 0) h += 360;
  return {lab.l, std::hypot(lab.a, lab.b), h};
}

}  // namespace tb::test
