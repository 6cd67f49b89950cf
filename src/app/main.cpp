// tindlebox: the game in a window, or headless, driven by a script.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <signal.h>
#include <string>
#include <utility>
#include <vector>

#include "app/app_options.h"
#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "core/game_registry.h"
#include "engine/printable_text.h"
#include "platform/sdl/sdl_window.h"

namespace {

// The exit code of a copy that found its saves in use by another one.
constexpr int kSavesInUseExit = 3;

// Says that another copy has the saves, and (in the window, or in a picture asked for) shows it
// too; nothing is played and the store is never touched.
int refuseSavesInUse(tb::Application& app, const tb::AppOptions& options, tb::SdlWindow* window) {
  std::cerr << "tindlebox: the saves in \"" << tb::PrintableText(app.context().prefs().path())
            << "\" are in use by another copy of Tindlebox; play in that one (this one changed nothing)\n";
  std::string error;
  if (window) {
    tb::RunWindow(app, *window, options, error);  // until the player closes it (or the picture is taken)
  } else if (options.screenshotPath) {
    for (int i = 0; i < options.frames; ++i) app.frame();
    if (!tb::Screenshooter(app).save(*options.screenshotPath, error)) std::cerr << "tindlebox: " << error << '\n';
  }
  return kSavesInUseExit;
}

// The signal that asked a headless run to stop (SIGTERM, SIGINT), 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

// A headless run asked to stop ends its script at the next line, so the app closes as a quit
// does: the move under way finishes and is stored. Without SA_RESTART a read of the script from
// a terminal is interrupted too.
void stopOnSignals() {
  struct sigaction action {};
  action.sa_handler = [](int signal) { stopSignal = signal; };
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int runHeadless(tb::Application& app, const tb::AppOptions& options) {
  tb::Screenshooter screenshots(app);
  std::string error;
  if (options.screenshotPath && !options.scriptPath) {
    // Just a picture of the first frames.
    for (int i = 0; i < options.frames; ++i) app.frame();
  } else {
    tb::ScriptRunner runner(app, screenshots, std::cout);
    stopOnSignals();
    runner.StopWhen([] { return stopSignal != 0; });
    bool ok = false;
    if (options.scriptPath) {
      const std::string shown = tb::PrintableText(*options.scriptPath);
      std::error_code ec;
      // A folder opens as a stream that reads nothing, which would pass for an empty script.
      if (std::filesystem::is_directory(*options.scriptPath, ec)) {
        std::cerr << "tindlebox: the script \"" << shown << "\" is a folder, not a file\n";
        return 2;
      }
      std::ifstream script(*options.scriptPath);
      if (!script) {
        std::cerr << "tindlebox: cannot read the script \"" << shown << "\"\n";
        return 2;
      }
      ok = runner.run(script, error);
      if (ok && script.bad() && !stopSignal) {
        std::cerr << "tindlebox: reading the script \"" << shown << "\" failed\n";
        return 2;
      }
    } else {
      ok = runner.run(std::cin, error);
    }
    if (stopSignal) return 128 + stopSignal;  // the app closes, storing the move, on the way out
    if (!ok) {
      std::cerr << "tindlebox: " << error << '\n';
      return 1;
    }
  }
  if (options.screenshotPath && !screenshots.save(*options.screenshotPath, error)) {
    std::cerr << "tindlebox: " << error << '\n';
    return 1;
  }
  // Changes the store could neither write nor journal are lost (the log says which): not a success.
  return app.context().prefs().finish() ? 0 : 1;
}

// The window opens while the game is built beside it on another thread: neither needs the other,
// and on a machine without a GPU each took a third of the time to the first frame. The game is
// used only here once it stands, and the window's log lines wait for its log.
int runInWindow(const tb::AppOptions& options) {
  tb::SdlWindow::PrepareEnvironment();  // before the other thread starts
  auto building = std::async(std::launch::async, [&options] {
    auto app = std::make_unique<tb::Application>(options);
    // Every sound is made while the window opens and the first frames are drawn (on a thread of
    // its own), so none is synthesised inside a frame of play. Headless runs are heard by nobody
    // and make a sound when it is first asked for.
    app->context().sounds().prepareAll();
    return app;
  });
  std::unique_ptr<tb::Application> app;  // outlives the window, which ends first as it always did
  std::vector<std::pair<tb::LogLevel, std::string>> early;
  tb::Log windowLog([&early](tb::LogLevel level, std::string_view line) { early.emplace_back(level, line); });
  std::string error;
  int failure = 0;
  std::unique_ptr<tb::SdlWindow> window = tb::OpenGameWindow(options, windowLog, error, failure);
  app = building.get();
  tb::Log& log = app->context().log();
  for (const auto& [level, line] : early) log.write(level, line);
  windowLog.setSink([&log](tb::LogLevel level, std::string_view line) { log.write(level, line); });
  if (app->savesInUse()) return refuseSavesInUse(*app, options, window.get());
  if (window) return tb::RunWindow(*app, *window, options, error);
  if (failure != tb::kNoWindow) return failure;
  if (options.screenshotPath) return runHeadless(*app, options);
  std::cerr << "tindlebox: cannot open a window (" << error << ").\n"
            << "Run with --headless to play from a script without a window system.\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tb::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "tindlebox: " << parsed.error << "\n\n" << tb::UsageText();
    return 2;
  }
  const tb::AppOptions& options = parsed.options;
  if (options.help) {
    tb::GameRegistry games;
    tb::RegisterAllGames(games);
    std::cout << tb::UsageText() << '\n' << tb::ScriptRunner::Listing(games);
    return 0;
  }
  if (options.version) {
    std::cout << "tindlebox " << TB_VERSION << '\n';
    return 0;
  }
  // A picture needs no window: without a window system it is rendered the headless way, without
  // first asking the window system libraries to look for a desktop.
  const bool noDesktop = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (!options.headless && !(options.screenshotPath && noDesktop)) return runInWindow(options);
  tb::Application app(options);
  if (app.savesInUse()) return refuseSavesInUse(app, options, nullptr);
  return runHeadless(app, options);
}
