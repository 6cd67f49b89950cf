// The game's window: resizable, portrait, sharp on high-DPI screens, drawing with an accelerated
// renderer on a GPU and with the software renderer otherwise (see renderer_choice.h). It turns SDL's events
// into PlatformEvents and can sleep until one arrives, so an idle board draws nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/platform_event.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_renderer.h"

namespace tb {

class Log;
class Resources;

struct WindowOptions {
  std::string title = "Tindlebox";
  int width = 450;  // logical size; the pixels may be more on a high-DPI screen
  int height = 800;
  bool vsync = true;
  RendererSetting renderer = RendererSetting::Auto;  // see renderer_choice.h
};

class SdlWindow final : public RenderBackend {
 public:
  // Null, with `error` saying why, when there is no video driver or window system (the app then
  // points to --headless). `resources` (may be null) supplies the pictures.
  static std::unique_ptr<SdlWindow> open(const FontSet& fonts, Resources* resources, Log& log,
                                         std::string* error, const WindowOptions& options = {});
  // Sets what SDL's window system libraries read from the environment (open does it too). Call
  // it before starting other threads: changing the environment beside a thread that reads it is
  // unsafe.
  static void PrepareEnvironment();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws the frame and shows it.
  void render(const DrawList& frame) override;
  // Where the canvas sits in the window's pixels: the last frame's, or the current size's
  // mapping for the last canvas size after a resize.
  Viewport viewport() const;

  // Every event waiting now.
  std::vector<PlatformEvent> poll();
  // Sleeps until an event arrives or `timeoutMs` passes, then returns every waiting event
  // (empty after a timeout, or when what arrived means nothing to the game).
  std::vector<PlatformEvent> waitEvent(int timeoutMs);

  // The window's size in its logical units (its shape decides the canvas).
  Vec2i size() const;
  bool isSoftware() const { return software_; }
  // The pictures' source, for a window opened before the game that supplies them was built.
  void setResources(Resources* resources) { renderer_->setResources(resources); }
  SDL_Window* sdlWindow() const { return window_.get(); }

 private:
  SdlWindow() = default;
  std::optional<PlatformEvent> translate(const SDL_Event& event);
  Vec2 windowToCanvas(float x, float y) const;

  bool videoStarted_ = false;
  sdl::Window window_;
  sdl::Renderer sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  Vec2 canvasSize_{720, 1280};
  bool software_ = false;
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;  // the finger acting as the pointer
  // What the window system last said: a window opens shown, whole and, until told otherwise,
  // looked at (a window system without focus events never stops the game).
  bool focused_ = true;
  bool minimized_ = false;
  bool hidden_ = false;
};

}  // namespace tb
