#include "platform/sdl/text_renderer.h"

#include <fstream>

#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "support/temp_dir.h"

namespace tb::test {
namespace {

// The pixels that differ from the background, in output pixels (y down).
struct Ink {
  int count = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  float centreX() const { return (minX + maxX) / 2.0f; }
  float centreY() const { return (minY + maxY) / 2.0f; }
};

Ink inkOf(const SdlOffscreen& screen) {
  Ink ink;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (sameColor(screen.pixel(x, y), kBackground, 8)) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  return ink;
}

DrawItem text(std::string s, Vec2 centre, Vec2 box, float size, bool bold = false) {
  DrawItem item = shape(Shape::Text, centre, box, {1, 1, 1, 1});
  item.text = std::move(s);
  item.textStyle.size = size;
  item.textStyle.bold = bold;
  return item;
}

class TextTest : public OffscreenTest {
 protected:
  // The box of an item centred at (360, 640) in output pixels.
  static void expectInside(const Ink& ink, Vec2 box) {
    EXPECT_GT(ink.count, 50);
    EXPECT_GE(ink.minX, 360 - box.x / 2);
    EXPECT_LE(ink.maxX, 360 + box.x / 2);
    EXPECT_GE(ink.minY, 640 - box.y / 2);
    EXPECT_LE(ink.maxY, 640 + box.y / 2);
  }
};

TEST_F(TextTest, DrawsInsideItsBoxAndNowhereElse) {
  draw({text("2048", {360, 640}, {240, 100}, 64, true)});
  expectInside(inkOf(*screen_), {240, 100});
}

TEST_F(TextTest, ShrinksLongTextToFitTheBox) {
  DrawItem item = text("1234567890123", {360, 640}, {200, 120}, 100, true);
  EXPECT_LT(screen_->renderer().text().pixelSizeFor(item, screen_->viewport()), 40);
  draw({item});
  expectInside(inkOf(*screen_), {200, 120});

  item.textStyle.shrinkToFit = false;
  EXPECT_EQ(screen_->renderer().text().pixelSizeFor(item, screen_->viewport()), 100);
  draw({item});
  EXPECT_LT(inkOf(*screen_).minX, 260) << "without shrinking the line runs past the box";
}

TEST_F(TextTest, AlignsInsideTheBox) {
  const Vec2 box{400, 300};  // left 160, right 560, top 490, bottom 790 in pixels
  auto inkFor = [&](HAlign h, VAlign v) {
    DrawItem item = text("42", {360, 640}, box, 60);
    item.textStyle.hAlign = h;
    item.textStyle.vAlign = v;
    draw({item});
    return inkOf(*screen_);
  };
  EXPECT_NEAR(inkFor(HAlign::Left, VAlign::Middle).minX, 160, 10);
  EXPECT_NEAR(inkFor(HAlign::Right, VAlign::Middle).maxX, 560, 10);
  EXPECT_NEAR(inkFor(HAlign::Center, VAlign::Middle).centreX(), 360, 4);
  EXPECT_NEAR(inkFor(HAlign::Center, VAlign::Top).minY, 490, 20);
  EXPECT_NEAR(inkFor(HAlign::Center, VAlign::Bottom).maxY, 790, 20);
  EXPECT_NEAR(inkFor(HAlign::Center, VAlign::Middle).centreY(), 640, 8);
}

TEST_F(TextTest, TakesTheItemsColour) {
  DrawItem item = text("8", {360, 640}, {200, 200}, 150, true);
  item.color = {0, 0.5f, 1, 1};
  draw({item});
  EXPECT_TRUE(sameColor(at({360, 640}), {0, 128, 255, 255})) << describe(at({360, 640}));
}

TEST_F(TextTest, SeparateLinesStackDownwards) {
  draw({text("1", {360, 640}, {400, 400}, 60)});
  const Ink one = inkOf(*screen_);
  draw({text("1\n1", {360, 640}, {400, 400}, 60)});
  const Ink two = inkOf(*screen_);
  EXPECT_GT(two.maxY - two.minY, 2 * (one.maxY - one.minY));
  EXPECT_NEAR(two.centreY(), 640, 10);
}

TEST_F(TextTest, IsRasterisedAtTheOutputsPixelSize) {
  auto big = make(1440, 2560);
  big->render(frame({}));
  const DrawItem item = text("7", {360, 640}, {200, 200}, 40);
  EXPECT_EQ(big->renderer().text().pixelSizeFor(item, big->viewport()), 80);
  EXPECT_EQ(screen_->renderer().text().pixelSizeFor(item, screen_->viewport()), 40);
}

TEST_F(TextTest, DevanagariUsesTheDevanagariFont) {
  ASSERT_FALSE(fonts_.devanagari.empty()) << "install fonts-gargi or fonts-lohit-deva";
  const DrawItem hindi = text("क्षत्रिय कि", {360, 640}, {500, 120}, 60);
  EXPECT_EQ(screen_->renderer().text().faceFor(hindi), FontFace::Devanagari);
  EXPECT_EQ(screen_->renderer().text().faceFor(text("Score", {}, {}, 10, true)), FontFace::Bold);
  draw({hindi});
  const Ink shaped = inkOf(*screen_);
  expectInside(shaped, {500, 120});

  // The Latin font has no Devanagari glyphs: the same text set in it looks different.
  FontSet latinOnly = fonts_;
  latinOnly.devanagari.clear();
  std::string error;
  auto latin = SdlOffscreen::create(latinOnly, nullptr, log_, &error);
  ASSERT_NE(latin, nullptr) << error;
  latin->render(frame({hindi}));
  const Ink boxes = inkOf(*latin);
  EXPECT_TRUE(shaped.count != boxes.count || shaped.minX != boxes.minX || shaped.maxX != boxes.maxX);
}

// Bold Hindi (titles, button labels) is set in a bold Devanagari face, so it stands as heavy as
// the bold Latin text beside it: more ink than the same words in the regular face.
TEST_F(TextTest, BoldDevanagariUsesTheBoldDevanagariFace) {
  ASSERT_FALSE(fonts_.devanagari.empty()) << "install fonts-gargi or fonts-lohit-deva";
  const DrawItem regular = text("कैसे खेलें", {360, 640}, {600, 120}, 60);
  DrawItem bold = regular;
  bold.textStyle.bold = true;
  EXPECT_EQ(screen_->renderer().text().faceFor(regular), FontFace::Devanagari);
  EXPECT_EQ(screen_->renderer().text().faceFor(bold), FontFace::DevanagariBold);
  draw({regular});
  const Ink thin = inkOf(*screen_);
  draw({bold});
  const Ink heavy = inkOf(*screen_);
  expectInside(heavy, {600, 120});
  EXPECT_GT(heavy.count, thin.count * 11 / 10);
}

// A wrapping text breaks between words to stay inside its box's width, at the size asked for,
// where a text that does not wrap shrinks to fit its one long line.
TEST_F(TextTest, WrappingTextBreaksBetweenWordsAndKeepsItsSize) {
  DrawItem item =
      text("Touch a column to move the falling brick there and lift to drop it", {360, 640}, {400, 300}, 28);
  item.textStyle.vAlign = VAlign::Top;
  const int unwrapped = screen_->renderer().text().pixelSizeFor(item, screen_->viewport());
  item.textStyle.wrap = true;
  EXPECT_EQ(screen_->renderer().text().pixelSizeFor(item, screen_->viewport()), 28);
  EXPECT_LT(unwrapped, 28);
  draw({item});
  const Ink ink = inkOf(*screen_);
  expectInside(ink, {400, 300});
  EXPECT_GT(ink.maxY - ink.minY, 3 * 28) << "several lines";
}

// A line is centred by its body, not by the font's box: Devanagari fonts keep room far above the
// headline for the marks written over it, and centring that box sets the words visibly low.
TEST_F(TextTest, CentresALineByItsBody) {
  ASSERT_FALSE(fonts_.devanagari.empty()) << "install fonts-gargi or fonts-lohit-deva";
  for (const char* line : {"कमल", "HELLO"}) {
    SCOPED_TRACE(line);
    draw({text(line, {360, 640}, {500, 200}, 64)});
    EXPECT_NEAR(inkOf(*screen_).centreY(), 640, 3);
  }
}

// Text converted for a legacy Devanagari font is set in that font when one is configured, and
// never in it otherwise; unconverted Hindi keeps the Unicode Devanagari font.
TEST_F(TextTest, ConvertedHindiUsesTheLegacyFontOnlyWhenOneIsConfigured) {
  DrawItem converted = text("[ksysa", {360, 640}, {500, 120}, 60);
  converted.textStyle.legacyFont = true;
  EXPECT_EQ(screen_->renderer().text().faceFor(converted), FontFace::Regular);
  FontSet withLegacy = fonts_;
  withLegacy.legacyDevanagari = fonts_.regular;  // any font file stands in for the legacy one
  std::string error;
  auto legacy = SdlOffscreen::create(withLegacy, nullptr, log_, &error);
  ASSERT_NE(legacy, nullptr) << error;
  EXPECT_EQ(legacy->renderer().text().faceFor(converted), FontFace::LegacyDevanagari);
  EXPECT_EQ(legacy->renderer().text().faceFor(text("Score", {}, {}, 10)), FontFace::Regular);
}

// A font file that is gone or is no font draws nothing and is reported once, naming the file and
// why, however many sizes ask for it.
TEST_F(TextTest, AFontThatCannotBeOpenedDrawsNothingAndIsReportedOnce) {
  TempDir dir;
  const std::string notAFont = dir.file("not-a-font.ttf");
  std::ofstream(notAFont) << "no glyphs here";
  struct Case {
    std::string path;
    std::string why;
  };
  for (const Case& c : {Case{dir.file("missing.ttf"), "No such file"}, Case{notAFont, ""},
                        Case{dir.path().string(), "not a file"}}) {
    FontSet broken = fonts_;
    broken.regular = c.path;
    lines_.clear();
    std::string error;
    auto screen = SdlOffscreen::create(broken, nullptr, log_, &error);
    ASSERT_NE(screen, nullptr) << error;
    for (const float size : {40.0f, 60.0f})
      screen->render(frame({text("Score", {360, 640}, {500, 200}, size)}));
    EXPECT_EQ(inkOf(*screen).count, 0) << c.path;
    ASSERT_EQ(lines_.size(), 1u) << c.path;
    EXPECT_NE(lines_[0].find(c.path), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find(c.why), std::string::npos) << lines_[0];
  }
}

TEST(TextRendererScript, FindsDevanagariByItsCodePoints) {
  struct Case {
    const char* text;
    bool devanagari;
  };
  for (const Case& c : {Case{"Score 2048", false}, Case{"अ", true}, Case{"१२३", true}, Case{"ॐ", true},
                        Case{"x ऀ", true}, Case{"€ ü", false}, Case{"ঀ", false}, Case{"", false}}) {
    EXPECT_EQ(TextRenderer::hasDevanagari(c.text), c.devanagari) << c.text;
  }
}

}  // namespace
}  // namespace tb::test
