// The path-move board's start on both grids: a new game's five starting bricks and its preview;
// where a hexagonal board puts its cells and bricks; a stored game that resumes, and stored games
// that cannot (over, of another size, with numbers this game never makes), which give way to a new
// one that keeps the best score; and a full board stored as running, which ends at once.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hexagonal_board.h"
#include "engine/node.h"
#include "path_move_fixture.h"
#include "support/board_picture.h"
#include "support/kept_save.h"
#include "themes/theme_controller.h"

namespace tb::test {
namespace {

// Drives one game at a time through PathMoveFixture, which stores a board first where a test needs
// one, starts the game, and then reads back the live bricks, the score state, the log and the
// stored JSON. Anything stored has to be in place before the start, because the game is loaded in
// the first frame after the board is built. Boards are written as text pictures with the top row
// first, while coordinates are {column, row} counted from the bottom. Tests that loop over these
// shapes build a new fixture for each, so no state passes between the two grids.
constexpr BoardShape kShapes[] = {BoardShape::Square, BoardShape::Hexagonal};

std::string NameOf(BoardShape shape) { return shape == BoardShape::Hexagonal ? "hexagonal" : "square"; }

TEST(PathMoveStartTest, ANewGameHasTheFiveStartingBricksAPreviewAndIsStoredAtOnce) {
  for (const BoardShape shape : kShapes) {
    SCOPED_TRACE(NameOf(shape));
    PathMoveFixture f(shape);
    f.Start();
    std::vector<int> numbers;
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        // At gives null for an empty cell, and each cell is visited once, so five collected
        // numbers also prove that no two bricks share a cell.
        if (const NumberedBrick* b = f.At({x, y})) {
          numbers.push_back(b->Number());
          EXPECT_EQ(b->ColorIndex(), GameController::GetColorIndex(b->Number()));
        }
      }
    }
    // The scan collects numbers in cell order, which depends on where the bricks landed; sorting
    // leaves only which numbers were dealt.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{2, 4, 8, 16, 32})) << "five bricks on five different cells";

    const auto preview = f.game->PreviewNumbers();
    ASSERT_EQ(preview.size(), 3u);
    for (int n : preview) EXPECT_TRUE(n == 1 || n == 2 || n == 4 || n == 8) << n;
    EXPECT_EQ(f.controls.find("NextBricks")->childCount(), 3u) << "the preview shows beside the board";
    EXPECT_FALSE(f.game->SelectedCoords());
    EXPECT_FALSE(f.game->IsAnimating());

