#include "platform/sdl/sdl_window.h"

#include "engine/log.h"

namespace tb {
namespace {

std::optional<Key> keyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_r:
      return Key::R;
    case SDLK_n:
      return Key::N;
    case SDLK_p:
      return Key::P;
    case SDLK_m:
      return Key::M;
    case SDLK_t:
      return Key::T;
    case SDLK_u:
      return Key::U;
    case SDLK_y:
      return Key::Y;
    case SDLK_z:
      return Key::Z;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
      return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
      return Key::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
      return Key::Digit4;
    case SDLK_5:
    case SDLK_KP_5:
      return Key::Digit5;
    default:
      return std::nullopt;
  }
}

// The GL_RENDERER string of the current GL context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)";
// empty when the renderer is not GL.
std::string CurrentGlRenderer() {
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  if (!SDL_GL_GetCurrentContext()) return {};
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

void SdlWindow::PrepareEnvironment() {
  // Nothing is overwritten: what the player set is kept, and what is set already stays as it is.
  // The game takes no typed text, yet on X11 SDL opens an input method, which parses the locale's
  // compose table (half a megabyte, read a character at a time: most of the time to open a
  // window). An empty table skips that.
  SDL_setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
  // SDL looks for input methods and a screen saver on the session bus. Where there is none,
  // libdbus would start one: it forks and searches PATH for dbus-launch inside the window's
  // opening, and a fork beside the game's other threads can leave the child stuck on a lock one
  // of them held. Without a bus there is nothing to find, so it is told there is none.
  SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const FontSet& fonts, Resources* resources, Log& log,
                                           std::string* error, const WindowOptions& options) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + SDL_GetError() + ")";
    return nullptr;
  };
  // Touch is read as touch; SDL's imitation mouse events from it would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  PrepareEnvironment();
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("No display to open a window on");
  w->videoStarted_ = true;
  // With no window system SDL falls back to a driver that draws nowhere; a window there would be
  // a game nobody sees. Only when asked for by name (tests, scripted runs) is one used.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") &&
      !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
    if (error) *error = "No display to open a window on (no X11 or Wayland session found)";
    return nullptr;
  }
  const auto makeWindow = [&] {
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (w->window_) SDL_SetWindowMinimumSize(w->window_.get(), 180, 320);
    return static_cast<bool>(w->window_);
  };
  if (!makeWindow()) return fail("Cannot open a window");

  RendererFacts facts{HasGpuDevice(), std::nullopt};
  RendererChoice choice = ChooseRenderer(options.renderer, facts);
  std::string reason = options.renderer != RendererSetting::Auto ? "as set"
                       : facts.gpuDevice                         ? ""
                                                                 : "no GPU device";
  if (choice != RendererChoice::Software) {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->sdlRenderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!w->sdlRenderer_) {
      reason = std::string("no accelerated renderer: ") + SDL_GetError();
      choice = RendererChoice::Software;
    } else {
      facts.glRenderer = CurrentGlRenderer();
      if (choice == RendererChoice::TryGl) choice = ChooseRenderer(options.renderer, facts);
      if (!facts.glRenderer->empty()) reason = "GL: " + *facts.glRenderer;
      if (choice == RendererChoice::Software) {
        // The GL renderer made the window GL's; a fresh window draws through its own surface.
        w->sdlRenderer_.reset();
        w->window_.reset();
        if (!makeWindow()) return fail("Cannot open a window");
      }
    }
  }
  if (choice == RendererChoice::Software) {
    // Otherwise SDL would put the window's surface in a GL texture on X11, the very cost avoided.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->sdlRenderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->sdlRenderer_) return fail("Cannot draw in the window");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->sdlRenderer_.get(), &info) == 0) {
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  log.info(std::string("Window: drawing with the ") + (w->software_ ? "software" : "GL") + " renderer" +
           (reason.empty() ? "" : " (" + reason + ")"));
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_.get(), fonts, resources, log);
  return w;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();  // its textures first, then the SDL renderer, then the window
  sdlRenderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::render(const DrawList& frame) {
  canvasSize_ = frame.canvasSize;
  renderer_->render(frame);
  SDL_RenderPresent(sdlRenderer_.get());
}

