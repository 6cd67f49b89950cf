/*
 * Draws short item lists into an off-screen surface and reads pixels back to see what the renderer
 * did. Most tests go through draw(), which clears to the known background and renders on the
 * fixture's 720 x 1280 screen, then sample canvas points with at(). A table of shapes feeds one
 * parameterised test with points that must be covered and points that must stay clear. Other tests
 * make a second screen, to change the output size, to supply pictures from a folder or to compare
 * whole frames byte by byte.
 */
#include "platform/sdl/sdl_renderer.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/resources.h"
#include "offscreen_fixture.h"
#include "platform/sdl/png_decoder.h"
#include "platform/sdl/png_encoder.h"
#include "support/temp_dir.h"

namespace tb::test {
namespace {

using RendererTest = OffscreenTest;

// The margin of 10 keeps colours that are merely rounded from counting as mixed: between red 255
// and the background's 20, only 31 to 244 passes.
bool between(SDL_Color c, SDL_Color a, SDL_Color b) {
  // Strictly between two colours on the red channel (the shapes here are red on a dark blue).
  const int lo = std::min(a.r, b.r), hi = std::max(a.r, b.r);
  return c.r > lo + 10 && c.r < hi - 10;
}

TEST_F(RendererTest, FillsShapesWithTheirColourAndLeavesTheRestClear) {
  // Position is the centre, so the rectangle spans x 150 to 250 and y 970 to 1030. The points
  // below sit just inside and just outside those edges.
  draw({shape(Shape::Rect, {200, 1000}, {100, 60}, kRedColor)});
  EXPECT_TRUE(sameColor(at({200, 1000}), kRed)) << describe(at({200, 1000}));
  EXPECT_TRUE(sameColor(at({150.5f, 1000}), kRed));  // the first pixel inside the left edge
  EXPECT_TRUE(sameColor(at({149.5f, 1000}), kBackground));
  EXPECT_TRUE(sameColor(at({200, 1032}), kBackground));
  EXPECT_TRUE(sameColor(at({600, 100}), kBackground));
}

struct ShapeCase {
  const char* label;
  DrawItem item;
  std::vector<Vec2> covered;  // canvas points showing the colour
  std::vector<Vec2> clear;    // canvas points showing the background
};

// GoogleTest finds this by its name and argument type and prints the label instead of the raw
// bytes of the case.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

// Takes the item by value and returns the changed copy, so a table entry can set extra fields
// inside its initialiser.
DrawItem with(DrawItem item, auto change) {
  change(item);
  return item;
}

// Most cases use a box centred on (360, 640), so a 200 x 200 one spans x 260 to 460 and y 540 to
// 740. Clear points are chosen to catch a particular mistake. For the rounded rectangle with
// radius 40, the corner's arc is centred on (300, 700): (275, 725) is 35 away and covered, (265,
// 735) is 49 away and cut. The circle case has unequal sides and must become an ellipse, reaching
// only 50 units above its centre.
const ShapeCase kShapes[] = {
    {"RoundedRectCornersAreCut",
     with(shape(Shape::RoundedRect, {360, 640}, {200, 200}, kRedColor), [](DrawItem& i) { i.radius = 40; }),
     {{360, 640}, {262, 640}, {360, 738}, {275, 725}},
     {{262, 738}, {265, 735}, {458, 542}}},
    {"CircleIsRound",
     shape(Shape::Circle, {360, 640}, {200, 100}, kRedColor),
     {{360, 640}, {262, 640}, {360, 688}},
     {{270, 685}, {450, 595}, {360, 692}}},
    {"RingIsHollow",
     with(shape(Shape::Ring, {360, 640}, {200, 200}, kRedColor), [](DrawItem& i) { i.thickness = 20; }),
     {{265, 640}, {360, 735}, {445, 640}},
     {{360, 640}, {330, 640}, {268, 732}}},
    {"OutlineIsHollow",
     with(shape(Shape::Outline, {360, 640}, {200, 100}, kRedColor),
          [](DrawItem& i) {
            // The band lies inside the box: the left edge is at 260, so x 265 is on the 10-unit
            // line and 280 is already in the hollow. The radius cuts the corner at (262, 688).
            i.thickness = 10;
            i.radius = 20;
          }),
     {{265, 640}, {360, 685}, {455, 640}, {360, 595}},
     {{360, 640}, {262, 688}, {280, 640}}},
    {"PolygonPointsAreFractionsOfTheBoxWithYUp",
     with(shape(Shape::Polygon, {360, 640}, {200, 200}, kRedColor),
          [](DrawItem& i) {
            // The fractions map to an apex at (360, 740) and a base from (260, 540) to (460, 540).
            // With y taken downwards, (270, 730) would be covered and the test would fail.
            i.points = {{0.5f, 1}, {0, 0}, {1, 0}};
          }),
     {{360, 730}, {360, 560}, {270, 550}},
     {{270, 730}, {450, 730}}},
    {"RotationIsCounterClockwise",
     with(shape(Shape::Rect, {360, 640}, {300, 20}, kRedColor), [](DrawItem& i) { i.rotation = 45; }),
     {{460, 740}, {260, 540}},
     {{460, 540}, {260, 740}, {500, 640}}},
    {"LineRunsBetweenItsPoints",
     with(shape(Shape::Line, {}, {}, kRedColor),
          [](DrawItem& i) {
            // A line ignores centre and size and uses its end points. (320, 320) lies on the same
            // diagonal but 28 units past the end, so it must stay clear.
            i.from = {100, 100};
            i.to = {300, 300};
            i.thickness = 8;
          }),
     {{200, 200}, {120, 120}, {290, 290}},
     {{200, 100}, {100, 300}, {320, 320}}},
    {"MirroredPolygonFlips",
     with(shape(Shape::Polygon, {360, 640}, {200, -200}, kRedColor),
          [](DrawItem& i) {
            // The same triangle with a negative height has its apex at the bottom, so the upper
            // corners that were clear are now covered.
            i.points = {{0.5f, 1}, {0, 0}, {1, 0}};
          }),
     {{270, 730}, {450, 730}, {360, 560}},
     {{270, 550}, {450, 550}}},
    {"MirroredRoundedRectStillDraws",
     with(shape(Shape::RoundedRect, {360, 640}, {-200, 100}, kRedColor), [](DrawItem& i) { i.radius = 20; }),
     {{360, 640}, {262, 640}},
     {{262, 688}, {470, 640}}},
    {"InvisibleItemsDrawNothing",
     shape(Shape::Rect, {360, 640}, {200, 200}, kRedColor.withAlpha(0)),
     {},
     {{360, 640}}},
};

// The parameter comes from WithParamInterface, not TestWithParam, because OffscreenTest already
// derives from testing::Test and a second copy of that base would be ambiguous.
class ShapeDrawing : public OffscreenTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeDrawing, CoversItsAreaOnly) {
  draw({GetParam().item});
  for (Vec2 p : GetParam().covered) EXPECT_TRUE(sameColor(at(p), kRed)) << p << " is " << describe(at(p));
  for (Vec2 p : GetParam().clear)
    EXPECT_TRUE(sameColor(at(p), kBackground)) << p << " is " << describe(at(p));
}

// The labels become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeDrawing, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RendererTest, CurvedEdgesAreSoftened) {
  draw({shape(Shape::Circle, {360, 640}, {301, 301}, kRedColor)});
  // Along the diagonal the edge passes through pixels partly: some must be in between.
  int partial = 0;
  // The radius is 150.5, so the edge crosses the diagonal near d = 150.5 / 1.414 = 106, well
  // within the range scanned.
  for (int d = 90; d < 130; ++d) {
    if (between(at({360.5f + d, 640.5f + d}), kRed, kBackground)) ++partial;
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 3) << "the soft edge is about a pixel wide, not a blur";
}