    const auto stored = f.Stored();
    ASSERT_TRUE(stored.is_object());
    // No move has been made yet, so a match here shows that starting alone wrote the save. The
    // picture is turned into the save's own layout before comparing.
    EXPECT_EQ(stored["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture()));
    EXPECT_EQ(stored["score"], 0);
    EXPECT_EQ(stored["isGameOver"], false);
  }
}

// Two seeds may deal the same preview by chance, so the test asks only that the six starts are not
// all alike.
TEST(PathMoveStartTest, EveryStartDrawsItsOwnPreview) {
  std::vector<std::vector<int>> previews;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    PathMoveFixture f(BoardShape::Square, seed);
    f.Start();
    previews.push_back(f.game->PreviewNumbers());
  }
  // unique drops only neighbouring duplicates, so equal previews must be sorted together first.
  // Six identical previews would leave a distance of 1 and fail.
  std::sort(previews.begin(), previews.end());
  EXPECT_GT(std::unique(previews.begin(), previews.end()) - previews.begin(), 1) << "not one fixed preview";
}

// The hexagonal board's field is rows + ½ cells tall; odd columns stand half a cell higher and
// every empty cell is a hexagon under its bricks' position.
TEST(PathMoveStartTest, TheHexagonalBoardRaisesOddColumnsByHalfACell) {
  PathMoveFixture f(BoardShape::Hexagonal);
  f.Start();
  const Vec2 field = f.game->fieldTransform->size();
  // The field is five columns wide, so w is one cell's width and serves as the unit for the
  // heights below.
  const float w = field.x / 5;
  EXPECT_NEAR(field.y, w * 5.5f, 1e-3f) << "square cells, half a row more";
  EXPECT_NEAR(f.Position({0, 0}).x, 0.5f * w, 1e-3f);
  EXPECT_NEAR(f.Position({0, 0}).y, 0.5f * w, 1e-3f);
  EXPECT_NEAR(f.Position({1, 0}).y, 1.0f * w, 1e-3f) << "an odd column is raised";
  // Row 4 of an odd column has its centre at 0.5 + 4 + 0.5 = 5 cells; half a cell more reaches
  // 5.5, exactly the field's height.
  EXPECT_NEAR(f.Position({1, 4}).y, 5.0f * w, 1e-3f) << "and its top cell still inside the field";
  // This is a fifth of the whole field, 5.5w / 5 = 1.1w, and so differs from the height w that a
  // brick itself has further down.
  EXPECT_NEAR(f.game->GetBrickSize().y, field.y / 5, 1e-3f) << "the cell size is the board frame's";
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      const Node* cell = f.game->fieldTransform->find("Cell " + std::to_string(x) + "," + std::to_string(y));
      // The lines below dereference the cell, so a missing one has to end the test here.
      ASSERT_NE(cell, nullptr);
      EXPECT_NEAR(cell->rect().anchoredPosition.x, f.Position({x, y}).x, 1e-3f);
      EXPECT_NEAR(cell->rect().anchoredPosition.y, f.Position({x, y}).y, 1e-3f);
      EXPECT_EQ(cell->image()->shape, Shape::Polygon);
      EXPECT_EQ(cell->image()->points, HexagonOutline());
    }
  }
  const NumberedBrick* brick = nullptr;
  for (int x = 0; x < 5 && !brick; ++x) {
    // The inner check on brick matters: without it the next empty cell would overwrite the found
    // brick with null.
    for (int y = 0; y < 5 && !brick; ++y) brick = f.At({x, y});
  }
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->sprite->shape, Shape::Polygon) << "bricks are hexagons too";
  EXPECT_NEAR(brick->node().size().y, w, 1e-3f);
  // The six neighbours, with the two of an even column below and of an odd column above.
  EXPECT_EQ(f.game->GetAdjacentCoords({2, 2}),
            (std::vector<Vec2i>{{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 1}, {3, 1}}));
  // The lists are compared in order: up, down, left, right, then the two diagonal neighbours.
  // Those lie in row 3 for odd column 1, but in row 1 for even column 2 above.
  EXPECT_EQ(f.game->GetAdjacentCoords({1, 2}),
            (std::vector<Vec2i>{{1, 3}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {2, 3}}));
  // In the top row the cells that would be in row 5 fall off the board, the one above and both
  // raised diagonals, which leaves three of six.
  EXPECT_EQ(f.game->GetAdjacentCoords({1, 4}), (std::vector<Vec2i>{{1, 3}, {0, 4}, {2, 4}}));
}

TEST(PathMoveStartTest, AStoredGameResumesWithItsScoreAndANewPreview) {
  const std::vector<std::string> board = {
      "2 . . . 4",     //
      ". 64 . . .",    //
      ". . 1024 . .",  //
      ". . . . .",     //
      "8 . . . 1",
  };
  for (const BoardShape shape : kShapes) {
    SCOPED_TRACE(NameOf(shape));
    PathMoveFixture f(shape);
    f.StoreBoard(board, 120, 300);
    f.Start();
    EXPECT_EQ(f.Picture(), board);
    EXPECT_EQ(f.game->gameState->Score(), 120);
    EXPECT_EQ(f.game->gameState->TopScore(), 300);
    // The centre cell holds 1024, which is 2 to the power 10, hence colour index 10.
    EXPECT_EQ(f.At({2, 2})->ColorIndex(), 10);
    EXPECT_EQ(f.game->PreviewNumbers().size(), 3u);
    EXPECT_FALSE(f.game->IsAnimating());
  }
}

