// The screen in a window of either shape: a landscape window puts every game's board at the
// left, filling the height, with everything else in a column beside it; turning the window
// rebuilds the screen for its shape at once, or as soon as a move in progress has settled, and
// the game goes on where it was.
#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/main_screen.h"
#include "shell/screen_layout.h"
#include "shell/screen_rects.h"
#include "support/tap_a_pair.h"
#include "support/test_context.h"

namespace tb {
namespace {

constexpr int kSettleLimitFrames = 600;

class ScreenShapeTest : public ::testing::Test {
 protected:
  void Build() {
    screen.Build();
    world.frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.frame();
  }
  void Settle() {
    for (int i = 0; i < kSettleLimitFrames && (world.busy() || screen.CanvasPending()); ++i) world.frame();
  }
  ScreenRects Rects() {
    const BaseGameController* board = screen.CurrentBoard();
    return MeasureScreen(world, board ? &board->node() : nullptr);
  }
  std::optional<CanvasRect> Control(const std::string& name) {
    for (const auto& c : Rects().controls) {
      if (c.name == name) return c.rect;
    }
    return std::nullopt;
  }
  std::vector<int> Board() { return screen.CurrentBoard()->SavedBoard(); }

  Context ctx{test::testOptions()};
  GameRegistry& games = (RegisterAllGames(GameRegistry::Of(ctx)), GameRegistry::Of(ctx));
  World world{ctx};
  MainScreen screen{ctx, world};
};

TEST_F(ScreenShapeTest, ALandscapeWindowGivesEveryBoardTheHeightAndTheRestAColumnBesideIt) {
  for (const auto& preset : screen.Presets()) UserProgress::Current(ctx).OnItemPurchased(preset.id);
  Build();
  screen.FitWindow(1280, 720);
  Frames(2);
  ASSERT_EQ(world.canvasSize(), ScreenLayout::kLandscapeCanvas);
  const ScreenLayout layout = ScreenLayout::For(world.canvasSize());
  for (std::size_t i = 0; i < screen.Presets().size(); ++i) {
    const std::string game = screen.CurrentPreset()->id;
    const ScreenRects rects = Rects();
    ASSERT_TRUE(rects.board) << game;
    EXPECT_GE(rects.board->height, 0.85f * 720) << game << ": the board fills the height";
    const float column = layout.controls.centre.x - layout.controls.size.x / 2;
    EXPECT_LE(rects.board->x + rects.board->width, column) << game << ": the board stays left of the column";
    for (const auto& control : rects.controls) {
      EXPECT_GE(control.rect.x, column) << game << ": " << control.name << " stands in the column";
    }
    Node* next = FindVisibleNode(world, "next");
    ASSERT_TRUE(next);
    ClickAt(world, CanvasCentre(*next));
    Frames(2);
  }
}

TEST_F(ScreenShapeTest, TurningTheWindowRebuildsTheScreenForItsShapeAndTheGameGoesOn) {
  Build();
  const std::vector<int> board = Board();
  const auto portraitRestart = Control("restart");
  ASSERT_TRUE(portraitRestart);

  screen.FitWindow(1280, 720);
  Frames(2);
  EXPECT_EQ(world.canvasSize(), ScreenLayout::kLandscapeCanvas);
  EXPECT_EQ(Board(), board) << "the board resumes from its save";
  const auto landscapeRestart = Control("restart");
  ASSERT_TRUE(landscapeRestart);
  EXPECT_GT(landscapeRestart->x, 640) << "in the column at the right";

  // Another landscape size keeps the canvas: nothing is rebuilt.
  const BaseGameController* before = screen.CurrentBoard();
  screen.FitWindow(1920, 1000);
  Frames(2);
  EXPECT_EQ(screen.CurrentBoard(), before);
  EXPECT_FALSE(screen.CanvasPending());

  screen.FitWindow(360, 640);
  Frames(2);
  EXPECT_EQ(world.canvasSize(), ScreenLayout::kPortraitCanvas);
  EXPECT_EQ(Board(), board);
  const auto backAgain = Control("restart");
  ASSERT_TRUE(backAgain);
  EXPECT_EQ(backAgain->x, portraitRestart->x) << "portrait is laid out as before";
  EXPECT_EQ(backAgain->y, portraitRestart->y);
}

TEST_F(ScreenShapeTest, AMoveUnderWayEndsBeforeTheScreenTurns) {
  Build();
  // Dad 11's first board always holds a pair: tap it and turn the window while its group walks.
  ASSERT_TRUE(test::TapAPair(world, *screen.CurrentBoard()));
  world.frame();
  ASSERT_TRUE(screen.CurrentBoard()->IsAnimating());
  screen.FitWindow(1280, 720);
  Frames(2);
  EXPECT_EQ(world.canvasSize(), ScreenLayout::kPortraitCanvas) << "the move is still under way";
  EXPECT_TRUE(screen.CanvasPending());

  Settle();
  EXPECT_EQ(world.canvasSize(), ScreenLayout::kLandscapeCanvas);
  auto& progress = UserProgress::Current(ctx);
  const auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
  ASSERT_TRUE(state);
  EXPECT_GT(state->Score(), 0) << "the move's points were kept";
  EXPECT_EQ(Board(), state->GetField()) << "the rebuilt board is the one the move left";
}

}  // namespace
}  // namespace tb
