#include "app/application.h"

#include <random>

#include "app/assets_directory.h"

namespace tb {

Application::Application(const AppOptions& options, const std::function<void(GameRegistry&)>& registerGames) {
  ContextOptions c;
  c.prefsPath = options.prefsPath.empty() ? DefaultPrefsPath() : options.prefsPath;
  c.seed = options.seed ? *options.seed : std::random_device{}();
  c.assetsDir = AssetsDirectory();
  if (options.language) c.systemLanguage = *options.language;
  context_ = std::make_unique<Context>(std::move(c));
  registerGames(GameRegistry::Of(*context_));
  world_ = std::make_unique<World>(*context_);
  screen_ = std::make_unique<MainScreen>(*context_, *world_);
  screen_->Build();
}

}  // namespace tb