// Stored games this board does not resume: a new game starts, the best score stays, and a save
// holding numbers the game never makes says so in the log.
TEST(PathMoveStartTest, AStoredGameThatCannotBeResumedGivesWayToANewOne) {
  struct Case {
    // The text names the case in a failure trace; over is stored with the board, and logged tells
    // whether the refusal must leave a "cannot make" line.
    const char* what;
    std::vector<std::string> board;
    bool over = false;
    bool logged = false;
  };
  // Nothing but the over flag stands in the way of resuming this board. The bad-number cases keep
  // its 8 and change only the 2, so a single number decides each of them.
  const std::vector<std::string> fine = {". . . . .", ". 2 . . .", ". . . . .", ". . . 8 .", ". . . . ."};
  const Case cases[] = {
      {"marked over", fine, true, false},
      {"another size", {". . .", ". 2 .", ". . ."}, false, false},
      {"no brick at all", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, false, false},
      {"a negative number", {". . . . .", ". -4 . . .", ". . . . .", ". . . 8 .", ". . . . ."}, false, true},
      {"not a power of two", {". . . . .", ". 12 . . .", ". . . . .", ". . . 8 .", ". . . . ."}, false, true},
      {"three times a new number",
       {". . . . .", ". 6 . . .", ". . . . .", ". . . 8 .", ". . . . ."},
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathMoveFixture f;
    f.StoreBoard(c.board, 50, 700, c.over);
    f.Start();
    // The stored boards hold two bricks at most, so five can only come from a new deal.
    EXPECT_EQ(f.BrickCount(), 5) << "a new game";
    EXPECT_EQ(f.game->gameState->Score(), 0);
    EXPECT_EQ(f.game->gameState->TopScore(), 700);
    EXPECT_FALSE(f.game->gameState->IsGameOver());
    EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), SavedBoardFromPicture(f.Picture())) << "and stored";
    const auto& lines = f.ctx.log().lines();
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("cannot make") != std::string::npos;
    });
    // Checked both ways: a game that is over, of another size or empty must be refused without
    // this line in the log.
    EXPECT_EQ(logged, c.logged);
  }
}

// A saved board resumes exactly when every number on it is one the preset's merges make: a new
// brick's number (1 … 32) multiplied by `bricksToMerge` any number of times.
TEST(PathMoveStartTest, AStoredBoardResumesExactlyTheNumbersItsMergeFactorMakes) {
  struct Case {
    int bricksToMerge;
    int number;
    bool resumes;
  };
  // Dividing by the factor must end at a starting number. With 3, 486 goes 162, 54, 18, 6, 2 and
  // resumes, while 64 is above 32 and not divisible by 3. With 4, 4194304 is 4 to the power 11,
  // but 96 goes to 24 and then 6, neither of them a starting number.
  const Case cases[] = {
      {3, 3, true},   {3, 6, true},       {3, 12, true},  {3, 24, true},  {3, 9, true},       {3, 96, true},
      {3, 486, true}, {3, 64, false},     {3, 20, false}, {4, 64, true},  {4, 4194304, true}, {4, 12, false},
      {4, 96, false}, {2, 1 << 30, true}, {5, 160, true}, {5, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bricksToMerge) + ": " + std::to_string(c.number));
    PathMoveFixture f;
    // The 8 is a starting number and so valid under every factor; only the number under test can
    // cause a refusal.
    const std::vector<std::string> board = {". . . . .", ". " + std::to_string(c.number) + " . . .",
                                            ". . . . .", ". . . 8 .", ". . . . ."};
    f.StoreBoard(board, 40, 90);
    f.StartMergingBy(c.bricksToMerge);
    if (c.resumes) {
      EXPECT_EQ(f.Picture(), board);
      EXPECT_EQ(f.Score(), 40);
      EXPECT_FALSE(f.Logged("cannot make"));
    } else {
      EXPECT_EQ(f.BrickCount(), 5) << "a new game";
      EXPECT_TRUE(f.Logged("cannot make"));
    }
  }
}

