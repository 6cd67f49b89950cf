// tindlebox: the game in a window, or headless, driven by a script.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <signal.h>

#include "app/app_options.h"
#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "core/game_registry.h"
#include "engine/printable_text.h"

namespace {

// The exit code of a copy that found its saves in use by another one.
constexpr int kSavesInUseExit = 3;

// Says that another copy has the saves, and (in a window, or in a picture asked for) shows it too;
// nothing is played and the store is never touched.
int refuseSavesInUse(tb::Application& app, const tb::AppOptions& options, bool noDesktop) {
  std::cerr << "tindlebox: the saves in \"" << tb::PrintableText(app.context().prefs().path())
            << "\" are in use by another copy of Tindlebox; play in that one (this one changed nothing)\n";
  if (options.headless || (options.screenshotPath && noDesktop)) {
    if (options.screenshotPath) {
      for (int i = 0; i < options.frames; ++i) app.frame();
      std::string error;
      if (!tb::Screenshooter(app).save(*options.screenshotPath, error))
        std::cerr << "tindlebox: " << error << '\n';
    }
    return kSavesInUseExit;
  }
  std::string error;
  tb::RunWindow(app, options, error);  // until the player closes it (or the picture is taken)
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
  tb::Application app(options);
  // A picture needs no window: without a window system it is rendered the headless way, without
  // first asking the window system libraries to look for a desktop.
  const bool noDesktop = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (app.savesInUse()) return refuseSavesInUse(app, options, noDesktop);
  if (options.headless || (options.screenshotPath && noDesktop)) return runHeadless(app, options);
  std::string error;
  const int code = tb::RunWindow(app, options, error);
  if (code != tb::kNoWindow) return code;
  if (options.screenshotPath) return runHeadless(app, options);
  std::cerr << "tindlebox: cannot open a window (" << error << ").\n"
            << "Run with --headless to play from a script without a window system.\n";
  return 1;
}
