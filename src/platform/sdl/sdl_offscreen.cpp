/*
 * Draws frames into an ARGB surface in memory and hands the result back as a PNG file or as single
 * pixels. Creation stacks three layers, the surface, an SDL software renderer on it and the
 * SdlRenderer that draws through that, so teardown runs in the opposite order. Rendering ends with
 * a flush, so the readers can go straight to the surface.
 */
#include "platform/sdl/sdl_offscreen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/png_encoder.h"

namespace tb {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(const FontSet& fonts, Resources* resources, Log& log,
                                                   std::string* error, int width, int height) {
  // Reads SDL's last error, so call it right after the SDL call that failed.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Checked before anything is allocated: at 4 bytes a pixel, 16384 x 16384 already takes 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    if (error)
      *error = "Offscreen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is not possible";
    return nullptr;
  }
  std::unique_ptr<SdlOffscreen> out(new SdlOffscreen());
  out->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out->surface_) return fail("Offscreen: cannot make a surface");
  // The software renderer on a surface needs no video subsystem at all.
  out->sdlRenderer_.reset(SDL_CreateSoftwareRenderer(out->surface_.get()));
  if (!out->sdlRenderer_) return fail("Offscreen: cannot make a software renderer");
  out->renderer_ = std::make_unique<SdlRenderer>(out->sdlRenderer_.get(), fonts, resources, log);
  return out;
}

// The surface goes last, as a member after this body, since the SDL renderer draws into it.
SdlOffscreen::~SdlOffscreen() {
  renderer_.reset();  // its textures belong to the SDL renderer, which goes next
  sdlRenderer_.reset();
}

void SdlOffscreen::render(const DrawList& frame) {
  renderer_->render(frame);
  // SDL may queue draw commands, and nothing is presented here to push them out to the surface.
  SDL_RenderFlush(sdlRenderer_.get());
}

bool SdlOffscreen::savePng(const std::string& path, std::string* error) const {
  // Encoded in memory first, and then written with every error checked: a full disk must not
  // pass for a saved picture.
  std::vector<unsigned char> png;
  std::string why;
  if (!EncodePng(*surface_, png, &why)) {
    if (error) *error = "Cannot write the screenshot " + path + ": " + why;
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "Cannot write the screenshot " + path + ": " + std::strerror(errno);
    return false;
  }
  // The flush brings out errors that buffering would hide until the close.
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  // Kept now because fclose, which must run even after a failed write, may change errno.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  if (error)
    *error = "Cannot write the screenshot " + path + ": " + std::strerror(written ? errno : writeErrno);
  return false;
}

SDL_Color SdlOffscreen::pixel(int x, int y) const {
  SDL_Surface* s = surface_.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  SDL_LockSurface(s);
  // Rows lie `pitch` bytes apart, which can be more than 4 * w; with a pitch of 2880, pixel (10,
  // 2) starts at byte 5800.
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  std::uint32_t value = 0;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  SDL_UnlockSurface(s);
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace tb
