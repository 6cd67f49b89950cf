// The whole screen at each window size players use (a phone, a desktop window in landscape, a
// small phone) in every language: every game's page, its locked card with and without the coins
// to buy it, its how-to-play card, its theme shop, its statistics card (before any game has
// finished and with a full chart), its game-over card, and the language list are
// held to the rules of support/layout_check.h. Texts are measured with the game's own fonts at
// the window's scale, as a player sees them.
#include "shell/screen_layout.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_offscreen.h"
#include "platform/sdl/viewport.h"
#include "shell/main_screen.h"
#include "shell/stats_card.h"
#include "support/layout_check.h"
#include "support/test_context.h"

namespace tb {
namespace {

struct Window {
  int width;
  int height;
};

const Window kWindows[] = {{720, 1280}, {1280, 720}, {360, 640}};
const char* const kLanguages[] = {"English", "German",  "French",  "Brazilian",
                                  "Dutch",   "Spanish", "Italian", "Hindi"};

class ScreenLayoutTest : public ::testing::TestWithParam<std::tuple<Window, const char*>> {
 protected:
  void SetUp() override {
    std::string error;
    fonts_ = FontFinder::fromEnvironment().find(log_, &error);
    ASSERT_TRUE(fonts_) << error;
    measurer_ = SdlOffscreen::create(*fonts_, nullptr, log_, &error, window().width, window().height);
    ASSERT_TRUE(measurer_) << error;
  }

  Window window() const { return std::get<0>(GetParam()); }
  std::string language() const { return std::get<1>(GetParam()); }

  // A fresh launch in the test's language with these coins, every game bought or none.
  void Launch(std::int32_t coins, bool everythingBought) {
    screen_.reset();
    world_.reset();
    auto options = test::testOptions();
    options.systemLanguage = language();
    ctx_ = std::make_unique<Context>(options);
    RegisterAllGames(GameRegistry::Of(*ctx_));
    world_ = std::make_unique<World>(*ctx_, ScreenLayout::CanvasFor(window().width, window().height));
    screen_ = std::make_unique<MainScreen>(*ctx_, *world_);
    auto& progress = UserProgress::Current(*ctx_);
    progress.SetCoins(coins);
    if (everythingBought) {
      for (const auto& preset : screen_->Presets()) progress.OnItemPurchased(preset.id);
    }
    screen_->Build();
    Frames(3);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame();
  }
  bool Press(const std::string& name) {
    Node* control = FindVisibleNode(*world_, name);
    if (!control) return false;
    ClickAt(*world_, CanvasCentre(*control));
    Frames(2);
    return true;
  }
  std::string Game() const { return screen_->CurrentPreset() ? screen_->CurrentPreset()->id : "(none)"; }

  // The open statistics card with a full chart and figures as long as a keen player's, labelled
  // with one of the games' measures in turn.
  void ShowAFullHistory(std::size_t measure) {
    static const char* const kMeasures[] = {"stats_highest_brick", "stats_lines_cleared", "stats_rings_cleared"};
    StatsFigures f;
    f.gamesPlayed = 123456;
    f.gamesFinished = 123455;
    f.bestScore = 9999999;
    f.averageScore = 987654;
    f.highest = 2048;
    f.highestText = kMeasures[measure % 3];
    f.coinsEarned = 99999;
    f.secondsPlayed = 999 * 3600 + 59 * 60;
    for (int i = 0; i < 30; ++i) f.lastScores.push_back(9999999 - i * 7919 % 5000000);
    f.inProgress = 4000000;
    world_->find("StatsCard")->find("Card")->getBehaviour<StatsCard>()->Show(f);
    Frames(1);
  }

  // Every fault on the screen as it stands.
  void Check(const std::string& what) {
    const Viewport viewport = Viewport::fit(world_->canvasSize(), window().width, window().height);
    TextRenderer& text = measurer_->renderer().text();
    const auto measure = [&](const DrawItem& item) {
      return test::MeasuredText{static_cast<float>(text.pixelSizeFor(item, viewport)) / viewport.scale,
                                text.drawnSizeFor(item, viewport) * (1 / viewport.scale)};
    };
    const BaseGameController* board = screen_->CurrentBoard();
    const std::string screen = Game() + " " + what;
    for (const auto& fault : test::FindLayoutFaults(*world_, board ? &board->node() : nullptr, measure)) {
      ADD_FAILURE() << screen << ": " << test::Describe(fault);
    }
  }

  Log log_{[](LogLevel, std::string_view) {}};
  std::optional<FontSet> fonts_;
  std::unique_ptr<SdlOffscreen> measurer_;
  std::unique_ptr<Context> ctx_;
  std::unique_ptr<World> world_;
  std::unique_ptr<MainScreen> screen_;
};

TEST_P(ScreenLayoutTest, EveryPageCardAndPanelFitsWithoutOverlaps) {
  // Nothing bought: the free games' pages and the others' locked cards, first without the coins
  // to buy them (the hint shows), then with them (the Buy button shows).
  for (const std::int32_t coins : {0, 9999}) {
    Launch(coins, false);
    for (std::size_t i = 0; i < screen_->Presets().size(); ++i) {
      if (screen_->Locked()) {
        Check(coins > 0 ? "locked, can buy" : "locked");
      } else if (coins == 0) {
        Check("page");
      }
      ASSERT_TRUE(Press("next"));
    }
  }

  // Everything bought: each game's page, how-to-play card, theme shop and game-over card.
  Launch(0, true);
  for (std::size_t i = 0; i < screen_->Presets().size(); ++i) {
    ASSERT_FALSE(screen_->Locked()) << Game();
    Check("page");
    ASSERT_TRUE(Press("help"));
    Check("how to play");
    ASSERT_TRUE(Press("got-it"));
    ASSERT_TRUE(Press("themes"));
    Check("theme shop");
    ASSERT_TRUE(Press("close"));
    ASSERT_TRUE(Press("stats"));
    Check("statistics, no finished game");
    ShowAFullHistory(i);
    Check("statistics, 30 games");
    ASSERT_TRUE(Press("stats-close"));
    screen_->CurrentBoard()->GameOver.emit();
    Frames(2);
    ASSERT_TRUE(screen_->GameOverShown()) << Game();
    Check("game over");
    ASSERT_TRUE(Press("next"));
  }
  ASSERT_TRUE(Press("language"));
  Check("language list");
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Window, const char*>>& info) {
  const Window w = std::get<0>(info.param);
  return std::to_string(w.width) + "x" + std::to_string(w.height) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kLanguages)),
                         CaseName);

}  // namespace
}  // namespace tb
