#include "app/application.h"

#include <cstdlib>
#include <random>

#include "app/assets_directory.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_offscreen.h"
#include "shell/saves_in_use_view.h"
#include "shell/screen_layout.h"
#include "shell/system_language.h"

namespace tb {

Application::Application(const AppOptions& options, const std::function<void(GameRegistry&)>& registerGames) {
  ContextOptions c;
  c.prefsPath = options.prefsPath.empty() ? DefaultPrefsPath() : options.prefsPath;
  c.seed = options.seed ? *options.seed : std::random_device{}();
  c.assetsDir = AssetsDirectory();
  // The device's language: --lang, else the locale (LC_ALL, LC_MESSAGES, LANG).
  c.systemLanguage = options.language ? *options.language
                                      : SystemLanguage([](const char* name) { return std::getenv(name); });
  if (const char* font = std::getenv(FontFinder::kLegacyDevanagariSetting); font && *font)
    c.legacyDevanagariFont = font;
  context_ = std::make_unique<Context>(std::move(c));
  registerGames(GameRegistry::Of(*context_));
  pictureSize_ = options.size.value_or(Vec2i{SdlOffscreen::kDefaultWidth, SdlOffscreen::kDefaultHeight});
  world_ = std::make_unique<World>(*context_, ScreenLayout::CanvasFor(pictureSize_.x, pictureSize_.y));
  screen_ = std::make_unique<MainScreen>(*context_, *world_);
  savesInUse_ = options.savesInUse || context_->prefs().inUse();
  if (savesInUse_) {
    // The refusal is the one thing to read: this run's empty store and its defaults are not news.
    context_->log().setSink([sink = Log::StandardError()](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) sink(level, line);
    });
    BuildSavesInUseView(*context_, *world_, screen_->Presets());
  } else {
    screen_->Build();
  }
}

}  // namespace tb
