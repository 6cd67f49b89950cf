#include "platform/sdl/sdl_offscreen.h"

#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace tb {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(const FontSet& fonts, Resources* resources, Log& log,
                                                   std::string* error, int width, int height) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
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

SdlOffscreen::~SdlOffscreen() {
  renderer_.reset();  // its textures belong to the SDL renderer, which goes next
  sdlRenderer_.reset();
}

void SdlOffscreen::render(const DrawList& frame) {
  renderer_->render(frame);
  SDL_RenderFlush(sdlRenderer_.get());
}

namespace {

// An SDL stream that appends to a byte buffer, so the PNG is encoded in memory and written
// with every error checked: SDL's own file stream ignores a failing close, and a full disk
// would pass for a saved picture.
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

bool SdlOffscreen::savePng(const std::string& path, std::string* error) const {
  std::vector<unsigned char> png;
  SDL_RWops* stream = bufferStream(png);
  if (!stream || IMG_SavePNG_RW(surface_.get(), stream, /*freedst=*/1) != 0) {
    if (error) *error = "Cannot write the screenshot " + path + ": " + IMG_GetError();
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "Cannot write the screenshot " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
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
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  std::uint32_t value = 0;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  SDL_UnlockSurface(s);
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace tb
