// The window shows a frame only when its picture changes: every game at rest draws nothing new,
// and a falling brick, which asks for every frame while it falls, reaches the screen only at the
// frames where it is drawn somewhere else.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/redraw_gate.h"
#include "support/headless_options.h"
#include "support/temp_dir.h"

namespace tb::test {
namespace {

constexpr const char* kGames[] = {"dad11", "pathmove", "hexagon", "falling", "blocks", "pairmerge", "rings"};

// A player who bought every game and shows `id`.
std::string StoreShowing(const TempDir& dir, const std::string& id) {
  const std::string path = dir.file("prefs.sqlite");
  nlohmann::json progress{{"currentGameId", id}, {"purchasedItems", kGames}};
  Log quiet([](LogLevel, std::string_view) {});
  PrefStore(path, quiet).setString("UserProgress", progress.dump());
  return path;
}

struct Shown {
  int frames = 0;   // frames run
  int changed = 0;  // frames whose picture differed from the one before
};

Shown RunFrames(Application& app, RedrawGate& gate, int frames) {
  Shown out;
  for (int i = 0; i < frames; ++i) {
    app.frame();
    ++out.frames;
    if (gate.pass(app.world().draw())) ++out.changed;
  }
  return out;
}

TEST(FramesOnChangeTest, ABoardAtRestShowsNothingNew) {
  for (const char* id : kGames) {
    if (std::string(id) == "falling") continue;  // its brick never rests; see below
    SCOPED_TRACE(id);
    TempDir dir;
    Application app(HeadlessOptions(3, StoreShowing(dir, id)));
    RedrawGate gate;
    for (int i = 0; i < 600 && app.world().busy(); ++i) app.frame();
    ASSERT_FALSE(app.world().busy());
    EXPECT_FALSE(app.world().needsFrames()) << "at rest the window sleeps";
    RunFrames(app, gate, 1);
    EXPECT_EQ(RunFrames(app, gate, 120).changed, 0);
  }
}

TEST(FramesOnChangeTest, AFallingBrickIsShownOnlyWhenItMovesOnScreen) {
  TempDir dir;
  Application app(HeadlessOptions(3, StoreShowing(dir, "falling")));
  RedrawGate gate;
  for (int i = 0; i < 600 && app.world().busy(); ++i) app.frame();
  EXPECT_TRUE(app.world().needsFrames()) << "the brick falls on its own";
  RunFrames(app, gate, 1);
  const Shown second = RunFrames(app, gate, 60);
  EXPECT_GT(second.changed, 0) << "the brick is seen to fall";
  EXPECT_LT(second.changed, second.frames / 2) << "but most frames draw what is already shown";
}

}  // namespace
}  // namespace tb::test
