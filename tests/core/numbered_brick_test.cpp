// The numbered brick: its number on the label, its colours from the current theme (clamped by
// colour index, text or picture labels), following theme changes from its first frame until it
// is destroyed, its own moves and paths, the fixed completion of its landing and merging
// animations, its named triggers and its click.
#include "core/numbered_brick.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/brick_template.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "themes/theme_controller.h"
#include "support/test_board.h"

namespace tb {
namespace {

// A theme of `count` colours whose entries tell table, theme and index apart: red is the theme's
// shade, green the index / 100, blue 0 for labels and 1 for bodies.
std::shared_ptr<ThemePreset> MakeTheme(float shade, int count, LabelType type = LabelType::Text) {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = "theme " + std::to_string(shade);
  for (int i = 0; i < count; ++i) {
    theme->labelColors.push_back({shade, static_cast<float>(i) / 100.0f, 0, 1});
    theme->spriteColors.push_back({shade, static_cast<float>(i) / 100.0f, 1, 1});
  }
  theme->buttonColors = theme->spriteColors;
  theme->label.labelType = type;
  // Only a picture theme gets a collection. It holds one picture per colour, so an index clamped
  // for the colours fits the pictures too: with ten colours, index 12 becomes 9 and gives
  // "Numbers/9".
  if (type == LabelType::Sprite) {
    theme->label.collection = std::make_shared<SpritesCollection>();
    for (int i = 0; i < count; ++i)
      theme->label.collection->sprites.push_back("Numbers/" + std::to_string(i));
  }
  return theme;
}

// These two repeat the arithmetic of MakeTheme, division by 100 included, so the tests can compare
// colours with EXPECT_EQ and no tolerance. A change to the formula on one side has to be made on
// the other.
Color LabelColor(float shade, int index) { return {shade, static_cast<float>(index) / 100.0f, 0, 1}; }
Color BodyColor(float shade, int index) { return {shade, static_cast<float>(index) / 100.0f, 1, 1}; }

// Each test starts from a newly built board and a ten-colour text theme of shade 0.1. The theme is
// set before a test makes its first brick, so expectations of shade 0.1 hold until the test
// switches themes.
class NumberedBrickTest : public ::testing::Test, public test::BoardFixture {
 protected:
  NumberedBrickTest() {
    Build({5, 5}, {500, 500});
    themes().SetCurrentTheme(MakeTheme(0.1f, 10));
  }
  ThemeController& themes() { return ThemeController::Instance(ctx); }
  // The board's template is copied, so label flags set here do not carry over to later bricks. The
  // brick returned has not had a frame yet; a test that needs it started must call frames(1)
  // first.
  NumberedBrick& Make(bool textLabel = true, bool imageLabel = false) {
    BrickTemplate t = board->brickTemplate;
    t.textLabel = textLabel;
    t.imageLabel = imageLabel;
    return t.Instantiate(*board->fieldTransform, "Brick " + std::to_string(made++));
  }
  static Color Body(const NumberedBrick& b) { return b.sprite->color; }
  static Color LabelOf(const NumberedBrick& b) { return b.label->text()->color; }

