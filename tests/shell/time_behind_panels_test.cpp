// Nothing plays behind a card: while the theme shop, the language list, the how-to-play or the
// statistics card covers the game, or the board is minimised, a falling brick stands still (and
// behind a panel the arrow keys move nothing); once it closes the brick goes on from where it was
// in its step.
#include <string>

#include <gtest/gtest.h>

#include "games/falling/game_controller_2048_bricks.h"
#include "screen_fixture.h"

namespace tb::test {
namespace {

// Falling bricks at its default pace (a row every 1 / 1.2 s), tall enough for several steps.
GamePreset FallingPreset() {
  GamePreset p = TestPreset("falling");
  p.controller = GameController_2048Bricks::kController;
  p.board.bricksCount = {5, 12};
  return p;
}

class TimeBehindPanelsTest : public ScreenFixture {
 protected:
  Vec2i Brick() {
    auto* board = dynamic_cast<GameController_2048Bricks*>(screen->CurrentBoard());
    EXPECT_NE(board, nullptr);
    return board ? board->CurrentBrick() : Vec2i{};
  }
  // Runs until the brick has just stepped down, so the next step is a whole step away.
  void UntilAStep() {
    const int row = Brick().y;
    for (int i = 0; i < 120 && Brick().y == row; ++i) Frames(1);
    ASSERT_EQ(Brick().y, row - 1);
  }
  void Key(tb::Key key) {
    ctx->input().pressKey(key);
    Frames(1);
  }
};

TEST_F(TimeBehindPanelsTest, AFallingBrickStandsStillBehindEveryPanelAndGoesOnWhereItWas) {
  const struct {
    const char* what;
    const char* open;
    const char* close;
    bool keysQuiet;
  } cases[] = {
      {"the theme shop", "themes", "close", true},
      {"the language list", "language", "close", true},
      {"the how-to-play card", "help", "got-it", true},
      {"the statistics card", "stats", "stats-close", true},
      {"the minimised board", "minimize", "minimize", false},
  };
  Build({FallingPreset()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UntilAStep();
    Frames(30);  // 0.5 s of the step's 0.83 s
    const Vec2i before = Brick();
    ASSERT_TRUE(Press(c.open));
    EXPECT_EQ(timeScale(), 0.0f);
    Frames(600);
    EXPECT_EQ(Brick(), before) << "ten seconds behind it and the brick has not moved";
    if (c.keysQuiet) {
      Key(Key::Left);
      EXPECT_EQ(Brick(), before) << "the arrow keys reach no board behind a panel";
    }
    ASSERT_TRUE(Press(c.close));  // and one frame of play
    EXPECT_EQ(timeScale(), 1.0f);
    Frames(17);
    EXPECT_EQ(Brick(), before) << "0.8 s into the step: not yet";
    Frames(2);
    EXPECT_EQ(Brick().y, before.y - 1) << "the step goes on from where it stood";
    Key(Key::Left);
    EXPECT_EQ(Brick().x, before.x - 1) << "the keys play again";
    Key(Key::Right);
  }
}

TEST_F(TimeBehindPanelsTest, ClosingAPanelOverAMinimisedBoardKeepsItFrozen) {
  Build({FallingPreset()});
  ASSERT_TRUE(Press("minimize"));
  ASSERT_TRUE(Press("themes"));
  ASSERT_TRUE(Press("close"));
  EXPECT_EQ(timeScale(), 0.0f) << "the board is still minimised";
  ASSERT_TRUE(Press("minimize"));
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace tb::test