TEST_F(RendererTest, TranslucentColoursBlendWithWhatIsBelow) {
  draw({shape(Shape::Rect, {360, 640}, {200, 200}, {1, 1, 1, 1}),
        shape(Shape::Rect, {360, 640}, {100, 100}, {0, 0, 0, 0.5f})});
  // Black at half alpha over white gives 255 x 0.5, about 128. The last check reads x 275, inside
  // the white square but left of the black one, which starts at 310.
  const SDL_Color mid = at({360, 640});
  EXPECT_NEAR(mid.r, 128, 2);
  EXPECT_EQ(mid.r, mid.g);
  EXPECT_TRUE(sameColor(at({275, 640}), {255, 255, 255, 255}));
}

TEST_F(RendererTest, LaterItemsDrawOnTop) {
  draw({shape(Shape::Rect, {360, 640}, {200, 200}, kRedColor),
        shape(Shape::Circle, {360, 640}, {50, 50}, {0, 1, 0, 1})});
  EXPECT_TRUE(sameColor(at({360, 640}), {0, 255, 0, 255}));
}

TEST_F(RendererTest, TheCanvasIsCentredInAWiderOutputWithBarsInTheClearColour) {
  auto wide = make(1000, 1280);
  // An item larger than the canvas is cut at the canvas's edge.
  wide->render(frame({shape(Shape::Rect, {360, 640}, {2000, 2000}, kRedColor)}));
  // The height fits at scale 1, which leaves 1000 - 720 = 280 columns, or 140 on each side. The
  // canvas therefore fills columns 140 to 859.
  const Viewport& v = wide->viewport();
  EXPECT_FLOAT_EQ(v.scale, 1);
  EXPECT_FLOAT_EQ(v.offsetX, 140);
  EXPECT_TRUE(sameColor(wide->pixel(139, 640), kBackground));
  EXPECT_TRUE(sameColor(wide->pixel(140, 640), kRed));
  EXPECT_TRUE(sameColor(wide->pixel(859, 640), kRed));
  EXPECT_TRUE(sameColor(wide->pixel(860, 640), kBackground));
}

