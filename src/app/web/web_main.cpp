// tindlebox in a web page: the same screen as the desktop game, drawn on the page's canvas by the
// browser's frame loop, with its saves in the browser's persistent storage.
#include <cstdlib>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/application.h"
#include "app/web/web_frame_loop.h"
#include "platform/sdl/font_finder.h"
#include "platform/web/browser_storage.h"
#include "platform/web/web_page.h"

namespace {

// Where the page's preloaded files sit in emscripten's file system.
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kFontsFolder = "/fonts";
constexpr const char* kSessionOnlyNote =
    "This browser does not let the game keep its progress here (a private window, or storage that "
    "is full or switched off). You can play, but progress lasts only until this page is closed.";

void Start(bool storageOk, const std::string& storageError) {
  tb::AppOptions options;
  const std::string prefs = std::string(tb::BrowserStorage::kFolder) + "/prefs.sqlite";
  options.prefsPath = storageOk ? prefs : ":memory:";
  if (const std::string language = tb::PageLanguage(); !language.empty()) options.language = language;
  auto app = std::make_unique<tb::Application>(options);
  tb::Log& log = app->context().log();
  if (!storageOk)
    log.warning("Web: no persistent storage (" + storageError + "); saves last for this session");
  std::unique_ptr<tb::BrowserStorage> storage;
  if (app->context().prefs().persistent()) {
    storage = std::make_unique<tb::BrowserStorage>(prefs);
    storage->SyncIfChanged();  // the store made at the first launch, and what the screen wrote
  } else {
    tb::ShowPageNote(kSessionOnlyNote);
  }

  std::string error;
  auto fonts = tb::FontFinder(std::filesystem::path(kFontsFolder), {}).find(log, &error);
  if (!fonts || !tb::StartWebFrameLoop(std::move(app), std::move(storage), *fonts, error)) {
    log.error("Web: cannot start the game: " + error);
    tb::ShowPageNote("The game cannot start in this browser: " + error);
  }
}

// Another tab has the saves: this one says so, on a store of its own that nothing reads or keeps.
void StartWithSavesInUse() {
  tb::AppOptions options;
  options.prefsPath = ":memory:";
  options.savesInUse = true;
  if (const std::string language = tb::PageLanguage(); !language.empty()) options.language = language;
  auto app = std::make_unique<tb::Application>(options);
  tb::Log& log = app->context().log();
  log.warning("Web: the saves are in use in another tab of this game; this tab leaves them alone");
  std::string error;
  auto fonts = tb::FontFinder(std::filesystem::path(kFontsFolder), {}).find(log, &error);
  if (!fonts || !tb::StartWebFrameLoop(std::move(app), nullptr, *fonts, error)) {
    tb::ShowPageNote("The game is already open in another tab. Play there, so that no progress is lost.");
  }
}

}  // namespace

extern "C" {
// For the page's tests: the state as the headless runner dumps it, and a cell's place on the page.
EMSCRIPTEN_KEEPALIVE const char* tb_web_dump() {
  static std::string text;
  text = tb::WebDumpState();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* tb_web_cell_point(int x, int y) {
  static std::string text;
  text = tb::WebCellPoint(x, y);
  return text.c_str();
}
}

int main() {
  setenv("TINDLEBOX_ASSETS", kAssetsFolder, 1);
  if (tb::PageSavesInUse()) {
    StartWithSavesInUse();  // the browser's storage is not even opened
    emscripten_exit_with_live_runtime();
  }
  // The page's storage is read first; the game starts when it is in place (or known missing).
  tb::BrowserStorage::Open(Start);
  // The program lives on in the browser's event loop after main returns.
  emscripten_exit_with_live_runtime();
}
