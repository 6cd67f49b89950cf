#include "platform/sdl/png_decoder.h"

#if TB_HAVE_LIBPNG
#include <png.h>
#else
#include <SDL_image.h>
#endif

namespace tb {

#if TB_HAVE_LIBPNG

sdl::Surface DecodePng(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return sdl::Surface();
  };
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return fail(image.message);
  // Straight (not premultiplied) alpha, R G B A in memory: what the texture cache expects.
  image.format = PNG_FORMAT_RGBA;
  sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    png_image_free(&image);
    return fail(std::string("cannot make a surface: ") + SDL_GetError());
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr))
    return fail(image.message);
  return surface;
}

#else  // the browser build has no libpng; SDL_image reads its pictures

sdl::Surface DecodePng(const std::filesystem::path& path, std::string* error) {
  sdl::Surface surface(IMG_Load(path.string().c_str()));
  if (!surface && error) *error = IMG_GetError();
  return surface;
}

#endif

}  // namespace tb