TEST_F(RendererTest, TheCanvasScalesToASmallerOutput) {
  auto small = make(360, 640);
  small->render(frame({shape(Shape::Rect, {100, 100}, {100, 100}, kRedColor)}));
  EXPECT_FLOAT_EQ(small->viewport().scale, 0.5f);
  // Row 590 is (1280 - 100) x 0.5, since canvas y counts from the bottom.
  EXPECT_TRUE(sameColor(small->pixel(50, 590), kRed));         // canvas (100, 100) is pixel (50, 590)
  EXPECT_TRUE(sameColor(small->pixel(50, 560), kBackground));  // canvas (100, 160)
}

// Rows are compared one at a time over their pixels alone, because the pitch may include padding
// whose bytes mean nothing. The width times 4 relies on four bytes a pixel.
bool samePixels(const SdlOffscreen& a, const SdlOffscreen& b) {
  SDL_Surface* sa = a.surface();
  SDL_Surface* sb = b.surface();
  if (sa->w != sb->w || sa->h != sb->h) return false;
  for (int y = 0; y < sa->h; ++y) {
    const auto* ra = static_cast<const char*>(sa->pixels) + static_cast<std::ptrdiff_t>(y) * sa->pitch;
    const auto* rb = static_cast<const char*>(sb->pixels) + static_cast<std::ptrdiff_t>(y) * sb->pitch;
    if (std::memcmp(ra, rb, static_cast<std::size_t>(sa->w) * 4) != 0) return false;
  }
  return true;
}

// One frame that mixes rounded corners, a single rotated brick, bold numbers from 2 to 4096,
// Devanagari text with conjuncts and a translucent circle, so that a difference in any of these
// drawing paths shows up in the byte comparison.
DrawList sampleBoard() {
  DrawList list;
  list.clearColor = {0.95f, 0.93f, 0.9f, 1};
  for (int i = 0; i < 12; ++i) {
    DrawItem brick = shape(Shape::RoundedRect, {120.0f + (i % 4) * 160, 400.0f + (i / 4) * 160}, {140, 140},
                           {0.9f, 0.5f + i * 0.03f, 0.3f, 1});
    brick.radius = 17;
    brick.rotation = i == 5 ? 10.0f : 0.0f;
    list.items.push_back(brick);
    DrawItem number = shape(Shape::Text, brick.center, {120, 80}, {1, 1, 1, 1});
    number.text = std::to_string(2 << i);
    number.textStyle.bold = true;
    number.textStyle.size = 60;
    list.items.push_back(number);
  }
  DrawItem hindi = shape(Shape::Text, {360, 1100}, {600, 80}, {0.2f, 0.2f, 0.2f, 1});
  hindi.text = "अंक: १२३ क्षत्रिय";
  list.items.push_back(hindi);
  list.items.push_back(shape(Shape::Circle, {360, 200}, {91, 91}, {0.2f, 0.4f, 0.8f, 0.7f}));
  return list;
}