Viewport SdlWindow::viewport() const { return renderer_->viewportFor(canvasSize_); }

Vec2i SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {w, h};
}

Vec2 SdlWindow::windowToCanvas(float x, float y) const {
  // Mouse positions come in the window's logical units; the renderer counts real pixels.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
  const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
  return viewport().toCanvas(x * sx, y * sy);
}

std::optional<PlatformEvent> SdlWindow::translate(const SDL_Event& e) {
  using Kind = PlatformEvent::Kind;
  auto only = [](Kind kind) {
    PlatformEvent out;
    out.kind = kind;
    return out;
  };
  auto attention = [&] {
    return only(focused_ && !minimized_ && !hidden_ ? Kind::PlayerBack : Kind::PlayerAway);
  };
  auto pointer = [&](Kind kind, float x, float y, bool pressed) {
    PlatformEvent out;
    out.kind = kind;
    out.canvas = windowToCanvas(x, y);
    out.pressed = pressed;
    return out;
  };
  switch (e.type) {
    case SDL_QUIT:
      return PlatformEvent{};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return PlatformEvent{};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          return only(Kind::WindowChanged);
        // Each of these may end or begin the player's looking; the three are kept apart, since a
        // window can come back from the taskbar without its focus.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          return attention();
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          return attention();
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = e.window.event == SDL_WINDOWEVENT_HIDDEN;
          return attention();
        default:
          return std::nullopt;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The device dropped its textures: make them again from the next frame.
      renderer_->dropTextures();
      return only(Kind::WindowChanged);
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_)
        return std::nullopt;
      mouseDown_ = true;
      return pointer(Kind::PointerDown, e.button.x, e.button.y, true);
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        return std::nullopt;
      mouseDown_ = false;
      return pointer(Kind::PointerUp, e.button.x, e.button.y, false);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return std::nullopt;
      return pointer(Kind::PointerMove, e.motion.x, e.motion.y, mouseDown_);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; other fingers are ignored.
      if (e.type == SDL_FINGERDOWN) {
        if (finger_ || mouseDown_) return std::nullopt;
        finger_ = e.tfinger.fingerId;
      } else if (finger_ != e.tfinger.fingerId) {
        return std::nullopt;
      }
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_.get(), &ww, &wh);
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                        : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                 : Kind::PointerMove;
      if (kind == Kind::PointerUp) finger_.reset();
      // Finger positions are fractions of the window.
      return pointer(kind, e.tfinger.x * ww, e.tfinger.y * wh, kind != Kind::PointerUp);
    }
    case SDL_KEYDOWN: {
      auto key = keyFor(e.key.keysym.sym);
      if (!key) return std::nullopt;
      PlatformEvent out = only(Kind::KeyDown);
      out.key = *key;
      out.repeat = e.key.repeat != 0;
      // Command on a Mac is the Ctrl of its shortcuts.
      const Uint16 mod = e.key.keysym.mod;
      out.modifiers = ((mod & (KMOD_CTRL | KMOD_GUI)) ? kCtrl : kNoModifier) |
                      ((mod & KMOD_SHIFT) ? kShift : kNoModifier);
      return out;
    }
    default:
      return std::nullopt;
  }
}

std::vector<PlatformEvent> SdlWindow::poll() {
  std::vector<PlatformEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (auto translated = translate(e)) out.push_back(*translated);
  }
  return out;
}

std::vector<PlatformEvent> SdlWindow::waitEvent(int timeoutMs) {
  std::vector<PlatformEvent> out;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, std::max(timeoutMs, 0)) == 1) {
    if (auto translated = translate(e)) out.push_back(*translated);
    auto rest = poll();
    out.insert(out.end(), rest.begin(), rest.end());
  }
  return out;
}

}  // namespace tb
