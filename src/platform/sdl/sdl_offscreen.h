// Rendering without a window, for headless runs and screenshots: a software renderer drawing into
// a surface in memory. It needs no video driver and no display, and the same frame always gives
// the same bytes.
#pragma once

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_renderer.h"

namespace tb {

class Log;
class Resources;

class SdlOffscreen final : public RenderBackend {
 public:
  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;

  // Null, with `error` set, when the surface or renderer cannot be made.
  static std::unique_ptr<SdlOffscreen> create(const FontSet& fonts, Resources* resources, Log& log,
                                              std::string* error, int width = kDefaultWidth,
                                              int height = kDefaultHeight);
  ~SdlOffscreen() override;

  void render(const DrawList& frame) override;
  // Writes the last frame as a PNG; false (and `error`) when it cannot be written.
  bool savePng(const std::string& path, std::string* error = nullptr) const;

  const Viewport& viewport() const { return renderer_->viewport(); }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // The last frame's pixel at (x, y), y down; 0 outside the surface.
  SDL_Color pixel(int x, int y) const;
  SDL_Surface* surface() const { return surface_.get(); }
  SdlRenderer& renderer() { return *renderer_; }

 private:
  SdlOffscreen() = default;

  sdl::Surface surface_;
  sdl::Renderer sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace tb