TEST_F(RendererTest, TheSameFrameGivesTheSameBytes) {
  const DrawList list = sampleBoard();
  // A separate screen has its own renderer, so equal bytes cannot come from sharing the first
  // one's cached textures.
  auto other = make();
  screen_->render(list);
  other->render(list);
  EXPECT_TRUE(samePixels(*screen_, *other));
  // And again from the caches of the first.
  screen_->render(list);
  EXPECT_TRUE(samePixels(*screen_, *other));
}

TEST_F(RendererTest, SavesAPngThatReadsBack) {
  TempDir dir;
  draw({shape(Shape::Rect, {360, 640}, {100, 100}, kRedColor)});
  const std::string path = dir.file("shot.png");
  std::string error;
  ASSERT_TRUE(screen_->savePng(path, &error)) << error;
  sdl::Surface back = DecodePng(path, &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->w, 720);
  EXPECT_EQ(back->h, 1280);
  // Converted to a format whose pixel is one 32-bit value that SDL_GetRGBA can split. The sample
  // is column 360, row 640, the middle of the red square.
  sdl::Surface argb(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_Color c;
  Uint32 value;
  std::memcpy(&value, static_cast<const char*>(argb->pixels) + 640 * argb->pitch + 360 * 4, 4);
  SDL_GetRGBA(value, argb->format, &c.r, &c.g, &c.b, &c.a);
  EXPECT_TRUE(sameColor(c, kRed)) << describe(c);
}

TEST_F(RendererTest, SavingWhereNoFileCanBeMadeFailsWithAMessage) {
  std::string error;
  EXPECT_FALSE(screen_->savePng("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST_F(RendererTest, PicturesComeFromTheCatalogTintedAndMissingOnesDrawNothing) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Icons");
  // A white picture multiplied by the item's colour shows exactly that colour, so the tint can be
  // checked as plain blue.
  sdl::Surface white(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
  std::vector<unsigned char> png;
  std::string error;
  ASSERT_TRUE(EncodePng(*white, png, &error)) << error;
  std::ofstream(dir.path() / "Icons" / "dot.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Declared before the screen that is given a pointer to it, so it outlives that screen. It
  // shares log_, which brings its messages into lines_.
  Resources resources(dir.path(), log_);
  auto screen = make(720, 1280, &resources);

  DrawItem dot = shape(Shape::Picture, {200, 200}, {64, 64}, {0, 0, 1, 1});
  dot.picture = "Icons/dot";
  DrawItem missing = shape(Shape::Picture, {500, 200}, {64, 64}, {1, 1, 1, 1});
  missing.picture = "Icons/none";
  // Two frames, so that the count below proves a missing picture is reported once and not again on
  // every frame.
  for (int frameNo = 0; frameNo < 2; ++frameNo) screen->render(frame({dot, missing}));
  EXPECT_TRUE(sameColor(at(*screen, {200, 200}), {0, 0, 255, 255})) << describe(at(*screen, {200, 200}));
  EXPECT_TRUE(sameColor(at(*screen, {500, 200}), kBackground));
  EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                          [](const auto& l) { return l.find("Icons/none") != std::string::npos; }),
            1);
}

TEST_F(RendererTest, TexturesOfSizesNoLongerDrawnAreDropped) {
  // A coin that grows a little every frame, as in an animation, for fifteen seconds of frames.
  for (int i = 0; i < 900; ++i) {
    // The side goes from 20 to 244.75 in quarter steps, so no two of the 900 frames ask for the
    // same size. The limit of 300 below is a third of that number.
    const float side = 20 + i * 0.25f;
    screen_->render(frame({shape(Shape::Circle, {360, 640}, {side, side}, kRedColor)}));
  }
  EXPECT_TRUE(sameColor(at({360, 640}), kRed));
  EXPECT_LT(screen_->renderer().cachedTextures(), 300u);
}

}  // namespace
}  // namespace tb::test
