#include "platform/sdl/shape_mask.h"

#include <algorithm>
#include <cmath>

namespace tb {
namespace {

// Distances are in pixels, negative inside. Box and rounded box: the usual exact formula.
float roundedBox(float px, float py, float halfW, float halfH, float r) {
  r = std::clamp(r, 0.0f, std::min(halfW, halfH));
  const float qx = std::abs(px) - halfW + r;
  const float qy = std::abs(py) - halfH + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Ellipse: a first-order approximation, exact on circles and well within a pixel on the ellipses
// the game draws (it only shapes the soft edge).
float ellipse(float px, float py, float a, float b) {
  if (a <= 0 || b <= 0) return 1e9f;
  const float k0 = std::hypot(px / a, py / b);
  const float k1 = std::hypot(px / (a * a), py / (b * b));
  if (k1 == 0) return -std::min(a, b);
  return k0 * (k0 - 1) / k1;
}

// A convex polygon as the largest signed distance to its edge lines (outward positive).
struct ConvexPolygon {
  struct Edge {
    float nx, ny, c;  // unit outward normal and offset: distance = nx·x + ny·y − c
  };
  std::vector<Edge> edges;

  ConvexPolygon(const std::vector<Vec2>& fractions, float w, float h) {
    std::vector<Vec2> p;
    for (Vec2 f : fractions) p.push_back({f.x * w - w / 2, h / 2 - f.y * h});  // pixels, y down
    if (p.size() < 3) return;
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6f) return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float len = std::hypot(ex, ey);
      if (len < 1e-6f) continue;
      const float nx = sign * ey / len, ny = -sign * ex / len;
      edges.push_back({nx, ny, nx * a.x + ny * a.y});
    }
  }

  float distance(float x, float y) const {
    if (edges.empty()) return 1e9f;
    float d = -1e9f;
    for (const auto& e : edges) d = std::max(d, e.nx * x + e.ny * y - e.c);
    return d;
  }
};

float quarter(float v) { return std::round(v * 4) / 4; }

}  // namespace

std::string ShapeSpec::cacheKey() const {
  std::string key = std::to_string(static_cast<int>(shape));
  for (float v : {width, height, radius, thickness}) key += ':' + std::to_string(quarter(v));
  // Polygon corners as fractions to a thousandth of the box.
  for (Vec2 p : points) {
    key += ';' + std::to_string(std::lround(p.x * 1000)) + ',' + std::to_string(std::lround(p.y * 1000));
  }
  return key;
}

ShapeMask rasterizeShape(const ShapeSpec& spec) {
  ShapeMask mask;
  const float w = std::max(0.0f, quarter(spec.width));
  const float h = std::max(0.0f, quarter(spec.height));
  const float r = std::max(0.0f, quarter(spec.radius));
  const float t = std::max(0.0f, quarter(spec.thickness));
  mask.width = static_cast<int>(std::ceil(w)) + 2;
  mask.height = static_cast<int>(std::ceil(h)) + 2;
  mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);

  const float halfW = w / 2, halfH = h / 2;
  const ConvexPolygon polygon(spec.shape == Shape::Polygon ? spec.points : std::vector<Vec2>{}, w, h);
  auto distance = [&](float x, float y) {
    switch (spec.shape) {
      case Shape::Circle:
        return ellipse(x, y, halfW, halfH);
      case Shape::Ring:
        if (t >= std::min(halfW, halfH)) return ellipse(x, y, halfW, halfH);
        return std::max(ellipse(x, y, halfW, halfH), -ellipse(x, y, halfW - t, halfH - t));
      case Shape::Outline:
        if (t >= std::min(halfW, halfH)) return roundedBox(x, y, halfW, halfH, r);
        return std::max(roundedBox(x, y, halfW, halfH, r),
                        -roundedBox(x, y, halfW - t, halfH - t, std::max(r - t, 0.0f)));
      case Shape::Polygon:
        return polygon.distance(x, y);
      case Shape::Rect:
        return roundedBox(x, y, halfW, halfH, 0);
      default:
        return roundedBox(x, y, halfW, halfH, r);
    }
  };
  // Pixel centres relative to the mask's centre, which is the shape's centre.
  for (int row = 0; row < mask.height; ++row) {
    const float y = row + 0.5f - mask.height / 2.0f;
    for (int col = 0; col < mask.width; ++col) {
      const float x = col + 0.5f - mask.width / 2.0f;
      const float coverage = std::clamp(0.5f - distance(x, y), 0.0f, 1.0f);
      mask.alpha[static_cast<std::size_t>(row) * mask.width + col] =
          static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  }
  return mask;
}

ShapeMask rasterizeCorner(Corner corner, int size, float radius, float thickness) {
  ShapeMask mask;
  mask.width = mask.height = std::max(size, 0);
  mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  const float r = std::max(0.0f, radius);
  const float innerR = std::max(r - thickness, 0.0f);
  // Distance of a point (u, v pixels from the rectangle's corner, inwards) to a corner of radius
  // `cr` whose straight edges run `inset` pixels in from the rectangle's edges.
  auto cornerDistance = [](float u, float v, float cr, float inset) {
    const float qx = cr + inset - u, qy = cr + inset - v;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - cr;
  };
  for (int row = 0; row < mask.height; ++row) {
    for (int col = 0; col < mask.width; ++col) {
      const float u = col + 0.5f, v = row + 0.5f;  // from the top-left corner
      float d = cornerDistance(u, v, r, 0);
      if (thickness > 0) d = std::max(d, -cornerDistance(u, v, innerR, thickness));
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
      const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
      const int x = right ? mask.width - 1 - col : col;
      const int y = bottom ? mask.height - 1 - row : row;
      mask.alpha[static_cast<std::size_t>(y) * mask.width + x] =
          static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  }
  return mask;
}

}  // namespace tb
