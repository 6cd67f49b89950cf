/*
 * Checks how the 720x1280 canvas is fitted into outputs of other shapes, and that points map from
 * canvas to pixels and back with y flipped.
 */
#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// An output size in pixels and the fit expected for it; the offsets are the margin on each side.
struct FitCase {
  int width, height;
  float scale, offsetX, offsetY;
};

TEST(Viewport, FitsTheCanvasUniformlyAndCentresIt) {
  for (const FitCase& c :
       {FitCase{720, 1280, 1, 0, 0}, FitCase{450, 800, 0.625f, 0, 0}, FitCase{1000, 1280, 1, 140, 0},
        FitCase{720, 1480, 1, 0, 100}, FitCase{1920, 1080, 0.84375f, 656.25f, 0}}) {
    // The smaller ratio wins: for 1920x1080 that is 1080 / 1280 = 0.84375, the canvas becomes
    // 607.5 wide, and (1920 - 607.5) / 2 = 656.25 is left on each side.
    const Viewport v = Viewport::fit({720, 1280}, c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.width << "x" << c.height;
  }
}

TEST(Viewport, MapsPixelsToCanvasUnitsWithYFlippedAndBack) {
  const Viewport v = Viewport::fit({720, 1280}, 1000, 1280);
  EXPECT_EQ(v.toPixel({0, 0}), (Vec2{140, 1280}));    // the canvas's lower-left corner
  EXPECT_EQ(v.toPixel({720, 1280}), (Vec2{860, 0}));  // its upper-right corner
  EXPECT_EQ(v.toCanvas(140, 1280), (Vec2{0, 0}));
  EXPECT_EQ(v.toCanvas(500, 0), (Vec2{360, 1280}));

  // Here the scale is 1.25 with 800 pixels above and below, so scale and offset both take part in
  // the round trip.
  const Viewport hiDpi = Viewport::fit({720, 1280}, 900, 3200);
  for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{17.5f, 1203.25f}}) {
    const Vec2 pixel = hiDpi.toPixel(p);
    const Vec2 back = hiDpi.toCanvas(pixel.x, pixel.y);
    EXPECT_NEAR(back.x, p.x, 1e-3) << p;
    EXPECT_NEAR(back.y, p.y, 1e-3) << p;
  }
}

TEST(Viewport, AnEmptyOutputKeepsAUsableMapping) {
  const Viewport v = Viewport::fit({720, 1280}, 0, 0);
  // A scale of zero could not be undone to give a finite canvas point.
  EXPECT_GT(v.scale, 0);
  const Vec2 c = v.toCanvas(10, 10);
  EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

}  // namespace
}  // namespace tb
