/*
 * Draws the world as it stands into an offscreen renderer, made on the first save and kept for
 * later ones; no frame is advanced here.
 */
#include "app/screenshooter.h"

#include "app/application.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_offscreen.h"

namespace tb {

Screenshooter::Screenshooter(Application& app) : app_(app) {}
// Defined here because unique_ptr needs the complete SdlOffscreen to delete it.
Screenshooter::~Screenshooter() = default;

bool Screenshooter::save(const std::string& path, std::string& error) {
  if (!offscreen_) {
    auto fonts = FontFinder::fromEnvironment().find(app_.context().log(), &error);
    if (!fonts) return false;
    const Vec2i size = app_.pictureSize();
    offscreen_ = SdlOffscreen::create(*fonts, &app_.context().resources(), app_.context().log(), &error,
                                      size.x, size.y);
    if (!offscreen_) return false;
  }
  offscreen_->render(app_.world().draw());
  return offscreen_->savePng(path, &error);
}

}  // namespace tb
