#include "platform/sdl/png_encoder.h"

#if TB_HAVE_LIBPNG
#include <png.h>
#include <zlib.h>
#else
#include <SDL_image.h>
#endif

#include "platform/sdl/sdl_handles.h"

namespace tb {

#if TB_HAVE_LIBPNG

bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Three bytes a pixel, in PNG's order: a screenshot is opaque.
  sdl::Surface rgb(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return fail("cannot start a PNG encoder");
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(rgb->h));
  for (int y = 0; y < rgb->h; ++y)
    rows[y] = static_cast<png_bytep>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
  // libpng reports errors by longjmp: nothing with a destructor may be made from here on.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail("the PNG encoder failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto& buffer = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
        buffer.insert(buffer.end(), data, data + length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // One cheap filter and the fastest deflate: flat colours and long runs are what a frame holds.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

#else  // the browser build has no libpng; SDL_image's own encoder serves it

namespace {

// An SDL stream that appends to a byte buffer, for SDL_image's encoder.
SDL_RWops* bufferStream(std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only asked where the stream stands; PNG writing never moves back.
    if (whence != RW_SEEK_CUR) return SDL_SetError("a PNG buffer cannot seek");
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& buffer = *static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error) {
  SDL_RWops* stream = bufferStream(out);
  if (stream && IMG_SavePNG_RW(&surface, stream, /*freedst=*/1) == 0) return true;
  if (error) *error = IMG_GetError();
  return false;
}

#endif

}  // namespace tb
