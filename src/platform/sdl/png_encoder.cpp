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

namespace {

// Encodes rows of B, G, R, A bytes as an opaque RGB picture; false when libpng fails. Kept apart
// from the caller's objects, since libpng reports errors by longjmp.
bool encodeBgraRows(png_bytep* rows, png_uint_32 width, png_uint_32 height, std::vector<unsigned char>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto& buffer = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
        buffer.insert(buffer.end(), data, data + length);
      },
      nullptr);
  // Three bytes a pixel: a screenshot is opaque.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // No filter and the fastest deflate: a frame is flat colours and long runs, which deflate finds
  // as they stand (a fifth faster than with the Sub filter, and smaller).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_BGR | PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A frame is ARGB8888, in memory B, G, R, A on this byte order: libpng reads it as it stands,
  // swapping to RGB and dropping the fourth byte row by row, so no copy of the picture is made.
  // Other formats are converted to it first.
  sdl::Surface converted;
  SDL_Surface* argb = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN) {
    converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
    argb = converted.get();
  }
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  std::vector<png_bytep> rows(static_cast<std::size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y)
    rows[y] = static_cast<png_bytep>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
  // Growing the buffer a chunk at a time would copy it again and again; a frame's PNG is rarely
  // more than an eighth of its pixels.
  out.reserve(out.size() + static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h) / 8);
  const bool encoded =
      encodeBgraRows(rows.data(), static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), out);
  if (locked) SDL_UnlockSurface(argb);
  return encoded || fail("the PNG encoder failed");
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
