// The rings game's rules, played through the pointer path on boards left in the store: where a
// piece may land, the one-colour clear, lines and their score, colours at the thresholds, the
// making of pieces, game over and resuming.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/node.h"
#include "rings_fixture.h"
#include "support/keyboard_outline_check.h"

namespace tb::test {
namespace {

// A full board on which no row, column or diagonal shares a colour and no cell is one colour.
RingBoard FullBoardWithoutLines() {
  // The column x = 0 shows how near it comes to a line: 3 is in its first and last cells, but not
  // in {7, 1, 0} between them. A change to one cell has to be checked against its row, its column
  // and any diagonal through it, or the tests that fill the last slot will clear rings instead.
  RingBoard b;
  b.At(0, 0) = {3, 2, 5};
  b.At(0, 1) = {7, 1, 0};
  b.At(0, 2) = {7, 4, 3};
  b.At(1, 0) = {3, 7, 7};
  b.At(1, 1) = {6, 2, 3};
  b.At(1, 2) = {2, 6, 0};
  b.At(2, 0) = {1, 2, 0};
  b.At(2, 1) = {4, 0, 4};
  b.At(2, 2) = {7, 6, 6};
  return b;
}

// Counts slots, not cells: {4, 4, -1} adds two for colour 4.
int CountSlots(const std::vector<RingSlots>& board, int colour) {
  int n = 0;
  for (const auto& s : board) n += static_cast<int>(std::count(s.begin(), s.end(), colour));
  return n;
}

TEST(RingsNewGame, StartsEmptyWithThreeColoursAndAPieceThatFitsSomewhere) {
  RingsFixture f;
  auto& game = f.Start();
  EXPECT_EQ(f.Score(), 0);
  EXPECT_EQ(game.CurrentColorsCount(), 3);
  for (const auto& s : f.Board()) EXPECT_EQ(s, kEmpty);
  const RingSlots piece = f.Piece();
  std::vector<int> colours;
  for (int v : piece) {
    if (v != -1) colours.push_back(v);
  }
  ASSERT_GE(colours.size(), 1u);
  ASSERT_LE(colours.size(), 2u);
  // Three colours in play are the numbers 0, 1 and 2.
  for (int c : colours) EXPECT_LT(c, 3);
  if (colours.size() == 2) {
    EXPECT_NE(colours[0], colours[1]) << "the rings of one piece differ";
  }

  // Pressing the piece outlines the cells it fits (all of them, on an empty board).
  const auto corners = game.NextRing()->node().worldCorners();
  // The press is on the centre of the piece, taken as the average of two opposite corners.
  f.world.events().pointerDown({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  EXPECT_TRUE(f.Cell({1, 1}).Highlighted());
  f.world.events().pointerUp({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  EXPECT_FALSE(f.Cell({1, 1}).Highlighted());
  EXPECT_EQ(f.Stored()["colors"], 3);
}

TEST(RingsDrop, LandsOnlyWhereEveryRingFindsItsSlotFree) {
  struct Case {
    const char* what;
    RingSlots cell, piece;
    Vec2i target;
    bool lands;
  };
  const Case cases[] = {
      {"big ring on a taken big slot", {1, -1, -1}, {1, 3, -1}, {0, 0}, false},
      {"big ring beside a taken middle slot", {-1, 4, -1}, {2, -1, -1}, {0, 0}, true},
      {"off the board", kEmpty, {2, -1, -1}, {0, -2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RingsFixture f;
    RingBoard b;
    b.At(0, 0) = c.cell;
    f.StoreGame(b, c.piece, 5);
    auto& game = f.Start();
    // Kept from before the drop, so that the piece on offer afterwards can be compared with it by
    // identity and not just by its rings.
    NextRingController* piece = game.NextRing();
    const Vec2 home = piece->node().rect().anchoredPosition;
    f.Drop(c.target);
    // A refused piece slides home over some frames, so its position is compared only once
    // everything has come to rest.
    f.Settle();
    if (c.lands) {
      // The expected cell is the old one with the piece's rings laid over it: {-1, 4, -1} and {2,
      // -1, -1} give {2, 4, -1}. Slots where the piece has no ring keep what they held.
      RingSlots expected = c.cell;
      for (int i = 0; i < 3; ++i) {
        if (c.piece[static_cast<std::size_t>(i)] != -1)
          expected[static_cast<std::size_t>(i)] = c.piece[static_cast<std::size_t>(i)];
      }
      EXPECT_EQ(f.Cell({0, 0}).ringStates, expected);
      EXPECT_NE(game.NextRing(), piece) << "a new piece is on offer";
      EXPECT_EQ(f.audio.plays.front().clip, "land");
    } else {
      EXPECT_EQ(f.Cell({0, 0}).ringStates, c.cell);
      EXPECT_EQ(game.NextRing(), piece) << "the same piece waits";
      EXPECT_EQ(piece->node().rect().anchoredPosition, home) << "it slid home";
      EXPECT_EQ(f.Piece(), c.piece);
    }
  }
}

// A ring at the crossing of two lines is removed and counted once, while both lines multiply the
// sum. The column and row case removes 5 rings over 2 lines, 5 x 2 = 10. In the last case one
// column shares the colours 2 and 3, which makes 6 rings but still a single line, so the score is
// 6 and one effect is shown.
TEST(RingsLines, ScoreTheRingsRemovedTimesTheLines) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vec2i, RingSlots>> cells;
    RingSlots piece;
    Vec2i target;
    int score;
    int lines;  // line effects shown
    int cleared;  // rings taken off the board
  };
  const Case cases[] = {
      {"a column of one colour", {{{1, 0}, {2, -1, -1}}, {{1, 1}, {-1, -1, 2}}}, {2, -1, -1}, {1, 2}, 3, 1, 3},
      {"a column and a row through one cell",
       {{{1, 0}, {2, -1, -1}}, {{1, 2}, {-1, 2, -1}}, {{0, 1}, {-1, -1, 2}}, {{2, 1}, {2, -1, -1}}},
       {-1, 2, -1},
       {1, 1},
       10,
       2,
       5},
      {"both diagonals",
       {{{0, 0}, {1, -1, -1}}, {{2, 2}, {1, -1, -1}}, {{0, 2}, {-1, 1, -1}}, {{2, 0}, {-1, -1, 1}}},
       {-1, -1, 1},
       {1, 1},
       10,
       2,
       5},
      {"a line sharing two colours", {{{1, 0}, {2, 3, -1}}, {{1, 1}, {3, -1, 2}}}, {-1, 2, 3}, {1, 2}, 6, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RingsFixture f;
    RingBoard b;
    for (const auto& [cell, slots] : c.cells) b.At(cell.x, cell.y) = slots;
    f.StoreGame(b, c.piece, 5);
    auto& game = f.Start();
    f.Drop(c.target);
    // Read before any settling: the score and the empty board are there as soon as the piece is
    // released, and only the effects and the next piece come later.
    EXPECT_EQ(f.Score(), c.score);
    for (const auto& s : f.Board()) EXPECT_EQ(s, kEmpty) << "the lines took every ring";
    EXPECT_TRUE(game.IsAnimating()) << "nothing to play while the lines show";
    EXPECT_FALSE(game.NextRing());
    // Twelve frames are 0.2 s, enough to pass the 0.15 s delay while the effects are still present
    // to be counted.
    f.Frames(12);  // 0.15 s after the drop, the effects appear
    Node* parent = f.world.find("Lines");
    ASSERT_TRUE(parent);
    EXPECT_EQ(static_cast<int>(parent->childCount()), c.lines);
    f.Settle();
    // The effects have to finish first, since the board offers no piece while they run.
    EXPECT_FALSE(game.IsAnimating());
    EXPECT_TRUE(game.NextRing()) << "the next piece comes after the effects";
    EXPECT_EQ(f.Stored()["score"], c.score);
    // The rings cleared are how far this game got, stored with it and counted in its figures.
    EXPECT_EQ(game.HowFar(), c.cleared);
    EXPECT_EQ(f.Stored()["ringsCleared"], c.cleared);
    EXPECT_EQ(game.Stats().highest, c.cleared);
    const RingSlots piece = f.Piece();
    EXPECT_EQ(f.Stored()["nextRing"], nlohmann::json(std::vector<int>(piece.begin(), piece.end())));
  }
}

TEST(RingsLines, TheDiagonalEffectIsTurnedAlongItsLine) {
  RingsFixture f;
  RingBoard b;
  b.At(0, 0) = {1, -1, -1};
  b.At(2, 2) = {-1, 1, -1};
  f.StoreGame(b, {-1, -1, 1}, 5);
  f.Start();
  f.Drop({1, 1});
  f.Frames(12);
  Node* effect = f.world.find("LineVFX");
  ASSERT_TRUE(effect);
  // The effect's length is its height, so it stands upright until turned. The line from (0, 0) to
  // (2, 2) rises to the right, which takes a turn of -45 degrees.
  EXPECT_NEAR(effect->rect().rotation, -45.0f, 0.01f);
  const Vec2 board = f.game->fieldTransform->size();
  // The diagonal of the whole field, from its width and height, not the distance between the
  // centres of the outer cells.
  EXPECT_NEAR(effect->rect().sizeDelta.y, std::hypot(board.x, board.y), 0.01f) << "as long as the diagonal";
  const Vec2 centre = f.Cell({1, 1}).Position();
  EXPECT_NEAR(effect->worldPosition().x, centre.x, 0.5f);
  EXPECT_NEAR(effect->worldPosition().y, centre.y, 0.5f);
}

TEST(RingsOneColour, ACellOfOneColourClearsItEverywhereForNoScore) {
  RingsFixture f;
  RingBoard b;
  b.At(0, 0) = {4, 4, -1};
  b.At(2, 2) = {4, -1, 1};
  b.At(1, 0) = {-1, -1, 4};
  b.At(2, 1) = {0, -1, -1};
  // The piece completes {4, 4, 4} in the cell (0, 0). Colour 4 also lies in (2, 2) and (1, 0), but
  // no three cells in a line share it, so only the one-colour rule applies.
  f.StoreGame(b, {-1, -1, 4}, 5, 20);
  auto& game = f.Start();
  f.Drop({0, 0});
  EXPECT_EQ(CountSlots(f.Board(), 4), 0);
  // Only the matching slot is emptied; the small ring of colour 1 in the same cell stays.
  EXPECT_EQ(f.Cell({2, 2}).ringStates, (RingSlots{-1, -1, 1}));
  EXPECT_EQ(f.Cell({2, 1}).ringStates, (RingSlots{0, -1, -1}));
  // The stored 20 is unchanged, although the five rings do count towards how far the game got.
  EXPECT_EQ(f.Score(), 20);
  EXPECT_EQ(game.HowFar(), 5) << "the cell's three rings and the two elsewhere are cleared";
  bool merged = false;
  for (const auto& p : f.audio.plays) merged = merged || p.clip == "merge";
  EXPECT_TRUE(merged);
  EXPECT_TRUE(game.NextRing()) << "without lines the next piece is there at once";
  f.Frames(16);
  EXPECT_EQ(f.Cell({0, 0}).animator->currentState(), "Clear");
}

// Each case starts 3 below a score and completes a column (+3).
TEST(RingsColours, GrowAtTheThresholdsUpToTheCount) {
  struct Case {
    int score;
    int colours;
    nlohmann::ordered_json overrides = nlohmann::ordered_json::object();
  };
  // Each threshold reached adds one colour to the starting 3, and the threshold itself counts: 49
  // gives 3 and 50 gives 4. At 800 four of the five are reached, 3 + 4 = 7. At 9000 all five are,
  // which gives 8, or 6 when colorsCount is lowered to 6.
  const Case cases[] = {{3, 3},
                        {49, 3},
                        {50, 4},
                        {149, 4},
                        {150, 5},
                        {400, 6},
                        {799, 6},
                        {800, 7},
                        {1500, 8},
                        {9000, 8},
                        {9000, 6, {{"colorsCount", 6}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    RingsFixture f;
    RingBoard b;
    b.At(1, 0) = {2, -1, -1};
    b.At(1, 1) = {-1, -1, 2};
    // The save holds 3 colours whatever its score, so the count has to follow from the score and
    // not grow by one per move: the case of 9000 ends at 8.
    f.StoreGame(b, {2, -1, -1}, 3, c.score - 3);
    auto& game = f.Start(c.overrides);
    f.Drop({1, 2});
    // Stops here if the column did not score its 3, since the colour count would then belong to
    // another score.
    ASSERT_EQ(f.Score(), c.score);
    EXPECT_EQ(game.CurrentColorsCount(), c.colours);
    f.Settle();
    EXPECT_EQ(f.Stored()["colors"], c.colours);
  }
}

TEST(RingsPieces, AreMadeFromTheFreeSlotsThatAreLeft) {
  // Everything full but the middle slot of the centre cell; the stored piece fits nowhere, so
  // the game makes a new one: exactly one ring, in that slot.
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    // The seed changes what is dealt, so several are tried. The colour may vary, but the slot may
    // not.
    RingsFixture f(seed);
    RingBoard b = FullBoardWithoutLines();
    b.At(1, 1) = {6, -1, 3};
    // A big ring, and every big slot on the board is taken, so the saved piece is replaced on
    // start.
    f.StoreGame(b, {0, -1, -1}, 8);
    auto& game = f.Start();
    // The limit on rings in a piece follows the free slots: with one slot left in the best cell, a
    // piece of two could not be placed.
    EXPECT_EQ(game.MaxRingsCount(), 1);
    const RingSlots piece = f.Piece();
    EXPECT_EQ(piece[0], -1);
    EXPECT_NE(piece[1], -1);
    EXPECT_EQ(piece[2], -1);
  }
}

TEST(RingsGameOver, ComesOnceWhenTheLastSlotFillsAndANewGameStartsEmpty) {
  RingsFixture f;
  RingBoard b = FullBoardWithoutLines();
  // Only the small slot of (2, 2) is open. The stored piece turns the cell into {7, 6, 6}, which
  // is neither one colour nor part of a line, so nothing clears and all 27 slots are full.
  b.At(2, 2) = {7, 6, -1};
  f.StoreGame(b, {-1, -1, 6}, 8, 40);
  auto& game = f.Start();
  f.Drop({2, 2});
  f.Settle();
  EXPECT_EQ(f.GameOvers(), 1);
  // Still true after everything has settled: an ended board goes on reporting that it is busy.
  EXPECT_TRUE(game.IsAnimating());
  EXPECT_EQ(f.Stored()["isGameOver"], true);
  EXPECT_EQ(f.Stored()["score"], 40);
  // A finished board takes nothing more.
  if (game.NextRing()) {
    // Guarded by the check above, because Drop fails the test when no piece is on offer.
    f.Drop({0, 0});
    f.Settle();
  }
  EXPECT_EQ(f.GameOvers(), 1);

  auto& next = f.Restart();
  EXPECT_FALSE(next.gameState->IsGameOver());
  EXPECT_EQ(f.Score(), 0);
  // The finished save starts a new game instead of resuming, but its best score of 40 is carried
  // over.
  EXPECT_EQ(next.gameState->TopScore(), 40);
  for (const auto& s : f.Board()) EXPECT_EQ(s, kEmpty);
}

TEST(RingsResume, GivesBackTheSameCellsPieceAndColours) {
  RingsFixture f(11);
  auto& game = f.Start();
  // Plays at most six moves and stops early if no piece is on offer. The fixed seed makes the same
  // pieces come on each run.
  for (int move = 0; move < 6 && game.NextRing(); ++move) {
    // The first cell the piece fits.
    for (int i = 0; i < 9; ++i) {
      const Vec2i c{i / 3, i % 3};
      if (f.Cell(c).CanMerge(f.Piece())) {
        f.Drop(c);
        break;
      }
    }
    // Needed before the next turn of the loop: after a line, the next piece appears only when the
    // effects are done.
    f.Settle();
  }
  const auto board = f.Board();
  const auto piece = f.Piece();
  const int colours = game.CurrentColorsCount();
  const int score = f.Score();
  // Taken before the restart, so the comparison at the end covers the whole record and not just
  // the values read above.
  const auto stored = f.Stored();

  auto& again = f.Restart();
  EXPECT_EQ(f.Board(), board);
  EXPECT_EQ(f.Piece(), piece);
  EXPECT_EQ(again.CurrentColorsCount(), colours);
  EXPECT_EQ(f.Score(), score);
  EXPECT_EQ(f.Stored(), stored) << "resuming stores nothing new";
}

TEST(RingsKeyboard, ArrowsMoveTheOutlineAndSpaceDropsThePiece) {
  RingsFixture f;
  RingBoard b;
  f.StoreGame(b, {-1, 3, -1}, 5);
  auto& game = f.Start();
  EXPECT_FALSE(game.TargetCell());
  // A key is acted on during a frame, so each press is followed by one before the outline is read.
  const auto press = [&](Key k) {
    f.ctx.input().pressKey(k);
    f.world.frame();
  };
  press(Key::Right);
  EXPECT_EQ(game.TargetCell(), (Vec2i{1, 1})) << "the first key shows the outline in the middle";
  press(Key::Right);
  press(Key::Right);
  press(Key::Up);
  // From (1, 1) the second Right leads to (2, 1), the third is stopped by the edge, and Up leads
  // to (2, 2). A row further up has the larger y.
  EXPECT_EQ(game.TargetCell(), (Vec2i{2, 2}));
  press(Key::Space);
  EXPECT_EQ(f.Cell({2, 2}).ringStates, (RingSlots{-1, 3, -1}));
}

TEST(RingsKeyboard, TheOutlineHidesAtAPointerPressAndComesBackWhereItWas) {
  RingsFixture f;
  f.StoreGame(RingBoard{}, {-1, 3, -1}, 5);
  auto& game = f.Start();
  ExpectTheKeyboardOutlineHidesAtAPointerPress(f, Key::Right,
                                               [&] { return game.fieldTransform->find("Target"); });
  EXPECT_EQ(game.TargetCell(), (Vec2i{1, 1})) << "the key after the pointer only shows the outline";
}

TEST(RingsDrag, OutlinesTheCellThePieceWouldLandIn) {
  RingsFixture f;
  RingBoard b;
  b.At(0, 0) = {2, -1, -1};
  f.StoreGame(b, {4, -1, -1}, 5);
  auto& game = f.Start();
  const auto corners = game.NextRing()->node().worldCorners();
  const Vec2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  f.world.events().pointerDown(from);
  // Gives the piece time to rise above the finger, which PointerPointFor reckons with when it
  // turns a cell into a pointer position.
  f.Frames(8);
  f.world.events().pointerMove(game.PointerPointFor({2, 1}));
  f.world.frame();
  EXPECT_EQ(game.TargetCell(), (Vec2i{2, 1}));
  f.world.events().pointerMove(game.PointerPointFor({0, 0}));
  f.world.frame();
  // The piece is a big ring and the big slot of (0, 0) is taken, so the outline that was on (2, 1)
  // goes away instead of staying on the last cell that fitted.
  EXPECT_FALSE(game.TargetCell()) << "no outline where the piece does not fit";
  EXPECT_FALSE(f.Cell({0, 0}).Highlighted());
  // Highlights and the target are separate: every cell that could take the piece is highlighted
  // during the drag, even when the pointer is elsewhere, while the target is the one cell the
  // piece would land in.
  EXPECT_TRUE(f.Cell({1, 0}).Highlighted());
  f.world.events().pointerUp(game.PointerPointFor({0, 0}));
}

}  // namespace
}  // namespace tb::test
