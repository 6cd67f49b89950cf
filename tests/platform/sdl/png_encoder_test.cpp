#include "platform/sdl/png_encoder.h"

#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "platform/sdl/png_decoder.h"
#include "support/temp_dir.h"

namespace tb::test {
namespace {

// A frame encodes to the same colours whatever the surface's pixel format: the frame's own
// format is read as it stands in memory, any other is converted first.
TEST(PngEncoder, EveryPixelFormatReadsBackWithItsColours) {
  const SDL_Color pixels[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                  {{12, 34, 56, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}};
  TempDir dir;
  for (const Uint32 format :
       {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB565}) {
    const char* name = SDL_GetPixelFormatName(format);
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format));
    ASSERT_NE(surface, nullptr) << name;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const SDL_Color c = pixels[y][x];
        const SDL_Rect one{x, y, 1, 1};
        SDL_FillRect(surface.get(), &one, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
      }
    }
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(EncodePng(*surface, png, &error)) << name << ": " << error;
    const std::string path = dir.file("frame.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    sdl::Surface back = DecodePng(path, &error);
    ASSERT_NE(back, nullptr) << name << ": " << error;
    ASSERT_EQ(back->w, 3);
    ASSERT_EQ(back->h, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const auto* p = static_cast<const unsigned char*>(back->pixels) + y * back->pitch + x * 4;
        const SDL_Color want = pixels[y][x];
        // RGB565 keeps 5 or 6 bits a channel.
        const int slack = format == SDL_PIXELFORMAT_RGB565 ? 8 : 0;
        EXPECT_NEAR(p[0], want.r, slack) << name << " at " << x << ',' << y;
        EXPECT_NEAR(p[1], want.g, slack) << name << " at " << x << ',' << y;
        EXPECT_NEAR(p[2], want.b, slack) << name << " at " << x << ',' << y;
        EXPECT_EQ(p[3], 255) << name << " at " << x << ',' << y;
      }
    }
  }
}

// A picture deflated in bands reads back whole, whatever the count: each band's end must join
// the next, and the rows' checksum is combined from the bands'. Noise, so no band compresses to
// a run a mistake could hide in; odd sizes, so bands differ in rows and rows in bytes.
TEST(PngEncoder, PictureInBandsReadsBackPixelForPixel) {
  constexpr int kWidth = 601;  // wide enough that a band of noise outgrows the first output block
  constexpr int kHeight = 301;
  sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  std::mt19937 noise(7);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / 4;
    // The top half noise, the bottom half flat, so some bands deflate to almost nothing.
    for (int x = 0; x < kWidth; ++x) row[x] = y < kHeight / 2 ? (noise() | 0xff000000u) : 0xff336699u;
  }
  TempDir dir;
  struct Case {
    int bands;
    const char* what;
  } cases[] = {{0, "as many as the cores"}, {1, "one"}, {2, "two"}, {7, "seven, of uneven rows"},
               {kHeight, "one a row"}, {kHeight * 3, "more than the rows"}};
  for (const Case& c : cases) {
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(EncodePng(*surface, png, &error, c.bands)) << c.what << ": " << error;
    const std::string path = dir.file("bands.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    sdl::Surface back = DecodePng(path, &error);
    ASSERT_NE(back, nullptr) << c.what << ": " << error;
    ASSERT_EQ(back->w, kWidth);
    ASSERT_EQ(back->h, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Uint32 argb = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        const auto* p = static_cast<const unsigned char*>(back->pixels) + y * back->pitch + x * 4;
        const bool same = p[0] == ((argb >> 16) & 0xff) && p[1] == ((argb >> 8) & 0xff) && p[2] == (argb & 0xff) &&
                          p[3] == 255;
        if (!same && wrong++ == 0) ADD_FAILURE() << c.what << ": first wrong pixel at " << x << ',' << y;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

}  // namespace
}  // namespace tb::test
