// A 720 x 1280 software canvas for the renderer's tests: one output pixel per canvas unit, the
// real fonts, and helpers to read pixels by canvas position.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_offscreen.h"

namespace tb::test {

// Runs while the fixture is being constructed, before its own log exists, hence the local log that
// drops its lines. A missing font is recorded as a failure and an empty set is returned, because a
// function with a return value cannot use the ASSERT macros.
inline FontSet systemFonts() {
  Log log([](LogLevel, std::string_view) {});
  std::string error;
  auto fonts = FontFinder::fromEnvironment().find(log, &error);
  if (!fonts) ADD_FAILURE() << error;
  return fonts.value_or(FontSet{});
}

inline DrawItem shape(Shape kind, Vec2 center, Vec2 size, Color color) {
  DrawItem item;
  item.shape = kind;
  item.center = center;
  item.size = size;
  item.color = color;
  return item;
}

// Alpha is not compared. The channels are promoted to int before the subtraction, so a negative
// difference does not wrap. The default tolerance of 2 allows for rounding in blending.
inline bool sameColor(SDL_Color a, SDL_Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(SDL_Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The two forms of each colour must stay in step: frames are cleared with the float one and pixels
// are compared with the byte one.
inline constexpr SDL_Color kBackground{20, 30, 40, 255};
inline constexpr Color kBackgroundColor{20 / 255.0f, 30 / 255.0f, 40 / 255.0f, 1};
inline constexpr SDL_Color kRed{255, 0, 0, 255};
inline constexpr Color kRedColor{1, 0, 0, 1};

class OffscreenTest : public testing::Test {
 protected:
  void SetUp() override { screen_ = make(); }

  std::unique_ptr<SdlOffscreen> make(int width = 720, int height = 1280, Resources* resources = nullptr) {
    std::string error;
    auto screen = SdlOffscreen::create(fonts_, resources, log_, &error, width, height);
    EXPECT_NE(screen, nullptr) << error;
    return screen;
  }

  DrawList frame(std::vector<DrawItem> items) const {
    DrawList list;
    list.clearColor = kBackgroundColor;
    list.items = std::move(items);
    return list;
  }

  void draw(std::vector<DrawItem> items) { screen_->render(frame(std::move(items))); }

  // The pixel under a canvas position.
  SDL_Color at(Vec2 canvas) const { return at(*screen_, canvas); }
  // The casts drop the fraction, so at scale 1 canvas x 150.5 reads pixel column 150. Canvas y
  // runs upwards and pixel rows downwards; toPixel() does the flip.
  static SDL_Color at(const SdlOffscreen& screen, Vec2 canvas) {
    const Vec2 p = screen.viewport().toPixel(canvas);
    return screen.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  FontSet fonts_ = systemFonts();
  // Declared before log_, whose sink appends to it. screen_ comes last, so it is destroyed first,
  // while the log and fonts it was created with still exist.
  std::vector<std::string> lines_;
  Log log_{[this](LogLevel, std::string_view line) { lines_.emplace_back(line); }};
  std::unique_ptr<SdlOffscreen> screen_;
};

}  // namespace tb::test