TEST(PathMoveStartTest, BricksBeyondTheThemesColoursResumeWithItsLastColour) {
  PathMoveFixture f;
  f.StoreBoard({". . . . .", ". 65536 . . .", ". . . . .", ". . . 8 .", ". . . . ."});
  f.Start();
  ASSERT_NE(f.At({1, 3}), nullptr);
  EXPECT_EQ(f.At({1, 3})->Number(), 65536);
  const auto& theme = ThemeController::Instance(f.ctx).CurrentTheme();
  // 65536 is 2 to the power 16, so its colour index is 16 and would need 17 colours. A theme that
  // had them would make the test pass without reaching the fallback, so that stops it here.
  ASSERT_LT(theme->spriteColors.size(), 17u) << "the case needs a number past the theme's colours";
  EXPECT_EQ(f.At({1, 3})->sprite->color, theme->spriteColors.back());
  const auto& lines = f.ctx.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("beyond the theme") != std::string::npos;
  }));
}

TEST(PathMoveStartTest, AFullBoardStoredAsRunningEndsAtOnceKeepingTheBestScore) {
  // Each row is the one above shifted by one place, so no equal numbers stand side by side or one
  // above the other. On the hexagonal grid some equal ones do touch, such as the 8s at {2, 4} and
  // {1, 3}, and the game must end there as well.
  const std::vector<std::string> full = {
      "2 4 8 16 32",     //
      "4 8 16 32 64",    //
      "8 16 32 64 128",  //
      "16 32 64 128 1",  //
      "32 64 128 1 2",
  };
  for (const BoardShape shape : kShapes) {
    SCOPED_TRACE(NameOf(shape));
    PathMoveFixture f(shape);
    f.StoreBoard(full, 90, 400);
    int gameOvers = 0;
    // The listener has to be connected between building the board and its first frame, since the
    // game ends within that frame.
    auto connection = f.Build().GameOver.connect([&] { ++gameOvers; });
    f.Frames(1);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(f.game->gameState->IsGameOver()) << "ended in its first frame";
    EXPECT_TRUE(f.game->IsAnimating());
    EXPECT_EQ(f.Stored()["isGameOver"], true);
    EXPECT_EQ(f.game->gameState->TopScore(), 400);
    EXPECT_EQ(f.Picture(), full);
    // This cell holds the 32 at the lower left, a brick that a running game would let the player
    // select.
    f.TapCell({0, 0});
    f.Frames(2);
    EXPECT_FALSE(f.game->SelectedCoords()) << "an ended game takes no taps";
    // The listener refers to gameOvers, which is declared after the fixture and destroyed before
    // it, so it is cut off before the game goes on.
    connection.disconnect();
    f.Restart();
    EXPECT_EQ(f.BrickCount(), 5) << "the next start begins a new game";
    EXPECT_EQ(f.game->gameState->TopScore(), 400);
  }
}

// The cells take taps from the moment the board is built, a frame before its game is loaded.
TEST(PathMoveStartTest, TapsBeforeTheFirstFrameAreIgnored) {
  for (const BoardShape shape : kShapes) {
    SCOPED_TRACE(NameOf(shape));
    PathMoveFixture f(shape);
    f.Build();
    // Two opposite corners are tapped while no game is loaded; neither tap may disturb the deal or
    // turn into a selection once the first frame has run.
    f.TapCell({0, 0});
    f.TapCell({4, 4});
    f.Frames(1);
    EXPECT_EQ(f.BrickCount(), 5) << "the game starts as usual";
    EXPECT_FALSE(f.game->SelectedCoords());
  }
}

// The 3 × 3 case above looks at the new game and the best score; this one hands the fixture and
// its id to the check shared through kept_save.h. It sits in its own suite, so a filter on
// PathMoveStartTest does not run it.
TEST(KeptSaveTest, ASaveWithABoardOfTheWrongSizeIsKeptUnderItsOwnKey) {
  PathMoveFixture f;
  ExpectAWrongSizedSaveIsKept(f, f.Id());
}

}  // namespace
}  // namespace tb::test
