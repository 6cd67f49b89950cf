/*
 * Turns colours into numbers that can be compared. One path goes through luminance to a contrast
 * ratio, the other through L*a*b* to a distance, and both first undo the sRGB curve with `linear`,
 * each with its own knee.
 */
#include "themes/colour_measures.h"

#include <algorithm>
#include <cmath>

namespace tb {
namespace {

// sRGB's transfer curve; WCAG 2 writes its knee as 0.03928, the sRGB standard as 0.04045 (no
// 8-bit value lies between them).
double linear(double v, double knee) { return v <= knee ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

}  // namespace

double RelativeLuminance(const Color& c) {
  return 0.2126 * linear(c.r, 0.03928) + 0.7152 * linear(c.g, 0.03928) + 0.0722 * linear(c.b, 0.03928);
}

double ContrastRatio(const Color& a, const Color& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. White against
  // black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Lab ToLab(const Color& c) {
  const double r = linear(c.r, 0.04045), g = linear(c.g, 0.04045), b = linear(c.b, 0.04045);
  // Dividing by the white point brings white to about 1 on all three axes, so greys get a and b
  // close to 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    // Near zero a straight line replaces the cube root, which is infinitely steep there. Black
    // gives f = 16 / 116, hence l = 0.
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double ColourDistance(const Color& a, const Color& b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

}  // namespace tb
