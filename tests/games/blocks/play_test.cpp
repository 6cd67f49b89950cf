// Playing the block puzzle through the pointer path: a drop that fits lands and scores, one
// that does not is refused whole and changes nothing, full columns and rows clear together and
// score each cell once, a new set comes before the game-over test, coins only for a landing, the
// highlight of where a held figure would land, and keyboard play.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks_fixture.h"
#include "core/numbered_brick.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_highlight.h"
#include "games/blocks/figure_keyboard.h"
#include "persistence/user_progress.h"
#include "support/keyboard_outline_check.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace tb {
namespace {

using test::BlocksFixture;
using test::EmptyPicture;
using test::Hand;

// Slot 0: a single block of colour 2; slot 1: a bar of four, flat, colour 3; slot 2: a square
// of colour 5.
const Hand kHand{{0, 3, 5}, {0, 0, 0}, {2, 3, 5}};

class BlocksPlayTest : public ::testing::Test, public BlocksFixture {
 protected:
  int Bricks() const {
    int n = 0;
    for (const auto& row : Picture())
      n += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
    return n;
  }
  // Brick views left on the board rectangle (cleared ones included until they are gone).
  int BrickViews() const {
    int n = 0;
    for (std::size_t i = 0; i < game->fieldTransform->childCount(); ++i) {
      n += game->fieldTransform->child(i).getBehaviour<NumberedBrick>() ? 1 : 0;
    }
    return n;
  }
  int Coins() { return UserProgress::Current(ctx).Coins(); }
};

TEST_F(BlocksPlayTest, AFigureThatFitsLandsWhereItWasLetGoAndScoresItsBricks) {
  StoreGame(EmptyPicture(), kHand, 7, 7);
  Start();
  Drop(1, {3, 6});
  auto picture = EmptyPicture();
  picture[3] = "...3333...";
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(Score(), 11);
  EXPECT_EQ(PlaysOf("land"), 1);
  EXPECT_EQ(PlaysOf("merge"), 0);
  const auto stored = Stored();
  EXPECT_EQ(stored["score"], 11);
  EXPECT_EQ(stored["figures"], (std::vector<int>{0, -1, 5}));
  EXPECT_EQ(stored["figureIndexes"], (std::vector<int>{2, 0, 5}));
  Settle();
  DraggablePiece& piece = game->FigureControllers()[1]->Piece();
  EXPECT_FALSE(piece.HasBricks());
  EXPECT_EQ(piece.node().rect().anchoredPosition, piece.RestPosition());
  EXPECT_EQ(piece.node().rect().localScale, piece.RestScale());
}

TEST_F(BlocksPlayTest, AFigureThatDoesNotFitIsRefusedWholeAndGlidesBack) {
  struct Case {
    const char* what;
    Vec2i cell;
  };
  const Case cases[] = {
      {"two of its bricks beyond the right edge", {8, 5}},
      {"below the board", {2, -1}},
      {"one brick over an occupied cell", {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlocksFixture f;
    auto picture = EmptyPicture();
    picture[7] = "...1......";  // cell (3, 2)
    f.StoreGame(picture, kHand, 4, 9);
    f.Start({10, 10}, /*coinProbability=*/1);
    const std::string before = f.ctx.prefs().getString(BlocksFixture::kId);
    f.Drop(1, c.cell);
    EXPECT_EQ(f.Picture(), picture) << "no brick moved";
    EXPECT_EQ(f.Score(), 4);
    EXPECT_EQ(f.ctx.prefs().getString(BlocksFixture::kId), before) << "nothing stored";
    EXPECT_EQ(UserProgress::Current(f.ctx).Coins(), 0) << "no coin, whatever the draw";
    EXPECT_EQ(f.PlaysOf("land"), 0);
    f.Settle();
    DraggablePiece& piece = f.game->FigureControllers()[1]->Piece();
    EXPECT_EQ(piece.Bricks().size(), 4u);
    EXPECT_EQ(piece.node().rect().anchoredPosition, piece.RestPosition()) << "back in its slot";
    EXPECT_EQ(piece.node().rect().localScale, piece.RestScale());
  }
}

TEST_F(BlocksPlayTest, AFullColumnAndAFullRowClearTogetherAndEveryCellScoresOnce) {
  // Column 0 and row 0 are full but for cell (0, 0).
  std::vector<std::string> picture = {"4.........", "4.........", "4...5.....", "4.........", "4.........",
                                      "4.........", "4.........", "4......6..", "4.........", ".123451234"};
  StoreGame(picture, kHand, 10, 10);
  Start();
  Drop(0, {0, 0});
  std::vector<std::string> cleared = EmptyPicture();
  cleared[2][4] = '5';
  cleared[7][7] = '6';
  EXPECT_EQ(Picture(), cleared) << "the cells are free at once";
  EXPECT_EQ(Score(), 10 + 1 + (10 + 10 - 1));
  EXPECT_EQ(PlaysOf("merge"), 1) << "one sound for all lines";
  EXPECT_EQ(Stored()["field"], game->SavedBoard());
  // Two lines cleared: how far this game got, stored with it and counted in its figures.
  EXPECT_EQ(game->HowFar(), 2);
  EXPECT_EQ(Stored()["linesCleared"], 2);
  EXPECT_EQ(game->Stats().highest, 2);
  EXPECT_GT(BrickViews(), 2) << "the cleared bricks still animate";
  Settle();
  EXPECT_EQ(BrickViews(), 2) << "and then they are gone";
}

TEST_F(BlocksPlayTest, ANewSetIsDealtBeforeTheGameOverTestWhichJudgesIt) {
  // Every empty cell is alone, so only a single block fits; the hand's last figure is one.
  std::vector<std::string> picture;
  for (int y = 0; y < 10; ++y) picture.push_back(y % 2 == 0 ? "1.1.1.1.1." : ".1.1.1.1.1");
  bool sawOver = false, sawOn = false;
  for (std::uint64_t seed = 1; seed <= 30 && !(sawOver && sawOn); ++seed) {
    SCOPED_TRACE(seed);
    BlocksFixture f(seed);
    f.StoreGame(picture, {{-1, 0, -1}, {0, 0, 0}, {0, 4, 0}});
    f.Start();
    f.Drop(1, {1, 9});
    const auto stored = f.Stored();
    const std::vector<int> dealt = stored["figures"];
    ASSERT_EQ(dealt.size(), 3u);
    for (int s : dealt) EXPECT_GE(s, 0) << "a new set was dealt and stored";
    const bool single = std::find(dealt.begin(), dealt.end(), 0) != dealt.end();
    EXPECT_EQ(stored["isGameOver"], !single)
        << "the game goes on exactly when the new set has a single block";
    EXPECT_EQ(f.game->IsAnimating(), !single);
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(f.game->FigureControllers()[s]->HasFigure());
    (single ? sawOn : sawOver) = true;
  }
  EXPECT_TRUE(sawOn && sawOver) << "both outcomes were seen";
}

TEST_F(BlocksPlayTest, TheLinesClearedGoOnFromTheSaveAndANewGameCountsFromNone) {
  StoreGame(EmptyPicture(), kHand, 7, 7);
  auto saved = Stored();
  saved["linesCleared"] = 4;
  StoreText(saved.dump());
  Start();
  EXPECT_EQ(game->HowFar(), 4) << "a resumed game goes on counting";
  EXPECT_EQ(game->Stats().highest, 4);
  game->gameState->SetIsGameOver(true);  // as New game leaves it
  Restart();
  EXPECT_EQ(game->HowFar(), 0) << "a new game has cleared nothing yet";
  EXPECT_EQ(Stored()["linesCleared"], 0);
  EXPECT_EQ(game->Stats().highest, 4) << "the furthest any game got stays";
}

TEST_F(BlocksPlayTest, CoinsDropOnlyForAFigureThatLanded) {
  for (const float chance : {0.0f, 1.0f}) {
    SCOPED_TRACE(chance);
    BlocksFixture f;
    f.StoreGame(EmptyPicture(), {{0, 0, 0}, {0, 0, 0}, {1, 2, 3}});
    f.Start({10, 10}, chance);
    f.Drop(0, {0, 0});
    f.Drop(1, {12, 0});  // refused
    f.Drop(2, {5, 5});
    EXPECT_EQ(UserProgress::Current(f.ctx).Coins(), chance == 0 ? 0 : 2);
  }
}

TEST_F(BlocksPlayTest, ALetGoAtAnyFrameOfTheLiftLandsOnTheCellsThatLitUpAndNowhereElse) {
  // A flat bar of three in slot 0, let go while it still grows from its slot to board size, with
  // the finger a quarter cell further right each time.
  const Hand bar{{2, 0, 0}, {0, 0, 0}, {4, 1, 1}};
  auto picture = EmptyPicture();
  picture[4] = "......1...";  // cell (6, 5)
  for (int quarter = 0; quarter < 4; ++quarter) {
    for (int lift = 0; lift <= 7; ++lift) {
      SCOPED_TRACE(testing::Message() << quarter << " quarters right, " << lift << " frames into the lift");
      BlocksFixture f;
      f.StoreGame(picture, bar, 5, 5);
      f.Start();
      DraggablePiece& piece = f.game->FigureControllers()[0]->Piece();
      const Vec2 finger =
          piece.FingerOver(*f.game, {3, 5}) + Vec2{f.game->GetBrickSize().x * 0.25f * quarter, 0};
      f.Down(piece.node().worldPosition());
      f.Drag(finger);
      f.Frames(lift);
      const std::vector<Vec2i> lit = f.game->Highlight().Cells();
      // From half a cell right on, the bar's first brick counts into cell (4, 5) and its last
      // would take the 1's cell.
      EXPECT_EQ(lit.empty(), quarter >= 2);
      if (lift >= 6 && !lit.empty()) {
        const auto bricks = piece.Bricks();
        for (std::size_t i = 0; i < bricks.size(); ++i) {
          const Vec2 centre = f.game->CellCentreOnCanvas(lit[i]);
          EXPECT_NEAR(bricks[i]->node().worldPosition().x, centre.x, 1e-2f) << "drawn over its lit cell";
          EXPECT_NEAR(bricks[i]->node().worldPosition().y, centre.y, 1e-2f);
        }
      }
      f.Up(finger);
      auto expected = picture;
      for (Vec2i c : lit) expected[9 - c.y][c.x] = '4';
      EXPECT_EQ(f.Picture(), expected) << "exactly the lit cells took a brick";
      EXPECT_EQ(f.Score(), lit.empty() ? 5 : 8);
      f.Settle();
      int views = 0;
      for (std::size_t i = 0; i < f.game->fieldTransform->childCount(); ++i) {
        views += f.game->fieldTransform->child(i).getBehaviour<NumberedBrick>() ? 1 : 0;
      }
      EXPECT_EQ(views, lit.empty() ? 1 : 4) << "no brick view left over a cell the game holds empty";
    }
  }
}

TEST_F(BlocksPlayTest, AHeldFigureShowsWhereItWouldLandAndTheLinesItWouldClear) {
  // Row 0 lacks its first three cells; a flat bar of three of colour 4 completes it.
  StoreGame({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
             "..........", "..........", "...1111111"},
            {{2, 5, 5}, {0, 0, 0}, {4, 1, 1}});
  Start();
  FigureHighlight& highlight = game->Highlight();
  DraggablePiece& piece = game->FigureControllers()[0]->Piece();
  const Vec2 from = piece.node().worldPosition();
  Down(from);
  EXPECT_FALSE(highlight.Shown()) << "still over its slot";
  // Carry it so that it hangs over cells (0, 0) … (2, 0), as DragFigureTo would, but stay held.
  Drag(game->CellCentreOnCanvas({1, 3}));
  Frames(7);
  const Vec2 correction = game->CellCentreOnCanvas({0, 0}) - piece.Bricks().front()->node().worldPosition();
  Drag(game->CellCentreOnCanvas({1, 3}) + correction);
  ASSERT_TRUE(highlight.Shown());
  EXPECT_EQ(highlight.Cells(), (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 0}}));
  std::vector<Vec2i> row;
  for (int x = 0; x < 10; ++x) row.push_back({x, 0});
  EXPECT_EQ(highlight.Lines(), row);
  const auto& theme = *ThemeController::Instance(ctx).CurrentTheme();
  const Node* landing = highlight.Overlay({0, 0});
  ASSERT_TRUE(landing && landing->activeSelf());
  EXPECT_EQ(landing->image()->color, theme.spriteColors[4].withAlpha(FigureHighlight::kLineAlpha))
      << "a landing cell in a line that would clear takes the line's tint";
  EXPECT_TRUE(highlight.Overlay({9, 0})->activeSelf());
  EXPECT_FALSE(highlight.Overlay({0, 1})->activeSelf());

  Drag(game->CellCentreOnCanvas({1, 5}) + correction);
  EXPECT_EQ(highlight.Cells(), (std::vector<Vec2i>{{0, 2}, {1, 2}, {2, 2}}));
  EXPECT_TRUE(highlight.Lines().empty());
  EXPECT_EQ(highlight.Overlay({1, 2})->image()->color,
            theme.spriteColors[4].withAlpha(FigureHighlight::kLandingAlpha));

  Drag(game->CellCentreOnCanvas({9, 5}) + correction);
  EXPECT_FALSE(highlight.Shown()) << "partly off the board: it would not land";
  Drag(game->CellCentreOnCanvas({1, 5}) + correction);
  EXPECT_TRUE(highlight.Shown());
  Up(game->CellCentreOnCanvas({1, 5}) + correction);
  EXPECT_FALSE(highlight.Shown()) << "gone once it is let go";
  EXPECT_FALSE(highlight.Overlay({1, 2})->activeSelf());
}

TEST_F(BlocksPlayTest, TheKeyboardOutlineOfAFigureThatDoesNotFitHidesAtAPointerPress) {
  auto picture = EmptyPicture();
  picture[5] = "111111111.";  // under the bar of four where the keyboard picks it up
  StoreGame(picture, kHand);
  Start();
  test::ExpectTheKeyboardOutlineHidesAtAPointerPress(
      *this, Key::Digit2, [&] { return game->fieldTransform->find("Highlight 3,4"); });
  EXPECT_EQ(Picture(), picture) << "nothing landed";
}

TEST_F(BlocksPlayTest, KeysPickAFigureMoveItsOutlineAndDropOrPutItBack) {
  StoreGame(EmptyPicture(), kHand);
  Start();
  FigureKeyboard& keyboard = *game->node().getBehaviour<FigureKeyboard>();
  FigureHighlight& highlight = game->Highlight();

  PressKey(Key::Digit2);  // the bar of four
  EXPECT_EQ(keyboard.Picked(), 1);
  EXPECT_EQ(keyboard.Cell(), (Vec2i{3, 4})) << "as near the middle as it fits";
  EXPECT_EQ(highlight.Cells(), (std::vector<Vec2i>{{3, 4}, {4, 4}, {5, 4}, {6, 4}}));
  for (int i = 0; i < 9; ++i) PressKey(Key::Right);
  EXPECT_EQ(keyboard.Cell(), (Vec2i{6, 4})) << "its bounding box stays on the board";
  PressKey(Key::Escape);
  EXPECT_EQ(keyboard.Picked(), -1);
  EXPECT_FALSE(highlight.Shown());
  EXPECT_EQ(Picture(), EmptyPicture()) << "put back, nothing landed";

  PressKey(Key::Digit2);
  PressKey(Key::Down);
  PressKey(Key::Left);
  PressKey(Key::Enter);
  auto picture = EmptyPicture();
  picture[6] = "..3333....";
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(Score(), 4);
  EXPECT_EQ(keyboard.Picked(), -1);
  EXPECT_FALSE(highlight.Shown());

  PressKey(Key::Digit2);
  EXPECT_EQ(keyboard.Picked(), -1) << "slot 1 is used";
  PressKey(Key::Digit3);  // the square, outline at (4, 4), over the bar
  PressKey(Key::Down);
  PressKey(Key::Down);
  PressKey(Key::Left);
  EXPECT_FALSE(highlight.Fits());
  PressKey(Key::Space);
  EXPECT_EQ(Picture(), picture) << "it does not fit there";
  EXPECT_EQ(keyboard.Picked(), 2) << "and stays picked";
}

TEST_F(BlocksPlayTest, EverySlotAPresetGivesHasItsKey) {
  Start({10, 10}, 0, /*slots=*/5);
  FigureKeyboard& keyboard = *game->node().getBehaviour<FigureKeyboard>();
  const Key keys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    PressKey(keys[slot]);
    EXPECT_EQ(keyboard.Picked(), slot);
    EXPECT_FALSE(game->Highlight().Cells().empty());
  }
  PressKey(Key::Space);
  EXPECT_EQ(keyboard.Picked(), -1) << "the fifth figure dropped where its outline was";
  EXPECT_EQ(game->Figures()[4], -1);
}

}  // namespace
}  // namespace tb
