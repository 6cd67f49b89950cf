// How the eye compares colours, for the tests that hold the shipped themes to being readable and
// distinguishable: WCAG 2 contrast, and CIE L*a*b* / LCh under D65 with the CIE76 distance.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace tb::test {

// WCAG 2 relative luminance of an sRGB colour.
inline double RelativeLuminance(const Color& c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// 1 (the same) … 21 (black on white).
inline double Contrast(const Color& a, const Color& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
  double l, a, b;
};

inline Lab ToLab(const Color& col) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = linear(col.r), g = linear(col.g), b = linear(col.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76: about 30 between clearly different colours.
inline constexpr double kClearlyDifferent = 30;
inline double LabDistance(const Color& c1, const Color& c2) {
  const Lab p = ToLab(c1), q = ToLab(c2);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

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
