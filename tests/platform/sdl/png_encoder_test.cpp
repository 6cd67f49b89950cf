#include "platform/sdl/png_encoder.h"

#include <fstream>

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

}  // namespace
}  // namespace tb::test
