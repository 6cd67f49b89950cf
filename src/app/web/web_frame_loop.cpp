#include "app/web/web_frame_loop.h"

#include <SDL.h>
#include <algorithm>
#include <emscripten.h>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "app/application.h"
#include "app/event_delivery.h"
#include "app/state_dump.h"
#include "core/base_game_controller.h"
#include "core/board_game.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/browser_storage.h"
#include "platform/web/web_page.h"

// From src/platform/web/audio_resume.js: links in the helper SDL's browser audio calls.
extern "C" void tb_web_audio_support();

namespace tb {
namespace {

constexpr float kDragThresholdPixels = 10;
constexpr int kIdleWakeMs = 1000;

// Everything the loop runs on. It lives as long as the page, so it is made once and never freed;
// the browser owns the program's lifetime, not main().
struct WebGame {
  std::unique_ptr<Application> app;
  std::unique_ptr<BrowserStorage> storage;
  std::unique_ptr<SdlWindow> window;
  bool paused = false;
  bool redraw = true;
  bool firstFrameShown = false;
  bool audioTried = false;
  // Whether the player looks, as the page tells it: its tab is hidden, or the browser's window
  // went out of focus and nothing on the page has been touched since.
  bool pageHidden = false;
  bool blurred = false;
};

WebGame* game = nullptr;

void Resume() {
  if (!game || !game->paused) return;
  game->paused = false;
  emscripten_resume_main_loop();
}

void IdleWake(void*) { Resume(); }

// A browser does not always give a page its focus back (a blur from the address bar, a system
// dialogue or a window beside it may have no focus event after it), so a touch, click or key on
// the visible page also counts as the player being back.
void UpdatePlayerAway() {
  game->app->context().clock().setPlayerAway(game->pageHidden || game->blurred);
  game->redraw = true;
  Resume();
}

// Called by SDL as each event is queued, which is inside the browser's own event handler: the
// place where a sound device may start, and where a resting loop is woken.
int OnEventQueued(void*, SDL_Event* e) {
  if (!game) return 1;
  const bool press = e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP ||
                     e->type == SDL_FINGERDOWN || e->type == SDL_FINGERUP || e->type == SDL_KEYDOWN;
  if (press && !game->audioTried) {
    game->audioTried = true;
    if (auto audio = SdlAudioBackend::open(game->app->context().log())) {
      game->app->context().audio().setBackend(std::move(audio));
    }
  }
  if (e->type == SDL_WINDOWEVENT) {
    game->redraw = true;
    if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      game->blurred = e->window.event == SDL_WINDOWEVENT_FOCUS_LOST;
      UpdatePlayerAway();
    }
  }
  if (press && game->blurred) {
    game->blurred = false;
    UpdatePlayerAway();
  }
  Resume();
  return 1;
}

// The page's own word that its tab is hidden or shown again. The game's time stands still at once,
// in the browser's handler, and not only once a frame has read SDL's queue: a hidden tab gets no
// frames to read it in.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!game) return EM_FALSE;
  game->pageHidden = e->hidden != 0;
  UpdatePlayerAway();
  // A hidden tab may never come back: the time played so far goes to the saves now.
  if (auto* board = dynamic_cast<BoardGame*>(game->app->screen().CurrentBoard()); board && game->pageHidden)
    board->StoreStats();
  return EM_FALSE;
}

void Step() {
  WebGame& g = *game;
  Application& app = *g.app;
  app.world().events().dragThreshold = kDragThresholdPixels / std::max(g.window->viewport().scale, 0.01f);
  auto events = g.window->poll();
  // The page's own handlers above decide whether the player looks; the window's guess from its
  // focus alone would keep a visible page still after a blur that no focus follows.
  std::erase_if(events, [](const PlatformEvent& e) {
    return e.kind == PlatformEvent::Kind::PlayerAway || e.kind == PlatformEvent::Kind::PlayerBack;
  });
  for (const auto& e : events) DeliverEvent(app, e);  // a page is closed by the browser, not by the game
  if (g.redraw || !events.empty() || app.world().needsFrames()) {
    app.frame();
    g.window->render(app.world().draw());
    g.redraw = false;
    if (!g.firstFrameShown) {
      g.firstFrameShown = true;
      MarkFirstFrame();
    }
  }
  // Whatever this frame stored goes to the browser's storage before the next frame.
  if (g.storage) g.storage->SyncIfChanged();
  // While nobody looks the game's time stands still, so nothing needs frames.
  const bool looking = !app.context().clock().playerAway();
  if ((!looking || !app.world().needsFrames()) && !g.redraw) {
    g.paused = true;
    emscripten_pause_main_loop();
    emscripten_async_call(IdleWake, nullptr, kIdleWakeMs);
  }
}

}  // namespace

bool StartWebFrameLoop(std::unique_ptr<Application> app, std::unique_ptr<BrowserStorage> storage,
                       const FontSet& fonts, std::string& error) {
  auto* g = new WebGame;
  g->app = std::move(app);
  g->storage = std::move(storage);
  g->window = SdlWindow::open(fonts, &g->app->context().resources(), g->app->context().log(), &error);
  if (!g->window) {
    delete g;
    return false;
  }
  game = g;
  // A page opened in a background tab starts unseen.
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
    g->pageHidden = visibility.hidden != 0;
    UpdatePlayerAway();
  }
  tb_web_audio_support();
  SDL_AddEventWatch(OnEventQueued, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: the browser's own animation frames, in step with the screen.
  emscripten_set_main_loop(Step, 0, 0);
  return true;
}

std::string WebCellPoint(int x, int y) {
  if (!game) return "null";
  BaseGameController* board = game->app->screen().CurrentBoard();
  if (!board || x < 0 || y < 0 || x >= board->bricksCount.x || y >= board->bricksCount.y) return "null";
  const Vec2 pixel = game->window->viewport().toPixel(board->CellCentreOnCanvas({x, y}));
  // The renderer counts device pixels; the page counts CSS pixels.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(game->window->sdlWindow(), &ww, &wh);
  SDL_GetRendererOutputSize(SDL_GetRenderer(game->window->sdlWindow()), &ow, &oh);
  const float sx = ow > 0 ? static_cast<float>(ww) / ow : 1, sy = oh > 0 ? static_cast<float>(wh) / oh : 1;
  return "{\"x\":" + std::to_string(pixel.x * sx) + ",\"y\":" + std::to_string(pixel.y * sy) + "}";
}

std::string WebDumpState() { return game ? DumpState(*game->app) : "null"; }

}  // namespace tb
