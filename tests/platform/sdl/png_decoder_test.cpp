/*
 * Decodes small PNG files written to a temporary folder and checks both the pixels and the
 * failures. One embedded picture serves both tests: whole, it must decode to known bytes; cut
 * short, it must be refused with a message.
 */
#include "platform/sdl/png_decoder.h"

#include <array>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tb::test {
namespace {

// Two pixels: opaque red, then blue at half alpha.
constexpr std::array<unsigned char, 71> kTwoPixels = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The temporary stream is closed at the end of its statement, so the file is complete before its
// path is returned. Binary mode keeps the bytes from being translated.
std::string write(const TempDir& dir, const std::string& name, const unsigned char* bytes, std::size_t size) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return path;
}

TEST(PngDecoder, ReadsStraightRgbaInMemoryOrder) {
  TempDir dir;
  std::string error;
  sdl::Surface surface = DecodePng(write(dir, "two.png", kTwoPixels.data(), kTwoPixels.size()), &error);
  ASSERT_NE(surface, nullptr) << error;
  EXPECT_EQ(surface->w, 2);
  EXPECT_EQ(surface->h, 1);
  EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  // Blue stays 255 beside alpha 128: the colours are not multiplied by alpha. The picture has a
  // single row of 2 x 4 bytes, so the comparison need not consider the pitch.
  const std::array<unsigned char, 8> expected = {255, 0, 0, 255, 0, 0, 255, 128};
  EXPECT_EQ(std::memcmp(surface->pixels, expected.data(), expected.size()), 0);
}

TEST(PngDecoder, FilesThatAreNoPngFailWithAMessage) {
  TempDir dir;
  const unsigned char text[] = "not a picture";
  // The first 40 of the 71 bytes begin as a valid PNG does, so this file has to fail later in
  // decoding than the text file.
  const std::array<unsigned char, 40> cut = [] {
    std::array<unsigned char, 40> head{};
    std::memcpy(head.data(), kTwoPixels.data(), head.size());
    return head;
  }();
  for (const std::string& path : {dir.file("missing.png"), write(dir, "text.png", text, sizeof text),
                                  write(dir, "cut.png", cut.data(), cut.size())}) {
    // Fresh for each file, so one file's message cannot pass for the next one's.
    std::string error;
    EXPECT_EQ(DecodePng(path, &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

}  // namespace
}  // namespace tb::test
