#include "app/application.h"

#include <cstdlib>
#include <random>

#include "app/assets_directory.h"
#include "core/board_game.h"
#include "engine/pref_store.h"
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

Application::~Application() { FinishMoves(); }

void Application::FinishMoves() {
  if (!screen_) return;
  // A minute of play: far more than any move's steps take, and a bound should one never settle.
  constexpr int kMostFrames = 60 * 60;
  Clock& clock = context_->clock();
  const float timeScale = clock.timeScale();
  clock.setTimeScale(1);  // a move frozen under a panel finishes too
  const auto board = [this] { return dynamic_cast<BoardGame*>(screen_->CurrentBoard()); };
  // The player's time ends with the quit; the frames that finish a move run unseen.
  if (BoardGame* b = board()) b->StopPlayTime();
  for (int i = 0; i < kMostFrames && board() && board()->MoveInProgress(); ++i)
    world_->frame(Clock::kFrameDelta);
  clock.setTimeScale(timeScale);
  if (BoardGame* b = board(); b && b->Started() && !b->MoveInProgress() && !b->State().IsGameOver()) {
    PrefStore::Batch together(context_->prefs());
    b->SaveGame();
  }
}

}  // namespace tb