  int made = 0;
};

TEST_F(NumberedBrickTest, TheNumberIsShownInPlainDigits) {
  NumberedBrick& brick = Make();
  // Zero and a negative number are included because they get no special treatment: 0 shows as "0",
  // not as a blank, and -3 keeps its sign.
  for (const int n : {128, 2, 0, 2048, -3}) {
    brick.SetNumber(n);
    EXPECT_EQ(brick.Number(), n);
    EXPECT_EQ(brick.label->text()->text, std::to_string(n));
  }
  NumberedBrick& pictureOnly = Make(false, true);
  pictureOnly.SetNumber(128);
  EXPECT_EQ(pictureOnly.Number(), 128) << "a brick without a text label still keeps its number";
}

TEST_F(NumberedBrickTest, TheColourIndexIsClampedIntoEveryTable) {
  struct Case {
    int colorIndex;
    int used;
  };
  // The theme has to be switched before the brick is coloured. No frame runs in this test, so the
  // brick does not listen for theme changes, and each SetColorIndex call reads the theme that is
  // current at that moment.
  themes().SetCurrentTheme(MakeTheme(0.3f, 10, LabelType::Sprite));
  NumberedBrick& brick = Make(true, true);
  // Both ends and both sides beyond them are covered for ten entries. Index 12 is painted with
  // entry 9, whose green is 0.09, and -40 with entry 0, while ColorIndex() still returns 12 and
  // -40.
  for (const Case c : {Case{3, 3}, Case{0, 0}, Case{9, 9}, Case{12, 9}, Case{-1, 0}, Case{-40, 0}}) {
    SCOPED_TRACE(c.colorIndex);
    brick.SetColorIndex(c.colorIndex);
    EXPECT_EQ(brick.ColorIndex(), c.colorIndex) << "the index itself is kept";
    EXPECT_EQ(Body(brick), BodyColor(0.3f, c.used));
    EXPECT_EQ(LabelOf(brick), LabelColor(0.3f, c.used));
    EXPECT_EQ(brick.labelImage->image()->picture, "Numbers/" + std::to_string(c.used));
    EXPECT_EQ(brick.labelImage->image()->color, LabelColor(0.3f, c.used));
  }
}

TEST_F(NumberedBrickTest, TheThemesLabelTypeChoosesTextOrPicture) {
  NumberedBrick& both = Make(true, true);
  both.SetNumber(128);
  both.SetColorIndex(6);
  EXPECT_TRUE(both.label->activeSelf());
  EXPECT_FALSE(both.labelImage->activeSelf());

  themes().SetCurrentTheme(MakeTheme(0.4f, 10, LabelType::Sprite));
  // Setting the same index again is what applies the new theme here, since the brick has not had
  // its first frame. It also shows that an unchanged index is not skipped as a repeat.
  both.SetColorIndex(6);
  EXPECT_FALSE(both.label->activeSelf()) << "nothing textual on a picture theme";
  EXPECT_TRUE(both.labelImage->activeSelf());
  EXPECT_EQ(both.labelImage->image()->picture, "Numbers/6") << "the picture follows the colour index";
  EXPECT_EQ(LabelOf(both), LabelColor(0.4f, 6)) << "the hidden text still takes its colour";

  // A picture theme without a collection shows the image but leaves its picture alone.
  auto bare = MakeTheme(0.5f, 10, LabelType::Sprite);
  bare->label.collection.reset();
  themes().SetCurrentTheme(bare);
  // Index 2 differs from the 6 used before, so a picture still reading "Numbers/6" proves that it
  // was left alone, while the body colour moves on to entry 2.
  both.SetColorIndex(2);
  EXPECT_TRUE(both.labelImage->activeSelf());
  EXPECT_EQ(both.labelImage->image()->picture, "Numbers/6");
  EXPECT_EQ(Body(both), BodyColor(0.5f, 2));

  // Without an image label this brick shows no label at all on a picture theme: its text is hidden
  // and nothing replaces it. The body must be coloured all the same.
  NumberedBrick& textOnly = Make(true, false);
  textOnly.SetColorIndex(1);
  EXPECT_FALSE(textOnly.label->activeSelf());
  EXPECT_EQ(Body(textOnly), BodyColor(0.5f, 1)) << "a missing label is simply skipped";
}

TEST_F(NumberedBrickTest, ThemeChangesRecolourLiveBricksFromTheirFirstFrameUntilDestroyed) {
  NumberedBrick& a = Make();
  NumberedBrick& b = Make();
  NumberedBrick& gone = Make();
  // Each brick gets an index of its own, so a repaint that mixed up bricks or fell back to a
  // shared index would show in the green channel. All three are painted at once with shade 0.1.
  a.SetColorIndex(1);
  b.SetColorIndex(4);
  gone.SetColorIndex(7);

  themes().SetCurrentTheme(MakeTheme(0.2f, 10));
  EXPECT_EQ(Body(a), BodyColor(0.1f, 1)) << "not started yet: it does not listen";
  // The first frame both repaints the brick and starts its listening. Without the repaint, a theme
  // set between creation and this frame would be missed: the body would stay at 0.1 instead of
  // 0.2.
  frames(1);
  EXPECT_EQ(Body(a), BodyColor(0.2f, 1)) << "its first frame paints it with the current theme";

  themes().SetCurrentTheme(MakeTheme(0.6f, 10));
  EXPECT_EQ(Body(a), BodyColor(0.6f, 1)) << "at once";
  EXPECT_EQ(Body(b), BodyColor(0.6f, 4));
  EXPECT_EQ(LabelOf(b), LabelColor(0.6f, 4));
  EXPECT_EQ(Body(gone), BodyColor(0.6f, 7));

  EXPECT_FALSE(gone.IsDestroyed());
  gone.node().destroy();  // between frames: at once; its memory lasts until the next frame ends
  EXPECT_TRUE(gone.IsDestroyed());
  // No frame may run between the destruction and the last check on `gone`, because that check
  // still reads the brick's memory. The brick missed this change, so it keeps shade 0.6 while the
  // other two move to 0.8.
  themes().SetCurrentTheme(MakeTheme(0.8f, 10));
  EXPECT_EQ(Body(a), BodyColor(0.8f, 1));
  EXPECT_EQ(Body(b), BodyColor(0.8f, 4));
  EXPECT_EQ(Body(gone), BodyColor(0.6f, 7)) << "a destroyed brick keeps its last colours";
}

TEST_F(NumberedBrickTest, DoLocalPathWalksOnePointPerStepAndConsumesTheList) {
  NumberedBrick& brick = Make();
  brick.node().rect().anchoredPosition = {50, 50};
  int completions = 0;

  auto empty = std::make_shared<std::vector<Vec2>>();
  // The completion runs inside the call, before any frame, so callers must be ready for it to fire
  // before DoLocalPath returns.
  brick.DoLocalPath(empty, [&] { ++completions; });
  EXPECT_EQ(completions, 1) << "an empty path completes at once";
  brick.DoLocalPath(nullptr, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  brick.DoLocalPath(std::make_shared<std::vector<Vec2>>());  // and needs no completion

  auto path = std::make_shared<std::vector<Vec2>>(std::vector<Vec2>{{150, 50}, {150, 150}, {250, 150}});
  // The list is shared with the brick, which removes each point as it sets out for it. The caller
  // therefore sees its own vector shrink and must not expect to reuse it afterwards.
  brick.DoLocalPath(path, [&] { ++completions; });
  EXPECT_EQ(path->size(), 2u) << "the first point is taken out at once";
  frames(5);
  EXPECT_EQ(path->size(), 1u);
  // After ten frames the last point has been taken out but the brick is still on its way there. An
  // empty list does not mean arrival; only the completion does, five frames later.
  frames(5);
  EXPECT_TRUE(path->empty());
  EXPECT_EQ(completions, 2);
  frames(4);
  EXPECT_EQ(completions, 2);
  frames(1);
  EXPECT_EQ(completions, 3) << "three steps of the brick's move duration";
  EXPECT_EQ(brick.node().rect().anchoredPosition, (Vec2{250, 150}));
  EXPECT_TRUE(path->empty());
}

TEST_F(NumberedBrickTest, TheBricksOwnMoveUsesItsMoveDuration) {
  struct Case {
    float moveDuration;
    int frames;  // after the call
  };
  // At 60 frames a second 0.1 s is six frames and 0.25 s fifteen, and the expected counts are one
  // lower because they cover just the frames after the call. A duration of zero needs none.
  for (const Case c : {Case{0.1f, 5}, Case{0.25f, 14}, Case{0, 0}}) {
    SCOPED_TRACE(c.moveDuration);
    NumberedBrick& brick = Make();
    brick.moveDuration = c.moveDuration;
    brick.node().rect().anchoredPosition = {0, 0};
    int completions = 0;
    brick.DoLocalMove({300, 100}, [&] { ++completions; });
    if (c.frames == 0) {
      EXPECT_EQ(completions, 1) << "completes in the call";
      EXPECT_EQ(brick.node().rect().anchoredPosition, (Vec2{300, 100}));
    }
    int n = 0;
    // The limit of 100 frames turns a move that never completes into a failed count instead of an
    // endless loop.
    while (completions == 0 && n < 100) {
      frames(1);
      ++n;
    }
    EXPECT_EQ(n, c.frames);
    EXPECT_EQ(brick.node().rect().anchoredPosition, (Vec2{300, 100}));
    // Further frames after arrival check that the completion is not called a second time.
    frames(5);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(NumberedBrickTest, LandingAndMergingCompleteAfterAQuarterSecondWhateverTheAnimationsLength) {
  // A state machine whose landing and merging states take two seconds each.
  auto slow = std::make_shared<AnimatorController>(*BrickTemplate::DefaultAnimations());
  for (auto& s : slow->states) {
    if (s.name == "Land" || s.name == "Merge") s.duration = 2;
  }
  struct Case {
    const char* state;
    void (NumberedBrick::*play)(std::function<void()>);
  };
  for (const Case c : {Case{"Land", &NumberedBrick::DoLandingAnimation},
                       Case{"Merge", &NumberedBrick::DoMergingAnimation}}) {
    SCOPED_TRACE(c.state);
    // The same frame counts are expected at both animation lengths, which shows that the
    // completion runs on its own 0.25 s and does not wait for the state to end.
    for (const bool slowAnimation : {false, true}) {
      BrickTemplate t = board->brickTemplate;
      if (slowAnimation) t.animations = slow;
      NumberedBrick& brick = t.Instantiate(*board->fieldTransform, "animated");
      // The animator needs this first frame to start; the trigger below is then expected to change
      // the state within the call.
      frames(1);
      int completions = 0;
      (brick.*c.play)([&] { ++completions; });
      EXPECT_EQ(brick.node().getBehaviour<Animator>()->currentState(), c.state)
          << "the trigger fires at once";
      frames(14);
      EXPECT_EQ(completions, 0);
      frames(1);
      EXPECT_EQ(completions, 1) << "0.25 s";
      if (slowAnimation) {
        EXPECT_EQ(brick.node().getBehaviour<Animator>()->currentState(), c.state) << "still playing";
      }
      // 200 frames are about 3.3 s, longer than the two-second states, so the real end of the slow
      // animation is passed too and must not complete a second time.
      frames(200);
      EXPECT_EQ(completions, 1);
      (brick.*c.play)({});  // the completion is optional
      // Long enough for the 15-frame delay to run out while the brick is alive, so the empty
      // completion is actually reached.
      frames(20);
    }
  }
}

TEST_F(NumberedBrickTest, FrozenTimeHoldsMovesAndAnimationCompletions) {
  NumberedBrick& brick = Make();
  brick.node().rect().anchoredPosition = {0, 0};
  int moved = 0, landed = 0;
  // Time is frozen before the calls, so not even the start of the move may shift the brick: it has
  // to stay at exactly {0, 0}.
  ctx.clock().setTimeScale(0);
  brick.DoLocalMove({100, 0}, [&] { ++moved; });
  brick.DoLandingAnimation([&] { ++landed; });
  frames(200);
  EXPECT_EQ(brick.node().rect().anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(moved + landed, 0);
  ctx.clock().setTimeScale(1);
  // Fifteen frames are the landing's 0.25 s. The shorter move finishes within them, and the frozen
  // frames count for neither.
  frames(15);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(landed, 1);
}

TEST_F(NumberedBrickTest, BlinkingAndStoppingFireTheirTriggers) {
  NumberedBrick& brick = Make();
  frames(1);
  auto* animator = brick.node().getBehaviour<Animator>();
  brick.DoBlinkingAnimation();
  EXPECT_EQ(animator->currentState(), "Blink");
  frames(100);
  EXPECT_EQ(animator->currentState(), "Blink") << "blinks until told to stop";
  brick.DoStopBlinking();
  EXPECT_EQ(animator->currentState(), "Default");
}

TEST_F(NumberedBrickTest, AMoveOfADestroyedBrickNeverCompletes) {
  NumberedBrick& brick = Make();
  int completions = 0;
  auto path = std::make_shared<std::vector<Vec2>>(std::vector<Vec2>{{150, 50}, {250, 50}});
  brick.DoLocalPath(path, [&] { ++completions; });
  brick.DoMergingAnimation([&] { ++completions; });
  // Three frames fall inside the first step of the path, which takes five, and inside the merge's
  // fifteen, so both completions are still pending when the brick is destroyed.
  frames(3);
  brick.node().destroy();
  // Sixty frames outlast both the path and the merge. The brick's memory is released during them,
  // so `brick` must not be used from here on.
  frames(60);
  EXPECT_EQ(completions, 0);
}

TEST_F(NumberedBrickTest, AClickReportsTheBrickItself) {
  NumberedBrick& brick = Make();
  brick.node().rect().anchoredPosition = board->GetBrickPosition({2, 3});
  frames(1);
  std::vector<Brick*> clicked;
  auto connection = brick.PointerClick.connect([&](Brick& b) { clicked.push_back(&b); });
  // Press and release share the brick's own centre, so the gesture has no movement that could make
  // it anything but a click.
  const Vec2 p = brick.node().worldPosition();
  world.events().pointerDown(p);
  world.events().pointerUp(p);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &brick);
  EXPECT_EQ(&brick.rectTransform(), &brick.node());

  connection.disconnect();
  world.events().pointerDown(p);
  world.events().pointerUp(p);
  EXPECT_EQ(clicked.size(), 1u) << "nobody listening: nothing happens";
}

}  // namespace
}  // namespace tb
