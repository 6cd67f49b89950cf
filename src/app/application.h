// One running game: the context (store, clock, random source, assets, audio), the scene and
// the main screen. Window mode and headless mode drive the same object frame by frame.
#pragma once

#include <functional>
#include <memory>

#include "app/app_options.h"
#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/world.h"
#include "shell/main_screen.h"

namespace tb {

class Application {
 public:
  // `registerGames` fills the game registry before the screen is built: every game folder of
  // the build, unless the caller brings its own games.
  explicit Application(const AppOptions& options,
                       const std::function<void(GameRegistry&)>& registerGames = RegisterAllGames);
  // Closing in the middle of a move finishes it first (FinishMoves).
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Context& context() { return *context_; }
  World& world() { return *world_; }
  MainScreen& screen() { return *screen_; }
  // The picture's size in pixels for screenshots and headless runs: --size, else 720 × 1280.
  Vec2i pictureSize() const { return pictureSize_; }
  // Another copy of the game has the saves: the screen only says so, and no game is built.
  bool savesInUse() const { return savesInUse_; }

  // One frame of 1/60 s.
  void frame() { world_->frame(Clock::kFrameDelta); }
  // Runs, without drawing, the frames the current board's move still needs, so its outcome is
  // stored before the app closes (a quit, a closed window, SIGTERM); then stores the board as it
  // stands, which keeps the column a falling brick was steered to.
  void FinishMoves();

 private:
  std::unique_ptr<Context> context_;
  std::unique_ptr<World> world_;
  std::unique_ptr<MainScreen> screen_;
  Vec2i pictureSize_;
  bool savesInUse_ = false;
};

}  // namespace tb
