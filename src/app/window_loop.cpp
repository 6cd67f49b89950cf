#include "app/window_loop.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/application.h"
#include "app/audio_opener.h"
#include "app/desktop_opener.h"
#include "app/event_delivery.h"
#include "app/free_memory.h"
#include "app/screenshooter.h"
#include "engine/node.h"
#include "engine/redraw_gate.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "shell/player_notice.h"

namespace tb {
namespace {

constexpr float kDragThresholdPixels = 10;
// While the board rests the loop still wakes now and then, so a clock-driven change cannot be
// missed for long.
constexpr int kIdleWaitMs = 1000;
constexpr int kLossFrameMs = 50;
// Quiet wake-ups (a second apart) after frames that give free memory back to the system.
constexpr int kTrimsAfterFrames = 3;

// Progress that could not be kept is said before the window goes: the game stands still under
// the notice until the player has read it (a key, a tap or closing again) or its time is up.
void ShowTheLossBeforeClosing(Application& app, SdlWindow& window) {
  app.context().clock().setTimeScale(0);
  const auto said = app.context().prefs().takeNotices();  // the loss is said last
  Node* holder = app.world().find("Notice");
  if (auto* notice = holder ? holder->getBehaviour<PlayerNotice>() : nullptr; notice && !said.empty()) {
    notice->ShowNow(said.back());
  }
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<float>(PlayerNotice::kShowSeconds));
  while (std::chrono::steady_clock::now() < until) {
    // Frames go on with time frozen: they put the notice up, and nothing of the game moves.
    app.frame();
    window.render(app.world().draw());
    for (const auto& e : window.waitEvent(kLossFrameMs)) {
      using Kind = PlatformEvent::Kind;
      if (e.kind == Kind::Quit || e.kind == Kind::KeyDown || e.kind == Kind::PointerUp) return;
    }
  }
}

// --renderer, else the TINDLEBOX_RENDERER setting, else the choice by the machine.
RendererSetting rendererSetting(const AppOptions& options, Log& log) {
  if (options.renderer) return ParseRendererSetting(*options.renderer).value_or(RendererSetting::Auto);
  const char* setting = std::getenv("TINDLEBOX_RENDERER");
  if (!setting || !*setting) return RendererSetting::Auto;
  if (auto parsed = ParseRendererSetting(setting)) return *parsed;
  log.warning(std::string("TINDLEBOX_RENDERER is \"") + setting +
              "\", not auto, software or gl; choosing by the machine");
  return RendererSetting::Auto;
}

}  // namespace

std::unique_ptr<SdlWindow> OpenGameWindow(const AppOptions& options, Log& log, std::string& error, int& failure) {
  auto fonts = FontFinder::fromEnvironment().find(log, &error);
  if (!fonts) {
    std::cerr << "tindlebox: " << error << '\n';
    failure = 1;
    return nullptr;
  }
  WindowOptions windowOptions;
  if (options.size) {
    windowOptions.width = options.size->x;
    windowOptions.height = options.size->y;
  }
  windowOptions.renderer = rendererSetting(options, log);
  auto window = SdlWindow::open(*fonts, nullptr, log, &error, windowOptions);
  if (!window) failure = kNoWindow;
  return window;
}

int RunWindow(Application& app, SdlWindow& window, const AppOptions& options, std::string& error) {
  Log& log = app.context().log();
  window.setResources(&app.context().resources());
  // Started once video is up (SDL's subsystems are set up one at a time), and not waited for.
  AudioOpener audio([](Log& audioLog) -> std::unique_ptr<AudioBackend> {
    return SdlAudioBackend::openOffMainThread(audioLog);
  });
  bool quit = false;
  app.context().app().quit = [&quit] { quit = true; };
  app.context().app().openUrl = [&log](const std::string& url) { OpenWithDesktop(url, log); };

  using Clock = std::chrono::steady_clock;
  const auto framePeriod =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto nextFrame = Clock::now();
  int framesLeft = options.screenshotPath ? options.frames : -1;
  bool redraw = true;
  RedrawGate shown;
  int trimsLeft = 0;
  while (!quit) {
    app.world().events().dragThreshold = kDragThresholdPixels / std::max(window.viewport().scale, 0.01f);
    // While nobody looks, time stands still: nothing moves that would need a frame.
    const bool looking = !app.context().clock().playerAway();
    const bool active = redraw || (looking && app.world().needsFrames()) || framesLeft > 0;
    // At rest the loop sleeps until something happens instead of drawing the same frame again.
    auto events = active ? window.poll() : window.waitEvent(kIdleWaitMs);
    for (const auto& e : events) {
      if (!DeliverEvent(app, e)) quit = true;
    }
    if (quit) break;
    audio.installWhenReady(app.context());
    if (!active && events.empty()) {
      // A wait that nothing interrupted: the game rests, and what its frames freed can go back.
      // Some is freed only after the rest begins, so the first few quiet wake-ups each trim.
      if (trimsLeft > 0) {
        ReturnFreeMemory();
        --trimsLeft;
      }
      continue;
    }
    trimsLeft = kTrimsAfterFrames;
    // A window turned to the other shape gets the other canvas's layout.
    const Vec2i size = window.size();
    app.screen().FitWindow(size.x, size.y);
    app.frame();
    // A frame that draws what is already on screen is not drawn again (a falling brick moves a
    // few times a second but asks for every frame).
    if (shown.pass(app.world().draw(), redraw)) window.render(shown.shown());
    redraw = false;
    if (framesLeft > 0 && --framesLeft == 0) {
      Screenshooter shooter(app);
      if (!shooter.save(*options.screenshotPath, error)) {
        std::cerr << "tindlebox: " << error << '\n';
        return 1;
      }
      return 0;
    }
    nextFrame += framePeriod;
    const auto now = Clock::now();
    if (nextFrame < now - framePeriod) nextFrame = now;  // after a stall, do not race to catch up
    std::this_thread::sleep_until(nextFrame);
  }
  if (!app.context().prefs().finish()) ShowTheLossBeforeClosing(app, window);
  return 0;
}

}  // namespace tb
